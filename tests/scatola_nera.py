#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Black-box tests: runs the built program through real pipes and compares what it writes.

Usage: scatola_nera.py [--wine WINE64 | --emulator EMULATOR] PROGRAM

With --wine the program is a Windows build run under that Wine loader: line ends are then
CRLF, Ctrl-Z ends the input, the cases that need Linux devices, signals or non-blocking
descriptors are skipped, and the console window of the program's own is tried.
With --emulator the program is a Linux build for another processor, run under that emulator
(qemu-user): every case runs, as on Linux.

With GTEST_FAIL_FAST set in the environment, as for the unit tables, the run stops at its
first failure.
"""
import argparse
import os
import pty
import re
import resource
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import time

# The source tree stays as it was checked out: no compiled copy of legge.py beside it.
sys.dont_write_bytecode = True
import legge

PROMPT = "Importo: "
NESSUNO = "Errore: nessun importo\n"
NON_VALIDO = "Errore: importo non valido\n"
VIRGOLA = "Errore: importo non valido: i decimali si scrivono con il punto (1234.56)\n"
UTF16 = ("Errore: importo non valido: il testo è in UTF-16; salvare il file con codifica UTF-8 "
         "o ANSI\n")
BOM = b"\xef\xbb\xbf"
FUORI = "Errore: importo fuori intervallo\n"
LETTURA = "Errore: impossibile leggere l'importo"
SCRITTURA = "Errore: impossibile scrivere l'output"

# The reasons given after a failed read or write, by errno.
EISDIR = "è una directory"
EBADF = "descrittore di file non valido"
ENOSPC = "spazio esaurito sul dispositivo"
EPIPE = "pipe interrotta"
EAGAIN = "tempo di attesa scaduto"


def perche(messaggio, motivo):
    """The line of a failed read or write, with its reason."""
    return "%s: %s\n" % (messaggio, motivo)


class UnMotivo:
    """The line of a failed read or write with whatever reason follows the message. The words
    of every reason are the unit table's to pin; here the full line is checked where the
    platform layer alone decides the reason, and once for each path (reading, writing)."""

    def __init__(self, messaggio, a_capo="\n", tranne=None):
        self.messaggio = messaggio
        self.a_capo = a_capo
        self.tranne = tranne  # a reason that would be wrong here

    def __eq__(self, altro):
        testa = self.messaggio + ": "
        return (isinstance(altro, str) and altro.startswith(testa) and altro.endswith(self.a_capo)
                and len(altro) > len(testa) + len(self.a_capo) and altro.count("\n") == 1
                and altro != testa + str(self.tranne) + self.a_capo)

    def __repr__(self):
        tranne = " but %s" % self.tranne if self.tranne else ""
        return repr(self.messaggio + ": <any reason%s>" % tranne + self.a_capo)


def ok(importo, cifre_esp=3):
    """The two result lines for the amount importo, as the law in src/scaglioni.h has them."""
    return legge.risposta(importo, cifre_esp)


# (standard input, environment) -> (standard output after the prompt, standard error, status)
CASI = [
    (b"20000\n", {}, ok("20000"), "", 0),
    (b"12.5\n", {}, ok("12.5"), "", 0),
    (b"1e5\n", {}, ok("1e5"), "", 0),
    (b"123456.78\n", {}, ok("123456.78"), "", 0),
    (b"999999\n", {}, ok("999999"), "", 0),
    (b"1000000\n", {}, ok("1000000"), "", 0),
    (b"0.00001\n", {}, ok("0.00001"), "", 0),
    (b"-1000\n", {}, ok("-1000"), "", 0),
    (b"3.4028235e38\n", {}, ok("3.4028235e38"), "", 0),
    (b"-3.4028235e38\n", {}, ok("-3.4028235e38"), "", 0),
    (b"-0\n", {}, ok("-0"), "", 0),
    (b"1e-50\n", {}, ok("1e-50"), "", 0),
    (b"-1e-50\n", {}, ok("-1e-50"), "", 0),
    (b"1e-40\n", {}, ok("1e-40"), "", 0),
    (b"\n\n  \t\n\r\n20000\n", {}, ok("20000"), "", 0),
    (b"20000", {}, ok("20000"), "", 0),
    (b"7\r\n", {}, ok("7"), "", 0),
    # The variable reaches the program; which values it takes is the formatter's unit table.
    (b"1000000\n", {"PRINTF_EXPONENT_DIGITS": "2"}, ok("1000000", cifre_esp=2), "", 0),
    (b"1e40\n", {}, "", FUORI, 1),
    (b"-1e40\n", {}, "", FUORI, 1),
    (b"340282356779733661637539395458142568448\n", {}, "", FUORI, 1),
    (b"", {}, "", NESSUNO, 1),
    (b" \n\n\t \n", {}, "", NESSUNO, 1),
    (b"abc\n", {}, "", NON_VALIDO, 1),
    (b"-\n", {}, "", NON_VALIDO, 1),
    (b".\n", {}, "", NON_VALIDO, 1),
    (b"1.5e\n", {}, "", NON_VALIDO, 1),
    (b"1e+x\n", {}, "", NON_VALIDO, 1),
    (b"\0", {}, "", NON_VALIDO, 1),
    (b" " * 10000 + b"\0", {}, "", NON_VALIDO, 1),
    (b" " * 100000 + b"\0", {}, "", NON_VALIDO, 1),
    (b" " * 10000, {}, "", NESSUNO, 1),
    (b" " * 10000 + b"\0 5\n", {}, "", NON_VALIDO, 1),
    (b"\n" * 100000 + b"20000\n", {}, ok("20000"), "", 0),
    (b"1." + b"0" * (8 << 20) + b"\n", {}, ok("1"), "", 0),
    (b"0." + b"0" * (4 << 20) + b"1e4194305\n", {}, ok("1"), "", 0),
    (b"1" + b"0" * (4 << 20) + b"\n", {}, "", FUORI, 1),
    (b"12\r34\n", {}, ok("12"), "", 0),
    # A number ends at white space or at the end of the input; what follows white space is
    # left unread, not judged.
    (b"20000 EUR\n", {}, ok("20000"), "", 0),
    (b"20000\t", {}, ok("20000"), "", 0),
    (b"20 000\n", {}, ok("20"), "", 0),
    (b"1234,56\n", {}, "", VIRGOLA, 1),
    (b"1.234,56\n", {}, "", VIRGOLA, 1),
    (b"12abc\n", {}, "", NON_VALIDO, 1),
    (b"1.234.567\n", {}, "", NON_VALIDO, 1),
    ("20000\u20ac\n".encode(), {}, "", NON_VALIDO, 1),
    (b"7;\n", {}, "", NON_VALIDO, 1),
    (b"1e40x\n", {}, "", NON_VALIDO, 1),
    # A UTF-8 byte-order mark opening the input is skipped; anywhere else it is a character.
    (BOM + b"20000\r\n", {}, ok("20000"), "", 0),
    (BOM + b"\n 20000\n", {}, ok("20000"), "", 0),
    (BOM, {}, "", NESSUNO, 1),
    (BOM + BOM + b"20000\n", {}, "", NON_VALIDO, 1),
    (b" " + BOM + b"20000\n", {}, "", NON_VALIDO, 1),
    (b"20000" + BOM, {}, "", NON_VALIDO, 1),
    (b"\xef\xbb20000\n", {}, "", NON_VALIDO, 1),
    (b"\xef\xbb", {}, "", NON_VALIDO, 1),
    (b"\xef", {}, "", NON_VALIDO, 1),
    # UTF-16, as Windows PowerShell 5.1 writes a file, in either byte order.
    ("\ufeff20000\r\n".encode("utf-16-le"), {}, "", UTF16, 1),
    ("\ufeff20000\r\n".encode("utf-16-be"), {}, "", UTF16, 1),
    (b"\xff\xfe", {}, "", UTF16, 1),
    (b"\xff", {}, "", NON_VALIDO, 1),
    (b"\xfe20000\n", {}, "", NON_VALIDO, 1),
]

# At each bound of the law's table, written with decimals, and one unit above it.
CASI += [(testo.encode() + b"\n", {}, ok(testo), "", 0)
         for tetto, _ in legge.scaglioni() if tetto is not None
         for testo in ("%d.00" % tetto, "%d" % (tetto + 1))]

# Windows reads standard input in text mode, where Ctrl-Z ends the input; elsewhere it is a
# character like any other. (standard input) -> (outcome on Linux, outcome on Windows)
CASI_CTRL_Z = [
    (b"20000\x1a", ("", NON_VALIDO, 1), (ok("20000"), "", 0)),
    (b"\x1a20000\n", ("", NON_VALIDO, 1), ("", NESSUNO, 1)),
    (b"  \n\x1a", ("", NON_VALIDO, 1), ("", NESSUNO, 1)),
]


class Fermata(Exception):
    """The run stops at its first failure."""


class Esecutore:
    def __init__(self, programma, wine=None, emulatore=None):
        self.wine = wine
        self.emulatore = emulatore
        avvio = wine or emulatore
        self.comando = [avvio, programma] if avvio else [programma]
        self.a_capo = "\r\n" if wine else "\n"
        # A Wine process may wait for its server to bring the prefix up to date.
        self.attesa = 180 if wine else 60
        self.falliti = 0
        self.passati = 0
        self.primo_errore = bool(os.environ.get("GTEST_FAIL_FAST"))

    def ambiente(self, extra):
        env = {k: v for k, v in os.environ.items() if k != "PRINTF_EXPONENT_DIGITS"}
        if self.wine:
            env["WINEDEBUG"] = "-all"
        env.update(extra)
        return env

    def attesi(self, testo):
        if isinstance(testo, UnMotivo):
            return UnMotivo(testo.messaggio, self.a_capo, testo.tranne)
        return testo.replace("\n", self.a_capo)

    def verifica(self, nome, ottenuto, atteso):
        if ottenuto == atteso:
            self.passati += 1
            return
        self.falliti += 1
        print("FAIL %s\n  expected %r\n  got      %r" % (nome, atteso, ottenuto))
        if self.primo_errore:
            # Through the cases' own finally clauses: nothing is left running or mounted.
            raise Fermata()

    def esegui(self, dati, env=None, argomenti=(), stdout=subprocess.PIPE):
        return subprocess.run(self.comando + list(argomenti), input=dati, stdout=stdout,
                              stderr=subprocess.PIPE, env=self.ambiente(env or {}), timeout=self.attesa)

    def tabella(self):
        for dati, env, uscita, errore, stato in CASI:
            nome = "%r %r" % (dati[:24], env)
            r = self.esegui(dati, env)
            self.verifica(nome, (r.stdout.decode(), r.stderr.decode(), r.returncode),
                          (self.attesi(PROMPT + uscita), self.attesi(errore), stato))

    def ctrl_z(self):
        for dati, linux, windows in CASI_CTRL_Z:
            uscita, errore, stato = windows if self.wine else linux
            r = self.esegui(dati)
            self.verifica("%r" % dati, (r.stdout.decode(), r.stderr.decode(), r.returncode),
                          (self.attesi(PROMPT + uscita), self.attesi(errore), stato))

    def argomenti_ignorati(self):
        r = self.esegui(b"20000\n", argomenti=["--help", "5"])
        self.verifica("arguments", (r.stdout.decode(), r.returncode),
                      (self.attesi(PROMPT + ok("20000")), 0))

    def avvia(self):
        """The program started with pipes on all three streams."""
        return subprocess.Popen(self.comando, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=self.ambiente({}))

    def prompt_prima_della_lettura(self):
        """The prompt arrives before any input is written, and "20000 " is answered
        without a line end or the end of the input."""
        p = self.avvia()
        try:
            self.verifica("prompt before input", leggi_entro(p.stdout, len(PROMPT), self.attesa),
                          PROMPT.encode())
            p.stdin.write(b"20000 ")
            p.stdin.flush()
            atteso = self.attesi(ok("20000")).encode()
            self.verifica("answer before end of input", leggi_entro(p.stdout, len(atteso), 30),
                          atteso)
        finally:
            p.stdin.close()
            p.wait(timeout=30)
        self.verifica("status after interactive run", p.returncode, 0)

    def tenuto_aperto(self):
        """However much white space comes first, "20000 " is answered while the writer still
        holds the pipe open: the reader takes what has arrived, never waits for more."""
        for n in (10, 4095, 4096, 4097, 100000):
            p = self.avvia()
            try:
                leggi_entro(p.stdout, len(PROMPT), self.attesa)
                p.stdin.write(b" " * n + b"20000 ")
                p.stdin.flush()
                atteso = self.attesi(ok("20000")).encode()
                self.verifica("answer after %d blanks, pipe held open" % n,
                              leggi_entro(p.stdout, len(atteso), 30), atteso)
            finally:
                p.stdin.close()
                p.wait(timeout=30)
            self.verifica("status after %d blanks" % n, p.returncode, 0)

    def scritture_divise(self):
        """Each text written in two parts, split at every place: the end of what has arrived
        is not the end of the number, nor of a byte-order mark, so nothing is answered until
        the byte that decides has come, the last one of each text here."""
        casi = [
            (b"  -1.5e3 ", ok("-1500"), ""),
            (BOM + b" 20000 ", ok("20000"), ""),
            (b"\xef\xbb2", "", NON_VALIDO),
            (b"\xff\xfe", "", UTF16),
        ]
        for testo, uscita, errore in casi:
            attesi = (self.attesi(uscita).encode(), self.attesi(errore).encode())
            for i in range(1, len(testo)):
                p = self.avvia()
                try:
                    leggi_entro(p.stdout, len(PROMPT), self.attesa)
                    p.stdin.write(testo[:i])
                    p.stdin.flush()
                    self.verifica("nothing after %r" % testo[:i],
                                  leggi_entro_tutti((p.stdout, p.stderr), (1, 1), 0.3), (b"", b""))
                    p.stdin.write(testo[i:])
                    p.stdin.flush()
                    self.verifica("answer after %r, then %r" % (testo[:i], testo[i:]),
                                  leggi_entro_tutti((p.stdout, p.stderr), tuple(map(len, attesi)), 30),
                                  attesi)
                finally:
                    p.stdin.close()
                    p.wait(timeout=30)

    def file_regolare(self):
        """Runs on one file, as `{ scaglioni; scaglioni; cat; } < file`: each run leaves what
        follows its number unread, a refused one from the character that ended it, so the
        next run, and then cat, find it."""
        def e(testo):
            return ("", testo, 1)

        casi = [
            (b"100\n200\n", [ok("100"), ok("200")], b"\n"),
            # The character that ended the first number begins the second.
            (b"5-3\n", [e(NON_VALIDO), ok("-3")], b"\n"),
            (b"1234,56\nresto\n", [e(VIRGOLA)], b",56\nresto\n"),
            (b"12abc", [e(NON_VALIDO)], b"abc"),
            # Given back from a read that did not reach the end of the file.
            (b"100\n200\n" + b" " * 70000, [ok("100"), ok("200")], b"\n" + b" " * 70000),
            (b" " * 100000 + b"7 8", [ok("7"), ok("8")], b""),
            # The first amount straddles the end of the first 64 KiB read.
            (b" " * 65533 + b"20000 8", [ok("20000"), ok("8")], b""),
            # A mark that was none is given back with the rest; so is all of a UTF-16 text.
            (BOM + b"7 8 9", [ok("7"), ok("8")], b" 9"),
            (b"\xef\xbb" + b"7 8", [e(NON_VALIDO)], b"\xef\xbb" + b"7 8"),
            (b"\xff\xfe7\x00", [e(UTF16)], b"\xff\xfe7\x00"),
        ]
        if self.wine:
            # Ctrl-Z ends the input; the file is left at it.
            casi.append((b"100\x1a200", [ok("100"), e(NESSUNO)], b"\x1a200"))
        else:
            casi.append((b"100\x1a200", [e(NON_VALIDO)], b"\x1a200"))
        for dati, risposte, resto in casi:
            with tempfile.TemporaryFile() as f:
                f.write(dati)
                f.seek(0)
                uscite = [subprocess.run(self.comando, stdin=f, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, timeout=self.attesa)
                          for _ in risposte]
                dopo = subprocess.run(["cat"], stdin=f, stdout=subprocess.PIPE, timeout=60).stdout
            attese = [tuple(self.attesi(x) if isinstance(x, str) else x
                            for x in ((PROMPT + r, "", 0) if isinstance(r, str)
                                      else (PROMPT + r[0], r[1], r[2])))
                      for r in risposte]
            self.verifica("runs, then cat, on one file %r" % dati[-12:],
                          ([(r.stdout.decode(), r.stderr.decode(), r.returncode) for r in uscite],
                           len(dopo), dopo[:40]), (attese, len(resto), resto[:40]))

    def memoria(self):
        """Memory does not grow with the length of the amount. The peak is taken by GNU time,
        whose child starts small: a child forked from this script would carry the script's
        own peak."""
        tempo = "/usr/bin/time"
        if not os.access(tempo, os.X_OK):
            if os.environ.get("CI"):
                self.verifica("GNU time for the memory check", None, tempo)
            else:
                print("SKIP memory check: %s is missing (Debian package time)" % tempo)
            return
        picchi = []
        # Both amounts longer than the digits the reader keeps, so that both take the same
        # way through the code (a short one would not bring the library's conversion in, whose
        # pages a dynamic build counts).
        for dati in (b"1." + b"0" * 200 + b"\n", b"1." + b"0" * (64 << 20) + b"\n"):
            with tempfile.TemporaryFile() as f, tempfile.NamedTemporaryFile() as misura:
                f.write(dati)
                f.seek(0)
                r = subprocess.run([tempo, "-f", "%M", "-o", misura.name] + self.comando, stdin=f,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
                self.verifica("status with %d bytes" % len(dati), r.returncode, 0)
                picchi.append(int(open(misura.name).read().split()[-1]))
        # Holding even a sixty-fourth of the amount would pass the bound. Under it lie the read
        # block, whose pages only a long amount fills, and the pages a run touches differently
        # from one run to the next: an instrumented build has shown 128 KiB and 260 KiB.
        crescita = picchi[1] - picchi[0]
        self.verifica("memory growth for a 64 MiB amount under 1 MiB (%d KiB to %d KiB)"
                      % tuple(picchi), crescita < 1024, True)

    def descrittori(self):
        """A closed standard output, a closed standard input, a directory as input; under
        Wine, a pipe whose reader has gone as output, which fails the write where Windows has
        no SIGPIPE. Wine reads a closed input and a directory with the system's code 1,
        ERROR_INVALID_FUNCTION."""
        casi = [
            ("stdout_chiuso", "exec >&-; exec \"$@\" <<< 20000", perche(SCRITTURA, EBADF), 1),
            ("stdin_chiuso", "exec <&-; exec \"$@\"", UnMotivo(LETTURA), 1),
            ("stdin_cartella", "exec < /; exec \"$@\"",
             perche(LETTURA, "errore di sistema 1" if self.wine else EISDIR), 1),
        ]
        for nome, script, errore, stato in casi:
            r = subprocess.run(["bash", "-c", script, "bash"] + self.comando,
                               stdout=subprocess.DEVNULL if nome == "stdout_chiuso" else subprocess.PIPE,
                               stderr=subprocess.PIPE, env=self.ambiente({}), timeout=self.attesa)
            self.verifica(nome, (r.stderr.decode(), r.returncode), (self.attesi(errore), stato))
        if self.wine:
            lettura, scrittura = os.pipe()
            os.close(lettura)
            r = subprocess.run(self.comando, input=b"20000\n", stdout=scrittura,
                               stderr=subprocess.PIPE, env=self.ambiente({}), timeout=self.attesa)
            os.close(scrittura)
            self.verifica("pipe_rotta", (r.stderr.decode(), r.returncode),
                          (self.attesi(perche(SCRITTURA, EPIPE)), 1))

    def riga_non_scritta(self):
        """Standard output takes the prompt, then fails on the result line: nothing may be
        reported as success. First a file that may not grow past what was written (SIGXFSZ
        ignored, so the write fails with EFBIG; under Wine, with whatever code Wine gives, but
        never the stale one of an earlier call), then a pipe whose reader goes away once it has
        the prompt (SIGPIPE ignored, so the write fails with EPIPE)."""
        # The first result line, the second, then only the last line end no longer fits. Standard
        # output starts just below the limit, which other files (a coverage build's counters)
        # stay far below.
        massimo = 1 << 20
        righe = ok("20000")
        for righe_scritte in ("", righe[:righe.index("\n") + 1], righe[:-1]):
            def limita():
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (massimo, massimo))

            with tempfile.TemporaryFile() as uscita:
                scritte = self.attesi(PROMPT + righe_scritte)
                inizio = massimo - len(scritte.encode())
                uscita.seek(inizio)
                r = subprocess.run(self.comando, input=b"20000\n", stdout=uscita,
                                   stderr=subprocess.PIPE, preexec_fn=limita,
                                   env=self.ambiente({}), timeout=self.attesa)
                uscita.seek(inizio)
                self.verifica("result line beyond the file size limit, after %r" % righe_scritte,
                              (uscita.read().decode(), r.stderr.decode(), r.returncode),
                              (scritte, self.attesi(UnMotivo(SCRITTURA, tranne=EBADF)), 1))

        p = subprocess.Popen(self.comando, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=self.ambiente({}),
                             preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        try:
            prompt = leggi_entro(p.stdout, len(PROMPT), self.attesa)
            p.stdout.close()
            p.stdin.write(b"20000\n")
            p.stdin.close()
            errore = p.stderr.read().decode()
        finally:
            p.wait(timeout=30)
        self.verifica("result line to a pipe closed after the prompt",
                      (prompt, errore, p.returncode),
                      (PROMPT.encode(), self.attesi(UnMotivo(SCRITTURA)), 1))

    def quasi_pieno(self):
        """Standard output a file on a file system that is full but for 5 bytes, then 20: the
        prompt, or all of it and part of a result line, gets out, and the failure says that
        the device is full. A small tmpfs, mounted for the test: that needs root."""
        if os.geteuid() != 0:
            if os.environ.get("CI"):
                self.verifica("root, to mount a small file system", os.geteuid(), 0)
            else:
                print("SKIP nearly full file system: mounting one needs root")
            return
        with tempfile.TemporaryDirectory() as cartella:
            subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4k", "tmpfs", cartella], check=True)
            try:
                for resta in (5, 20):
                    nome = os.path.join(cartella, "uscita")
                    with open(nome, "wb") as f:
                        f.write(b"x" * (4096 - resta))
                    with open(nome, "r+b") as f:
                        f.seek(0, os.SEEK_END)
                        r = subprocess.run(self.comando, input=b"20000\n", stdout=f,
                                           stderr=subprocess.PIPE, env=self.ambiente({}),
                                           timeout=self.attesa)
                    with open(nome, "rb") as f:
                        uscito = f.read()[4096 - resta:]
                    atteso = self.attesi(PROMPT + ok("20000")).encode()[:resta]
                    self.verifica("standard output a file system full but for %d bytes" % resta,
                                  (uscito, r.stderr.decode(), r.returncode),
                                  (atteso, self.attesi(perche(SCRITTURA, ENOSPC)), 1))
                    os.unlink(nome)
            finally:
                subprocess.run(["umount", cartella], check=True)

    def fine_del_numero(self):
        """A number ended by a blank, a bare CR, a tab or a line end, and on Windows by
        Ctrl-Z, written to a pipe that stays open: answered within a second, with no byte
        after it."""
        atteso = self.attesi(ok("20000")).encode()
        for fine in (b" ", b"\r", b"\t", b"\n") + ((b"\x1a",) if self.wine else ()):
            p = self.avvia()
            try:
                leggi_entro(p.stdout, len(PROMPT), self.attesa)
                p.stdin.write(b"20000" + fine)
                p.stdin.flush()
                self.verifica("answer within 1 s of 20000%r, pipe held open" % fine,
                              leggi_entro(p.stdout, len(atteso), 1), atteso)
            finally:
                p.stdin.close()
                p.wait(timeout=30)

    def finestra(self):
        """Under Wine, a console of the program's own, as a double-click gives it: Wine
        counts the program alone on the console of a terminal. After the answer, and after a
        failure's line, one more line says to press Enter, and the program waits for a new one,
        however long the line the amount came on: the program reads a console 4 KiB at a time,
        and what it left of a longer line is not the Enter. Started by cmd.exe, which shares the
        console, it ends with the answer."""
        avviso = b"Premere Invio per chiudere la finestra."
        risposta = ok("20000").encode().splitlines()
        rifiuto = [NON_VALIDO.strip().encode()]

        def riga(testa, n):
            """A line of n bytes with its CRLF, as typed or pasted."""
            return testa + b"x" * (n - len(testa) - 2) + b"\r"

        for dati, attesi, stato_atteso, dopo in (
                (b"20000\r", risposta, 0, 0.5),
                (b"abc\r", rifiuto, 1, 0.5),
                # The line has ended, though the amount stops at its Ctrl+Z.
                (b"20000\x1a\r", risposta, 0, 0.5),
                # Ctrl+Z alone on the prompt's line: the message on a line of its own.
                (b"\x1a\r", [NESSUNO.strip().encode()], 1, 0.5),
                (riga(b"20000 ", 5000), risposta, 0, 0.5),
                (riga(b"abc", 5000), rifiuto, 1, 0.5),
                # An Enter typed ahead of the wait does not end it either.
                (riga(b"20000 ", 5000) + b"\r", risposta, 0, 0.5),
                # The longest line one read takes whole, and one whose read leaves only its LF.
                (riga(b"20000 ", 4096), risposta, 0, 0.5),
                (riga(b"20000 ", 4097), risposta, 0, 0.5),
                # A line pasted so long that its rest takes a while to read: an Enter pressed
                # a second after the line shows is the one asked for, and so is one pressed at
                # once, which lands in the middle of that read if it comes before the drain.
                (riga(b"20000 ", 100000), risposta, 0, 1),
                (riga(b"20000 ", 300000), risposta, 0, 0.1)):
            mostrato, ancora, stato = in_terminale(self.comando, self.ambiente({}), dati, avviso,
                                                   dopo=dopo)
            righe = righe_del_terminale(mostrato)
            self.verifica("own console, %r, %d bytes typed: the answer, then the line, then a "
                          "wait for Enter" % (dati[:12], len(dati)),
                          (righe[-len(attesi) - 1:], ancora, stato),
                          (attesi + [avviso], True, stato_atteso))
        comando = [self.wine, "cmd", "/c", self.comando[-1]]
        mostrato, ancora, stato = in_terminale(comando, self.ambiente({}), b"20000\r", None)
        righe = righe_del_terminale(mostrato)
        self.verifica("console shared with cmd.exe: no wait",
                      (righe[-2:], avviso in mostrato, stato),
                      (ok("20000").encode().splitlines(), False, 0))
        # Standard output, then standard error, redirected to a file, the console still the
        # program's own: what goes there is a script's, and no wait comes after it.
        for flusso in (1, 2):
            with tempfile.TemporaryFile() as f:
                mostrato, _, stato = in_terminale(self.comando, self.ambiente({}), b"abc\r", None,
                                                  {flusso: f.fileno()})
                f.seek(0)
                scritto = f.read()
            self.verifica("own console, standard %s redirected: no wait"
                          % ("output" if flusso == 1 else "error"),
                          (avviso in mostrato, avviso in scritto, stato), (False, False, 1))

    def cpu_di(self, avvia):
        """Runs avvia(), which starts the program and waits for it; gives its result and the
        CPU seconds the program used."""
        prima = resource.getrusage(resource.RUSAGE_CHILDREN)
        risultato = avvia()
        dopo = resource.getrusage(resource.RUSAGE_CHILDREN)
        return risultato, (dopo.ru_utime + dopo.ru_stime) - (prima.ru_utime + prima.ru_stime)

    def non_bloccanti(self):
        """Standard input a pipe or a socket that another program left non-blocking, its
        writer still open, the amount there at once or 0.5 s later; standard output a
        non-blocking pipe already full, drained 0.5 s later. Nothing is lost, the descriptor
        stays non-blocking, and the wait costs no CPU to speak of (no busy loop): under 50 ms
        more than the same run without it."""
        atteso = (self.attesi(PROMPT + ok("20000")).encode(), b"", 0)
        for tipo in ("pipe", "socket"):
            cpu = {}
            for ritardo in (0, 0.5):
                if tipo == "pipe":
                    lettura, scrittura = os.pipe()
                else:
                    a, b = socket.socketpair()
                    lettura, scrittura = a.detach(), b.detach()
                os.set_blocking(lettura, False)

                def avvia():
                    if not ritardo:
                        os.write(scrittura, b"20000\n")
                    p = subprocess.Popen(self.comando, stdin=lettura, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, env=self.ambiente({}))
                    if ritardo:
                        time.sleep(ritardo)
                        os.write(scrittura, b"20000\n")
                    uscita, errore = p.communicate(timeout=self.attesa)
                    return uscita, errore, p.returncode

                r, cpu[ritardo] = self.cpu_di(avvia)
                nome = "%s left non-blocking, amount after %.1f s" % (tipo, ritardo)
                self.verifica(nome, r, atteso)
                self.verifica(nome + ": still non-blocking", os.get_blocking(lettura), False)
                os.close(lettura)
                os.close(scrittura)
            self.verifica("%s: CPU of a 0.5 s wait under 50 ms (%.3f s, %.3f s without)"
                          % (tipo, cpu[0.5], cpu[0]), cpu[0.5] - cpu[0] < 0.05, True)

        # Standard output, then standard error, a full non-blocking pipe: the result lines, then
        # the line of a failure, wait for it to be drained.
        _, cpu0 = self.cpu_di(lambda: self.esegui(b"20000\n"))
        errore = self.attesi(NON_VALIDO).encode()
        for flusso, dati, attesi in (
                ("output", b"20000\n", atteso),
                ("error", b"abc\n", (self.attesi(PROMPT).encode(), errore, 1))):
            r, cpu = self.cpu_di(lambda: self.pipe_piena(flusso, dati))
            self.verifica("standard %s a full non-blocking pipe, drained 0.5 s later" % flusso,
                          r[:3], attesi)
            self.verifica("standard %s still non-blocking" % flusso, r[3], True)
            self.verifica("CPU of a 0.5 s wait to write standard %s under 50 ms (%.3f s, %.3f s "
                          "without)" % (flusso, cpu, cpu0), cpu - cpu0 < 0.05, True)

    def attese_ostili(self):
        """Descriptors on which a careless wait spins or hangs. A datagram socket shut down for
        reading and left non-blocking, as input: poll says it is ready, and every read that
        follows says it is not; nothing ever comes, and the test ends the run after 1 s. A
        non-blocking pipe as input, RLIMIT_NOFILE lowered to 0 once the program has started:
        poll fails on a single descriptor, until the amount comes 0.5 s later. Each wait costs
        under 50 ms of CPU more than a run without it. A blocking socket with a 0.2 s receive
        time-out and nothing sent: the read fails, and says why, within a second."""
        _, cpu0 = self.cpu_di(lambda: self.esegui(b"20000\n"))

        a, b = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
        a.shutdown(socket.SHUT_RD)
        a.setblocking(False)

        def avvia():
            p = subprocess.Popen(self.comando, stdin=a, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, env=self.ambiente({}))
            time.sleep(1)
            ancora = p.poll() is None
            p.kill()
            p.communicate(timeout=self.attesa)
            return ancora

        r, cpu = self.cpu_di(avvia)
        a.close()
        b.close()
        self.verifica("socket ready yet empty: still waiting after 1 s", r, True)
        self.verifica("socket ready yet empty: CPU of a 1 s wait under 50 ms (%.3f s, %.3f s "
                      "without)" % (cpu, cpu0), cpu - cpu0 < 0.05, True)

        # An emulator may need descriptors of its own: native only.
        if not self.emulatore:
            lettura, scrittura = os.pipe()
            os.set_blocking(lettura, False)

            # A sanitized build's leak check at exit needs descriptors of its own.
            asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))

            def avvia():
                p = subprocess.Popen(self.comando, stdin=lettura, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=self.ambiente({"ASAN_OPTIONS": asan}))
                prompt = leggi_entro(p.stdout, len(PROMPT), self.attesa)
                # Started, its libraries loaded: from now on poll(fd, 1) fails with EINVAL.
                # The first digit ends the wait that may already be under way.
                resource.prlimit(p.pid, resource.RLIMIT_NOFILE, (0, 0))
                os.write(scrittura, b"2")
                time.sleep(0.5)
                os.write(scrittura, b"0000\n")
                uscita, _ = p.communicate(timeout=self.attesa)
                # A coverage build cannot write its counters at exit without a descriptor,
                # and says so on standard error: the answer and the status tell the outcome.
                return prompt + uscita, p.returncode

            r, cpu = self.cpu_di(avvia)
            os.close(lettura)
            os.close(scrittura)
            self.verifica("RLIMIT_NOFILE 0, amount after 0.5 s", r,
                          ((PROMPT + ok("20000")).encode(), 0))
            self.verifica("RLIMIT_NOFILE 0: CPU of a 0.5 s wait under 50 ms (%.3f s, %.3f s "
                          "without)" % (cpu, cpu0), cpu - cpu0 < 0.05, True)

        a, b = socket.socketpair()
        a.setsockopt(socket.SOL_SOCKET, socket.SO_RCVTIMEO, struct.pack("ll", 0, 200000))
        inizio = time.monotonic()
        try:
            r = subprocess.run(self.comando, stdin=a, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=self.ambiente({}), timeout=5)
            esito = (r.stdout.decode(), r.stderr.decode(), r.returncode)
        except subprocess.TimeoutExpired:
            esito = "still waiting after 5 s"
        durata = time.monotonic() - inizio
        a.close()
        b.close()
        self.verifica("socket with a receive time-out", esito,
                      (PROMPT, perche(LETTURA, EAGAIN), 1))
        self.verifica("socket with a receive time-out: failed within 1 s (%.2f s)" % durata,
                      durata < 1, True)

        self.termine_dopo_attesa()
        self.fermato_e_ripreso()

    def presa_con_termine(self, flusso, termine, non_bloccante, intanto, come, entro=None):
        """Runs the program on a socket with a time-out of termine seconds, as input with
        nothing sent or as output (flusso) with its buffer full, non-blocking or not as given;
        intanto(a, p, inizio) does what happens while the program waits. The run must fail,
        and say why, within twice the time-out (and a second to start), or, given entro,
        within entro seconds of the end of intanto."""
        opzione = socket.SO_RCVTIMEO if flusso == "input" else socket.SO_SNDTIMEO
        a, b = socket.socketpair()
        a.setblocking(False)
        if flusso == "output":
            try:
                while True:
                    a.send(b"x" * 65536)
            except BlockingIOError:
                pass
        a.setblocking(not non_bloccante)
        a.setsockopt(socket.SOL_SOCKET, opzione, struct.pack("ll", 0, int(termine * 1e6)))
        altri = {"stdin": a} if flusso == "input" else {"stdin": subprocess.PIPE, "stdout": a}
        inizio = time.monotonic()
        p = subprocess.Popen(self.comando, stderr=subprocess.PIPE, env=self.ambiente({}),
                             **dict({"stdout": subprocess.PIPE}, **altri))
        if flusso == "output":
            p.stdin.write(b"20000\n")
            p.stdin.close()
        intanto(a, p, inizio)
        cambio = time.monotonic()
        try:
            p.wait(timeout=3)
            esito = (p.stderr.read().decode(), p.returncode)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
            esito = "still waiting %.0f s after it started" % (time.monotonic() - inizio)
        fine = time.monotonic()
        durata = fine - inizio
        in_tempo = fine - cambio < entro if entro else durata < 2 * termine + 1
        if p.stdout:
            p.stdout.close()
        p.stderr.close()
        a.close()
        b.close()
        messaggio = LETTURA if flusso == "input" else SCRITTURA
        self.verifica("socket with a time-out as %s, %s while waited on (%.2f s)"
                      % (flusso, come, durata), (esito, in_tempo),
                      ((perche(messaggio, EAGAIN), 1), True))

    def termine_dopo_attesa(self):
        """A socket with a time-out, left non-blocking by whoever started the program and
        turned blocking 0.2 s later, while the program waits on it and nothing moves: as input
        with a 0.5 s receive time-out, as output with a 0.3 s send time-out. The wait is bounded
        by the time-out, and the try after it finds the socket blocking and times out."""
        def gira(a, p, inizio):
            time.sleep(0.2)
            a.setblocking(True)

        self.presa_con_termine("input", 0.5, True, gira, "turned blocking")
        self.presa_con_termine("output", 0.3, True, gira, "turned blocking")

        # A time-out shorter than the longest poll: the poll running when the socket turns
        # blocking lasts up to 100 ms, then one try times out; 0.6 s is left for a loaded
        # machine. Two moments, so that a slower poll cannot end just in time twice.
        for dopo in (0.5, 0.8):
            def piu_tardi(a, p, inizio):
                time.sleep(dopo)
                a.setblocking(True)

            self.presa_con_termine("input", 0.01, True, piu_tardi,
                                   "turned blocking after %.1f s" % dopo, entro=0.1 + 0.01 + 0.6)

    def fermato_e_ripreso(self):
        """A blocking socket with a 0.5 s time-out, as input and as output, the program stopped
        and continued every 0.3 s while it waits, as Ctrl-Z and fg would. The system gives each
        try on such a socket a whole time-out of its own, and each stop cuts the try short; the
        run still fails within twice the time-out, not when the stops end."""
        def ferma(a, p, inizio):
            while p.poll() is None and time.monotonic() - inizio < 4:
                time.sleep(0.3)
                try:
                    os.kill(p.pid, signal.SIGSTOP)
                    time.sleep(0.02)
                    os.kill(p.pid, signal.SIGCONT)
                except ProcessLookupError:
                    break

        for flusso in ("input", "output"):
            self.presa_con_termine(flusso, 0.5, False, ferma, "stopped and continued")

    def pipe_piena(self, flusso, dati):
        """Runs the program on dati, standard output or error (flusso) a non-blocking pipe
        already full, drained 0.5 s later; gives what came out after the filler on each
        stream, the status, and whether the pipe is still non-blocking."""
        lettura, scrittura = os.pipe()
        os.set_blocking(scrittura, False)
        pieno = 0
        for n in (65536, 4096, 1):
            try:
                while True:
                    pieno += os.write(scrittura, b"x" * n)
            except BlockingIOError:
                pass
        altro = subprocess.PIPE
        p = subprocess.Popen(self.comando, stdin=subprocess.PIPE,
                             stdout=scrittura if flusso == "output" else altro,
                             stderr=scrittura if flusso == "error" else altro,
                             env=self.ambiente({}))
        p.stdin.write(dati)
        p.stdin.close()
        time.sleep(0.5)
        # Drained until the program has ended and nothing is left.
        svuotati = b""
        fine = time.monotonic() + self.attesa
        while time.monotonic() < fine:
            finito = p.poll() is not None
            if select.select([lettura], [], [], 0.1)[0]:
                svuotati += os.read(lettura, 1 << 16)
            elif finito:
                break
        non_bloccante = not os.get_blocking(scrittura)
        os.close(lettura)
        os.close(scrittura)
        altro = (p.stderr if flusso == "output" else p.stdout).read()
        p.wait(timeout=self.attesa)
        svuotati = svuotati[pieno:]
        if flusso == "output":
            return svuotati, altro, p.returncode, non_bloccante
        return altro, svuotati, p.returncode, non_bloccante

    def solo_linux(self):
        # Standard input stays open and empty: a program that went on to read would hang.
        with open("/dev/full", "wb") as pieno:
            p = subprocess.Popen(self.comando, stdin=subprocess.PIPE, stdout=pieno,
                                 stderr=subprocess.PIPE)
            try:
                errore = leggi_entro(p.stderr, len(perche(SCRITTURA, ENOSPC).encode()), 30).decode()
            finally:
                p.stdin.close()
                p.wait(timeout=30)
        self.verifica("stdout_pieno", (errore, p.returncode), (perche(SCRITTURA, ENOSPC), 1))

        # A socket that is not connected (ENOTCONN) fails the read at once.
        with socket.socket() as presa:
            r = subprocess.run(self.comando, stdin=presa.fileno(), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=self.attesa)
        self.verifica("stdin_socket_non_connesso", (r.stderr.decode(), r.returncode),
                      (UnMotivo(LETTURA), 1))

        # A terminal whose other side has gone: reading it fails with EIO.
        principale, secondario = pty.openpty()
        os.close(secondario)
        r = subprocess.run(self.comando, stdin=principale, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=self.attesa)
        os.close(principale)
        self.verifica("stdin_terminale_chiuso", (r.stderr.decode(), r.returncode),
                      (UnMotivo(LETTURA), 1))

        self.memoria()

        self.righe_al_terminale()

        # A reader that has gone away: the default action of SIGPIPE ends the program.
        lettura, scrittura = os.pipe()
        os.close(lettura)
        r = subprocess.run(self.comando, input=b"20000\n", stdout=scrittura,
                           stderr=subprocess.PIPE, timeout=60)
        os.close(scrittura)
        self.verifica("pipe_rotta", r.returncode, -13)


    def righe_al_terminale(self):
        """Typed at a terminal, input that ends on the prompt's line (Ctrl-D, or the amount
        then Ctrl-D twice) is followed by the answer or the message on a line of its own, and
        a line typed whole by no blank line; with the output redirected, what goes there is
        byte for byte what a pipe gets."""
        a_capo = lambda testo: testo.replace("\n", "\r\n").encode()
        for tasti, uscita, stato in (
                ([b"\x04"], a_capo(PROMPT + "\n" + NESSUNO), 1),
                ([b"20000", b"\x04", b"\x04"], a_capo(PROMPT + "20000\n" + ok("20000")), 0),
                ([b"20000\n"], a_capo(PROMPT + "20000\n" + ok("20000")), 0)):
            mostrato, _, stato_avuto = a_tasti(self.comando, tasti)
            self.verifica("typed at a terminal: %r" % b"".join(tasti), (mostrato, stato_avuto),
                          (uscita, stato))
        lettura, scrittura = os.pipe()
        mostrato, scritto, stato = a_tasti(self.comando, [b"20000", b"\x04", b"\x04"],
                                           lettura, scrittura)
        self.verifica("typed at a terminal, output to a pipe", (mostrato, scritto, stato),
                      (b"20000", (PROMPT + ok("20000")).encode(), 0))
        # The amount from a pipe, the answer to a terminal: the prompt's line is not ended.
        lettura, scrittura = os.pipe()
        os.write(scrittura, b"20000")
        os.close(scrittura)
        mostrato, _, stato = a_tasti(self.comando, [], ingresso=lettura)
        self.verifica("piped in, shown at a terminal", (mostrato, stato),
                      (a_capo(PROMPT + ok("20000")), 0))


def a_tasti(comando, tasti, lettura=None, scrittura=None, ingresso=None):
    """Runs comando with a pseudo-terminal for its three streams, or for standard input and
    error with standard output the pipe (lettura, scrittura), or standard input the descriptor
    ingresso; once the prompt has shown, presses each of tasti in turn, half a second apart.
    Gives what the terminal showed, what came down the pipe, and the status."""
    figlio, terminale = pty.fork()
    if figlio == 0:
        if scrittura is not None:
            os.dup2(scrittura, 1)
        if ingresso is not None:
            os.dup2(ingresso, 0)
        os.execv(comando[0], comando)
    for descrittore in (scrittura, ingresso):
        if descrittore is not None:
            os.close(descrittore)
    mostrato = b""
    scritto = b""
    aperto = True

    def leggi(secondi):
        nonlocal mostrato, aperto
        if aperto and select.select([terminale], [], [], secondi)[0]:
            try:
                pezzo = os.read(terminale, 4096)
            except OSError:  # the other side has gone
                pezzo = b""
            mostrato += pezzo
            aperto = bool(pezzo)

    # A key typed before the prompt shows would be echoed before it.
    fine = time.monotonic() + 60
    while time.monotonic() < fine and PROMPT.encode() not in (mostrato if lettura is None else scritto):
        if lettura is None:
            leggi(0.1)
        elif select.select([lettura], [], [], 0.1)[0]:
            scritto += os.read(lettura, len(PROMPT) - len(scritto))
    for tasto in tasti:
        os.write(terminale, tasto)
        passo = time.monotonic() + 0.5
        while time.monotonic() < passo:
            leggi(passo - time.monotonic())
    while aperto and time.monotonic() < fine:
        leggi(fine - time.monotonic())
    os.close(terminale)
    stato = os.waitpid(figlio, 0)[1]
    if lettura is not None:
        scritto += os.read(lettura, 4096)
        os.close(lettura)
    return mostrato, scritto, os.waitstatus_to_exitcode(stato)


def in_terminale(comando, env, dati, avviso, rediretti=None, dopo=0.5):
    """Runs comando in a pseudo-terminal, its descriptors in rediretti (number: descriptor)
    elsewhere; types dati once Wine's console reads from the terminal and, once avviso shows
    (when given), waits dopo seconds and presses Enter. Gives what the terminal showed,
    whether the program was still running after those seconds, and its status."""
    figlio, terminale = pty.fork()
    if figlio == 0:
        # Ctrl+Z is the terminal's suspend key, which it keeps for itself: with the key turned
        # off, a Ctrl+Z typed reaches the console, as it does in Wine's console window.
        modi = termios.tcgetattr(0)
        modi[6][termios.VSUSP] = b"\0"
        termios.tcsetattr(0, termios.TCSANOW, modi)
        for numero, descrittore in (rediretti or {}).items():
            os.dup2(descrittore, numero)
        os.execve(comando[0], comando, env)
    mostrato = b""
    ancora = None

    def in_lettura():
        # Wine's console takes the terminal out of canonical mode when it starts reading, a
        # while after the first process starts (over 1 s for cmd.exe on a cold machine);
        # typed before, a CR would reach it as the LF the terminal makes of it, not as Enter.
        return not termios.tcgetattr(terminale)[3] & termios.ICANON

    # What is typed goes in as the terminal takes it, while what it shows is read: a long
    # line written at once would wait for Wine, which would wait to show its echo. The Enter
    # is pressed dopo seconds after the notice shows, whatever of a long line the terminal
    # has still to deliver, after which it comes, as when a person pastes and presses a key.
    os.set_blocking(terminale, False)
    da_battere = b""
    battuto = False
    invio = None
    # The program has a while to start; once a key is pressed, what follows must come soon.
    fine = time.monotonic() + 180
    while time.monotonic() < fine:
        ora = time.monotonic()
        if invio is not None and ora >= invio:
            ancora = os.waitpid(figlio, os.WNOHANG)[0] == 0
            da_battere += b"\r"
            invio = None
            fine = ora + 10
        attesa = 0.3 if invio is None else max(0.0, min(0.3, invio - ora))
        try:
            leggibili, scrivibili, _ = select.select([terminale], [terminale] if da_battere else [],
                                                     [], attesa)
            if scrivibili:
                try:
                    da_battere = da_battere[os.write(terminale, da_battere):]
                except BlockingIOError:
                    pass
                fine = time.monotonic() + 10
            if not leggibili:
                # Typed only once the terminal has been quiet a while, its modes set.
                if not battuto and not scrivibili and in_lettura():
                    da_battere, battuto = dati, True
                    fine = min(fine, time.monotonic() + 10)
                continue
            pezzo = os.read(terminale, 4096)
        except OSError:  # the other side has gone
            break
        if not pezzo:
            break
        mostrato += pezzo
        if avviso and ancora is None and invio is None and avviso in mostrato:
            invio = time.monotonic() + dopo
    os.close(terminale)
    # One still waiting when the time is up is a failure that ends here, not a hung test.
    pid, stato = os.waitpid(figlio, os.WNOHANG)
    if pid == 0:
        time.sleep(1)
        pid, stato = os.waitpid(figlio, os.WNOHANG)
        if pid == 0:
            os.kill(figlio, signal.SIGKILL)
            _, stato = os.waitpid(figlio, 0)
    return mostrato, ancora, os.waitstatus_to_exitcode(stato)


def righe_del_terminale(mostrato):
    """The lines a terminal showed, without its cursor escapes and carriage returns."""
    testo = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", mostrato).replace(b"\r", b"")
    return [r for r in testo.split(b"\n") if r]


def leggi_entro_tutti(flussi, quanti, secondi):
    """What came on each pipe, up to as many bytes as quanti says for it, within the time
    given for all of them."""
    fine = time.monotonic() + secondi
    dati = [b""] * len(flussi)
    while any(len(d) < q for d, q in zip(dati, quanti)):
        resta = fine - time.monotonic()
        aperti = [f for f, d, q in zip(flussi, dati, quanti) if len(d) < q]
        pronti = select.select(aperti, [], [], max(resta, 0))[0] if resta > 0 else []
        if not pronti:
            break
        for f in pronti:
            i = flussi.index(f)
            pezzo = os.read(f.fileno(), quanti[i] - len(dati[i]))
            if not pezzo:
                quanti = quanti[:i] + (len(dati[i]),) + quanti[i + 1:]
            dati[i] += pezzo
    return tuple(dati)


def leggi_entro(flusso, n, secondi):
    """Up to n bytes from a pipe, or what came within the time given."""
    fine = time.monotonic() + secondi
    dati = b""
    while len(dati) < n:
        resta = fine - time.monotonic()
        if resta <= 0 or not select.select([flusso], [], [], resta)[0]:
            break
        pezzo = os.read(flusso.fileno(), n - len(dati))
        if not pezzo:
            break
        dati += pezzo
    return dati


def main():
    parser = argparse.ArgumentParser()
    avvio = parser.add_mutually_exclusive_group()
    avvio.add_argument("--wine")
    avvio.add_argument("--emulator")
    parser.add_argument("programma")
    args = parser.parse_args()
    e = Esecutore(os.path.abspath(args.programma), args.wine, args.emulator)
    try:
        tutti(e, args)
    except Fermata:
        print("stopped at the first failure (GTEST_FAIL_FAST)")
    print("%d passed, %d failed" % (e.passati, e.falliti))
    return 1 if e.falliti else 0


def tutti(e, args):
    """Every group of cases, in turn. Under Wine the console window's come first: most faults of
    the Windows platform file show there, and at the first failure (GTEST_FAIL_FAST) the rest,
    each row a Wine process, is not waited for."""
    if args.wine:
        e.finestra()
    e.tabella()
    e.ctrl_z()
    e.argomenti_ignorati()
    e.prompt_prima_della_lettura()
    e.tenuto_aperto()
    e.fine_del_numero()
    e.scritture_divise()
    e.descrittori()
    e.file_regolare()
    e.riga_non_scritta()
    e.quasi_pieno()
    if not args.wine:
        e.non_bloccanti()
        e.attese_ostili()
        e.solo_linux()


if __name__ == "__main__":
    sys.exit(main())
