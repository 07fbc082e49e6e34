// SPDX-License-Identifier: MIT
// Writing a number as the program shows it.
#ifndef FORMATO_H
#define FORMATO_H

// Room for the longest number written, "-1.17549e-038", with a margin.
inline constexpr int DIM_NUMERO = 32;

// Digits of the exponent in scientific notation: 2 when PRINTF_EXPONENT_DIGITS begins
// with 0, 1 or 2, otherwise 3.
int cifre_esponente();

// Writes v into [inizio, inizio + DIM_NUMERO) with six significant digits, in fixed
// notation for decimal exponents from -4 to 5 and in scientific notation otherwise,
// trailing zeros dropped, the exponent written with at least cifre_esp digits; returns
// the end of what it wrote.
char* formatta(char* inizio, float v, int cifre_esp);

#endif
