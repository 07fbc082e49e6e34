#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times two commands side by side on the same standard input.

Usage: confronta.py --runs N --input FILE --a 'COMMAND A' --b 'COMMAND B'

Each command is spawned directly, with no shell in between, standard input opened anew on
FILE and standard output on /dev/null. The two run in turn, A B A B ..., after one warm-up
each, so that a drift of the machine's speed weighs on both alike. Prints one JSON object:
the median of the per-pair wall-time ratios A/B with their 10th and 90th percentiles, and
each command's median wall and user CPU time in seconds.
"""
import argparse
import json
import os
import shlex
import statistics
import sys
import time


def esegui(argv, ingresso):
    """Wall and user CPU seconds of one run of argv; fails unless it exits 0."""
    azioni = [(os.POSIX_SPAWN_OPEN, 0, ingresso, os.O_RDONLY, 0),
              (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    inizio = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=azioni)
    _, stato, uso = os.wait4(pid, 0)
    parete = time.perf_counter() - inizio
    if os.waitstatus_to_exitcode(stato) != 0:
        sys.exit("confronta.py: %s exited with status %d" % (argv[0], os.waitstatus_to_exitcode(stato)))
    return parete, uso.ru_utime


def percentile(valori, p):
    ordinati = sorted(valori)
    return ordinati[min(len(ordinati) - 1, int(p / 100 * len(ordinati)))]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--runs", type=int, required=True)
    p.add_argument("--input", required=True)
    p.add_argument("--a", required=True)
    p.add_argument("--b", required=True)
    a = p.parse_args()
    comandi = [shlex.split(a.a), shlex.split(a.b)]
    for c in comandi:
        esegui(c, a.input)
    misure = [[], []]
    for _ in range(a.runs):
        for i, c in enumerate(comandi):
            misure[i].append(esegui(c, a.input))
    rapporti = [x[0] / y[0] for x, y in zip(*misure)]
    print(json.dumps({
        "ratio": statistics.median(rapporti),
        "p10": percentile(rapporti, 10),
        "p90": percentile(rapporti, 90),
        "wall": [statistics.median(t for t, _ in m) for m in misure],
        "user": [statistics.median(u for _, u in m) for m in misure],
    }))


if __name__ == "__main__":
    main()
