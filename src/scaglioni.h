// SPDX-License-Identifier: MIT
// The bracket table and the tax it defines.
#ifndef SCAGLIONI_H
#define SCAGLIONI_H

// Upper bounds of the first two brackets; a bound belongs to the lower bracket.
inline constexpr float SCA1 = 5000.0f;
inline constexpr float SCA2 = 15000.0f;

// Rates in whole percent: always applied as value * rate / 100, never as a fraction.
inline constexpr float AL1 = 5.0f;
inline constexpr float AL2 = 7.0f;
inline constexpr float AL3 = 8.0f;

// Tax owed on impo, each rate applied only to its own slice; defined for every value.
float calcola_tassa(float impo);

#endif
