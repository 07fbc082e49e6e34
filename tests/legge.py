#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What the program must answer for an amount, worked out from the law itself: the table of
brackets of src/scaglioni.h, as the build's one reader of it writes it (legge.txt in the build
folder, named by --law or by SCAGLIONI_LEGGE), the rules applied with exact fractions, every
stored value rounded once to the nearest float, and the numbers written as printf's "%.6g"
writes them. It shares no code with the program, so the tests of input and output that take
their answers from here hold no figure of the law of their own.

Usage: legge.py [--law FILE] AMOUNT   prints what the program writes after its prompt for AMOUNT
       legge.py [--law FILE] --table  prints the README's table of brackets
"""
import math
import os
import re
import sys
from fractions import Fraction

FLT_MAX = (2 ** 24 - 1) * Fraction(2) ** 104


def leggi(percorso=None):
    """The law as the build's reader wrote it, in the file percorso or SCAGLIONI_LEGGE's: its
    brackets' lines, then the worked example's."""
    percorso = percorso or os.environ.get("SCAGLIONI_LEGGE")
    if not percorso:
        raise SystemExit("legge.py: which law? Give the build folder's legge.txt with --law, or "
                         "in SCAGLIONI_LEGGE")
    with open(percorso, encoding="utf-8") as f:
        righe = [r.split() for r in f.read().splitlines()]
    if len(righe) < 2 or any(len(r) != 2 for r in righe) or righe[-1][0] != "esempio" or \
            righe[-2][0] != "-" or any(r[0] in ("-", "esempio") for r in righe[:-2]):
        raise SystemExit("%s: not a law, a bracket a line, its bound and its rate, then its "
                         "example" % percorso)
    return righe


def scaglioni(percorso=None):
    """The brackets of the law, from the lowest: (bound, rate) pairs as exact fractions, the
    last bound None, open above."""
    return [(None if t == "-" else Fraction(t), Fraction(a)) for t, a in leggi(percorso)[:-1]]


def esempio(percorso=None):
    """The amount the documents work the law out for."""
    return int(leggi(percorso)[-1][1])


def al_float(x):
    """The float nearest to the fraction x, ties to even, as a Python float (which holds every
    float exactly); beyond the largest float, infinity."""
    if x == 0:
        return 0.0
    negativo = x < 0
    x = abs(x)
    # 2^e <= x < 2^(e + 1)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    passo = max(e, -126) - 23  # the weight of the last bit kept, subnormals included
    q = x / Fraction(2) ** passo
    n = q.numerator // q.denominator
    resto = q - n
    if resto > Fraction(1, 2) or (resto == Fraction(1, 2) and n % 2 == 1):
        n += 1
    v = math.inf if n * Fraction(2) ** passo > FLT_MAX else math.ldexp(n, passo)
    return -v if negativo else v


def tassa(impo, legge=None):
    """The tax of the float impo: its bracket's rule, each stored value rounded once. legge,
    a table of brackets as scaglioni() gives it, is the header's by default."""
    righe = legge or scaglioni()
    a = Fraction(impo)
    tetto, aliquota = righe[0]
    if len(righe) == 1 or impo <= tetto:
        t = al_float(a * aliquota / 100)
        # A zero tax keeps the sign of the amount, as the product by the rate does.
        return math.copysign(t, impo) if t == 0 else t
    # The tax of the full brackets below, stored after each.
    pieno = Fraction(al_float(tetto * aliquota / 100))
    for (sotto, _), (tetto, aliquota) in zip(righe, righe[1:]):
        if tetto is None or impo <= tetto:
            return al_float((a - sotto) * aliquota / 100 + pieno)
        pieno = Fraction(al_float(pieno + (tetto - sotto) * aliquota / 100))


def tabella(legge=None):
    """The README's table of brackets, one row a bracket, as the law's table has them."""
    righe = ["| bracket | rate |", "|---|---|"]
    sotto = None
    for tetto, aliquota in legge or scaglioni():
        if sotto is None and tetto is not None:
            voce = "up to %d (%d included)" % (tetto, tetto)
        elif tetto is not None:
            voce = "from %d to %d (%d included)" % (sotto, tetto, tetto)
        else:
            voce = "above %d" % sotto
        righe.append("| %s | %d %% |" % (voce, aliquota))
        sotto = tetto
    return "\n".join(righe) + "\n"


def formatta(v, cifre_esp=3):
    """v as the program writes it: "%.6g", the exponent with at least cifre_esp digits."""
    testo = "%.6g" % v
    return re.sub(r"e([+-])(\d+)$", lambda m: "e" + m.group(1) + m.group(2).zfill(cifre_esp), testo)


def importo(testo):
    """The float an amount written as testo is read as: a number in Python's own syntax, which
    the amounts the tests give share with the program's."""
    negativo = testo.strip().startswith("-")
    v = al_float(Fraction(testo.strip()))
    return -abs(v) if negativo else v


def risposta(testo, cifre_esp=3, legge=None):
    """The two lines the program writes after its prompt for the amount testo."""
    impo = importo(testo)
    return "Imponibile = %s\nImposta = %s\n" % (formatta(impo, cifre_esp),
                                                formatta(tassa(impo, legge), cifre_esp))


if __name__ == "__main__":
    argomenti = sys.argv[1:]
    if len(argomenti) == 3 and argomenti[0] == "--law":
        os.environ["SCAGLIONI_LEGGE"] = argomenti[1]
        argomenti = argomenti[2:]
    if len(argomenti) != 1:
        raise SystemExit("\n".join(__doc__.strip().splitlines()[-2:]))
    sys.stdout.write(tabella() if argomenti[0] == "--table" else risposta(argomenti[0]))
