// SPDX-License-Identifier: MIT
// The bracket table and the tax it defines.
#ifndef SCAGLIONI_H
#define SCAGLIONI_H

#include <cstddef>
#include <limits>
#include <utility>

// Upper bounds of the brackets but the last; a bound belongs to the lower bracket.
inline constexpr float SCA1 = 5000.0f;
inline constexpr float SCA2 = 15000.0f;

// Rates in whole percent: always applied as value * rate / 100, never as a fraction.
inline constexpr float AL1 = 5.0f;
inline constexpr float AL2 = 7.0f;
inline constexpr float AL3 = 8.0f;

// The amount the documents work the law out for, slice by slice, where a person reads it.
inline constexpr float ESEMPIO = 20000.0f;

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

// The largest bound a bracket may have: the exact reference the tax is proven against takes
// whole amounts up to 2^30.
inline constexpr float TETTO_MASSIMO = 1073741824.0f;

// The rules every row of the table keeps, checked where it is written, in every build: a law
// that breaks one stops the compiler, whose message names the rule, and whose note on the
// instantiation of legge::Riga<K> names the row, SCAGLIONI[K]. A float cannot say how its
// figure was written: the build's reader of this file refuses a bound written with digits a
// float does not hold (16777217.0f is 16777216).
namespace legge {

constexpr bool intero(float x)
{
    return x == static_cast<float>(static_cast<long long>(x));
}

template <std::size_t K>
struct Riga {
    static constexpr float tetto = SCAGLIONI[K].tetto;
    static constexpr float aliquota = SCAGLIONI[K].aliquota;
    static constexpr bool ultima = K + 1 == N_SCAGLIONI;
    static constexpr bool aliquota_nei_limiti = aliquota >= 0 && aliquota <= 100;
    static constexpr bool tetto_nei_limiti = tetto >= 0 && tetto <= TETTO_MASSIMO;
    static_assert(aliquota_nei_limiti, "SCAGLIONI[K]: a rate is a percentage from 0 to 100");
    static_assert(!aliquota_nei_limiti || intero(aliquota),
                  "SCAGLIONI[K]: a rate is a whole percentage");
    static_assert(ultima || tetto_nei_limiti,
                  "SCAGLIONI[K]: a bound is an amount from 0 to 2^30 (TETTO_MASSIMO)");
    static_assert(ultima || !tetto_nei_limiti || intero(tetto),
                  "SCAGLIONI[K]: a bound is a whole amount");
    static_assert(ultima || K == 0 || SCAGLIONI[K - 1].tetto < tetto,
                  "SCAGLIONI[K]: each bound is above the bound of the row before");
    static_assert(!ultima || tetto == std::numeric_limits<float>::infinity(),
                  "SCAGLIONI[K]: the last row is open above, its bound infinity");
    static constexpr bool tenuta = true;
};

template <std::size_t... K>
constexpr bool tenute(std::index_sequence<K...> /*righe*/)
{
    return (Riga<K>::tenuta && ...);
}
static_assert(tenute(std::make_index_sequence<N_SCAGLIONI>{}), "every row keeps the rules");

} // namespace legge

// Tax owed on impo, each rate applied only to its own slice; defined for every value.
float calcola_tassa(float impo);

#endif
