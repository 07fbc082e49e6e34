// SPDX-License-Identifier: MIT
// The bracket table and the tax it defines.
#ifndef SCAGLIONI_H
#define SCAGLIONI_H

#include <cstddef>
#include <limits>

// Upper bounds of the brackets but the last; a bound belongs to the lower bracket.
inline constexpr float SCA1 = 5000.0f;
inline constexpr float SCA2 = 15000.0f;

// Rates in whole percent: always applied as value * rate / 100, never as a fraction.
inline constexpr float AL1 = 5.0f;
inline constexpr float AL2 = 7.0f;
inline constexpr float AL3 = 8.0f;

// A bracket: the rate applied to the slice of an amount up to its bound, which belongs to it.
struct Scaglione {
    float tetto;
    float aliquota;
};

// The brackets, from the lowest, made of the constants above; the last is open above. A new
// bracket is two constants and one row.
inline constexpr Scaglione SCAGLIONI[] = {
    {SCA1, AL1},
    {SCA2, AL2},
    {std::numeric_limits<float>::infinity(), AL3},
};
inline constexpr std::size_t N_SCAGLIONI = sizeof SCAGLIONI / sizeof SCAGLIONI[0];

// Tax owed on impo, each rate applied only to its own slice; defined for every value.
float calcola_tassa(float impo);

#endif
