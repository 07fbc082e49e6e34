#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A line that is not ASCII, written by the program's own writer to standard error, on a
Windows build: in a pseudo-terminal, where Wine gives the program a console, the terminal
shows the characters as written; through a pipe, their UTF-8 bytes go out as they are.

Usage: console.py --wine WINE64 PROGRAM
"""
import argparse
import os
import pty
import re
import select
import subprocess
import sys
import time

RIGA = "Errore: è una prova"
ATTESA = 180


def in_terminale(comando, env):
    """Runs comando in a pseudo-terminal; gives all it showed there and its exit status."""
    figlio, terminale = pty.fork()
    if figlio == 0:
        os.execve(comando[0], comando, env)
    mostrato = b""
    fine = time.monotonic() + ATTESA
    while time.monotonic() < fine:
        try:
            if not select.select([terminale], [], [], 1)[0]:
                continue
            pezzo = os.read(terminale, 4096)
        except OSError:  # the other side has gone
            break
        if not pezzo:
            break
        mostrato += pezzo
    os.close(terminale)
    _, stato = os.waitpid(figlio, 0)
    return mostrato, os.waitstatus_to_exitcode(stato)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True)
    parser.add_argument("programma")
    args = parser.parse_args()
    comando = [args.wine, os.path.abspath(args.programma)]
    env = dict(os.environ, WINEDEBUG="-all")
    falliti = 0

    mostrato, stato = in_terminale(comando, env)
    # Wine's console draws with cursor escapes and ends a line with \r\r\n.
    testo = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", mostrato).replace(b"\r", b"")
    if (testo.decode("utf-8", "replace"), stato) != (RIGA + "\n", 0):
        print("FAIL on a console\n  expected %r\n  got      %r (status %d)"
              % ((RIGA + "\n").encode(), testo, stato))
        falliti += 1

    r = subprocess.run(comando, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, env=env, timeout=ATTESA)
    if (r.stderr, r.returncode) != ((RIGA + "\r\n").encode(), 0):
        print("FAIL through a pipe\n  expected %r\n  got      %r (status %d)"
              % ((RIGA + "\r\n").encode(), r.stderr, r.returncode))
        falliti += 1
    print("%d passed, %d failed" % (2 - falliti, falliti))
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
