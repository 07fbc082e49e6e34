// SPDX-License-Identifier: MIT
#include "formato.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int CIFRE_SIGNIFICATIVE = 6;

} // namespace

int cifre_esponente()
{
    const char* v = std::getenv("PRINTF_EXPONENT_DIGITS");
    return v != nullptr && v[0] >= '0' && v[0] <= '2' ? 2 : 3;
}

char* formatta(char* inizio, float v, int cifre_esp)
{
    // to_chars, unlike the C runtime's printf, rounds exactly and writes the same text on
    // every platform; it writes at least two exponent digits.
    char* fine = std::to_chars(inizio, inizio + DIM_NUMERO, static_cast<double>(v),
                               std::chars_format::general, CIFRE_SIGNIFICATIVE)
                     .ptr;
    char* e = static_cast<char*>(std::memchr(inizio, 'e', static_cast<std::size_t>(fine - inizio)));
    if (e == nullptr)
        return fine;
    char* cifre = e + 2; // past the mark and the sign
    const int mancanti = cifre_esp - static_cast<int>(fine - cifre);
    if (mancanti <= 0)
        return fine;
    // The buffer holds the longest text with room to spare: the bound only guards it.
    if (fine + mancanti <= inizio + DIM_NUMERO) { // GCOVR_EXCL_BR_LINE: never false
        std::memmove(cifre + mancanti, cifre, static_cast<std::size_t>(fine - cifre));
        std::memset(cifre, '0', static_cast<std::size_t>(mancanti));
        fine += mancanti;
    }
    return fine;
}
