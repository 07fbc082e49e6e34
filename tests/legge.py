#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What the program must answer for an amount, worked out from the law itself: the constants
of src/scaglioni.h, read from the file, the rules applied with exact fractions, every stored
value rounded once to the nearest float, and the numbers written as printf's "%.6g" writes
them. It shares no code with the program, so the tests of input and output that take their
answers from here hold no figure of the law of their own.

Usage: legge.py AMOUNT  prints what the program writes after its prompt for AMOUNT
"""
import math
import os
import re
import sys
from fractions import Fraction

INTESTAZIONE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                            "src", "scaglioni.h")
NOMI = ("SCA1", "SCA2", "AL1", "AL2", "AL3")
FLT_MAX = (2 ** 24 - 1) * Fraction(2) ** 104


def costanti(percorso=INTESTAZIONE):
    """The law's five constants, as exact fractions, by name."""
    with open(percorso, encoding="utf-8") as f:
        testo = f.read()
    trovate = dict(re.findall(r"inline constexpr float (SCA[12]|AL[123]) = ([0-9.]+)f;", testo))
    if set(trovate) != set(NOMI):
        raise SystemExit("%s: the constants %s are not all there" % (percorso, ", ".join(NOMI)))
    return {nome: Fraction(valore) for nome, valore in trovate.items()}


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
    """The tax of the float impo: the rule of its bracket, each stored value rounded once."""
    c = legge or costanti()
    a = Fraction(impo)
    if impo <= c["SCA1"]:
        t = al_float(a * c["AL1"] / 100)
        # A zero tax keeps the sign of the amount, as the product by the rate does.
        return math.copysign(t, impo) if t == 0 else t
    pieno1 = Fraction(al_float(c["SCA1"] * c["AL1"] / 100))
    if impo <= c["SCA2"]:
        return al_float((a - c["SCA1"]) * c["AL2"] / 100 + pieno1)
    pieni2 = Fraction(al_float(pieno1 + (c["SCA2"] - c["SCA1"]) * c["AL2"] / 100))
    return al_float((a - c["SCA2"]) * c["AL3"] / 100 + pieni2)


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
    if len(sys.argv) != 2:
        raise SystemExit(__doc__.strip().splitlines()[-1])
    sys.stdout.write(risposta(sys.argv[1]))
