// SPDX-License-Identifier: MIT
// Exact references the tests compare the program's units with, sharing no arithmetic with
// them: the tax in integers, and the decimal midpoint between two floats in big integers.
#ifndef TEST_RIFERIMENTI_H
#define TEST_RIFERIMENTI_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scaglioni.h"

#ifdef __SIZEOF_INT128__
// The exact tax of a float amount: the bracket rules computed in integers from the law's own
// constants, each stored value rounded once to the nearest float, ties to even. It needs the
// 128-bit integers of GCC and Clang on 64-bit machines.

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

// The law in integers. The reference takes the bounds as whole amounts and the rates as whole
// percentages, and its integers stay within 128 bits for any law in these limits.
inline constexpr std::int64_t LIMITE_LEGGE = std::int64_t{1} << 30;
inline constexpr auto S1 = static_cast<std::int64_t>(SCA1);
inline constexpr auto S2 = static_cast<std::int64_t>(SCA2);
inline constexpr auto A1 = static_cast<std::int64_t>(AL1);
inline constexpr auto A2 = static_cast<std::int64_t>(AL2);
inline constexpr auto A3 = static_cast<std::int64_t>(AL3);
static_assert(static_cast<float>(S1) == SCA1 && static_cast<float>(S2) == SCA2,
              "the exact reference takes the bounds as whole amounts");
static_assert(static_cast<float>(A1) == AL1 && static_cast<float>(A2) == AL2 &&
                  static_cast<float>(A3) == AL3,
              "the exact reference takes the rates as whole percentages");
static_assert(0 <= S1 && S1 < S2 && S2 <= LIMITE_LEGGE, "bounds from 0 to 2^30, rising");
static_assert(0 <= A1 && A1 <= 100 && 0 <= A2 && A2 <= 100 && 0 <= A3 && A3 <= 100,
              "rates from 0 to 100 percent");

inline int bit_alto(u128 x)
{
    const auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 127 - __builtin_clzll(alto);
    return 63 - __builtin_clzll(static_cast<std::uint64_t>(x));
}

// The float nearest to (u + f) * 2^z / d, ties to even, for u > 0, d from 1 to 100, and f a
// fraction in [0, 1) known only as zero or not (resto); u has at least 62 bits when f is not
// zero, so that the fraction never reaches the bits kept.
inline float arrotonda(u128 u, int z, std::uint64_t d, bool resto = false)
{
    // Bring u to 62 bits, remembering whether bits dropped on the right were zero.
    const int spostamento = bit_alto(u) - 61;
    std::uint64_t w;
    if (spostamento > 0) {
        resto = resto || (u & ((u128{1} << spostamento) - 1)) != 0;
        w = static_cast<std::uint64_t>(u >> spostamento);
    } else {
        w = static_cast<std::uint64_t>(u << -spostamento);
    }
    z += spostamento;
    std::uint64_t q = w / d;
    resto = resto || w % d != 0;
    // The value is now (q + a fraction below 1, nonzero when resto) * 2^z.
    const int alto = 63 - __builtin_clzll(q);
    int via = alto - 23;               // bits of q below a 24-bit significand
    const int esponente_minimo = -149; // weight of the last bit of the smallest subnormal
    if (z + via < esponente_minimo)
        via = esponente_minimo - z;
    const std::uint64_t tenuti = q >> via;
    const std::uint64_t caduti = q & ((std::uint64_t{1} << via) - 1);
    const std::uint64_t meta = std::uint64_t{1} << (via - 1);
    std::uint64_t m = tenuti;
    if (caduti > meta || (caduti == meta && (resto || (m & 1) != 0)))
        ++m;
    return std::ldexp(static_cast<float>(m), z + via);
}

// A finite float x >= 0 as m * 2^e, m an integer below 2^24; 0 is 0 * 2^0.
inline void scomponi(float x, std::uint64_t* m, int* e)
{
    int e2 = 0;
    const float frazione = std::frexp(x, &e2);
    *m = static_cast<std::uint64_t>(std::ldexp(frazione, 24));
    *e = *m == 0 ? 0 : e2 - 24;
}

// The float nearest to (a - soglia) * aliquota / 100 + p, for a float a above soglia and a
// float p >= 0: the last step of rules 2 and 3, and the running tax of a full bracket.
inline float sopra_la_soglia(float a, std::int64_t soglia, std::int64_t aliquota, float p)
{
    std::uint64_t ma = 0, mp = 0;
    int ea = 0, ep = 0;
    scomponi(a, &ma, &ea);
    scomponi(p, &mp, &ep);
    // Everything in units of 2^z: the numerator is aliquota * ma * 2^(ea - z) + c, where c,
    // 100 * p less aliquota * soglia, stays below 2^70 in magnitude, since a above soglia >= 1
    // has ea >= -23 and p, at least 0.01 when not 0, has ep >= -31.
    const int z = std::min({ea, ep, 0});
    const i128 c =
        (static_cast<i128>(100 * mp) << (ep - z)) - (static_cast<i128>(aliquota * soglia) << -z);
    const int alto = ea - z; // the power of two of the amount's term
    if (aliquota == 0 || alto <= 94) {
        // aliquota * ma * 2^alto is below 2^125: the whole numerator fits.
        const i128 n = (static_cast<i128>(aliquota * ma) << alto) + c;
        if (n == 0)
            return 0.0f;
        return arrotonda(static_cast<u128>(n), z, 100);
    }
    // A huge amount: the numerator divided by 2^taglio is u plus a fraction below 1, which
    // only says whether it is zero.
    const int taglio = alto - 64;
    const i128 alti = taglio >= 127 ? (c < 0 ? -1 : 0) : c >> taglio;
    const bool resto = taglio >= 127 ? c != 0 : (c & ((i128{1} << taglio) - 1)) != 0;
    const u128 u = (static_cast<u128>(aliquota * ma) << 64) + static_cast<u128>(alti);
    return arrotonda(u, z + taglio, 100, resto);
}

// The tax stored after a full first bracket, and after the first two: each rounded once.
inline float pieno_primo()
{
    return S1 * A1 == 0 ? 0.0f : arrotonda(static_cast<u128>(S1 * A1), 0, 100);
}

inline float pieni_due()
{
    return sopra_la_soglia(static_cast<float>(S2), S1, A2, pieno_primo());
}

// The exact tax: rule 1 is a * AL1 / 100; rules 2 and 3 add the slice above their bound,
// times its rate over 100, to the tax stored for the full brackets below.
inline float tassa_esatta(float a)
{
    if (std::isinf(a))
        return a;
    if (a <= SCA1) {
        std::uint64_t m = 0;
        int e = 0;
        scomponi(std::fabs(a), &m, &e);
        // A zero tax keeps the sign of the amount, as the product by the rate does.
        const float t = m * A1 == 0 ? 0.0f : arrotonda(m * A1, e, 100);
        return std::signbit(a) ? -t : t;
    }
    if (a <= SCA2)
        return sopra_la_soglia(a, S1, A2, pieno_primo());
    return sopra_la_soglia(a, S2, A3, pieni_due());
}
#endif

// A nonnegative integer of any size, in base 2^32 from the lowest limb.
using Grande = std::vector<std::uint32_t>;

inline void moltiplica(Grande& g, std::uint32_t k)
{
    std::uint64_t riporto = 0;
    for (std::uint32_t& limb : g) {
        const std::uint64_t x = std::uint64_t{limb} * k + riporto;
        limb = static_cast<std::uint32_t>(x);
        riporto = x >> 32;
    }
    if (riporto != 0)
        g.push_back(static_cast<std::uint32_t>(riporto));
}

inline std::string decimale(Grande g)
{
    std::string cifre;
    while (!g.empty()) {
        std::uint64_t resto = 0;
        for (std::size_t i = g.size(); i-- > 0;) {
            const std::uint64_t x = (resto << 32) | g[i];
            g[i] = static_cast<std::uint32_t>(x / 10);
            resto = x % 10;
        }
        cifre.push_back(static_cast<char>('0' + resto));
        while (!g.empty() && g.back() == 0)
            g.pop_back();
    }
    if (cifre.empty())
        cifre = "0";
    return std::string(cifre.rbegin(), cifre.rend());
}

// The exact decimal text of the midpoint between the positive float with bits b and the
// next float, written as digits and a power of ten; with coda, a nonzero digit far beyond.
inline std::string meta(std::uint32_t b, bool coda)
{
    const std::uint32_t campo = b >> 23;
    std::uint64_t m = b & 0x7FFFFF;
    int e = -149;
    if (campo != 0) {
        m |= 0x800000;
        e = static_cast<int>(campo) - 150;
    }
    // The midpoint is (2m + 1) * 2^(e - 1).
    Grande g{static_cast<std::uint32_t>(2 * m + 1)};
    int k = e - 1;
    for (; k > 0; --k)
        moltiplica(g, 2);
    for (int i = k; i < 0; ++i)
        moltiplica(g, 5);
    std::string testo = decimale(g);
    int esponente = k; // the digits times 10^k
    if (coda) {
        testo += std::string(300, '0') + "1";
        esponente -= 301;
    }
    return testo + "e" + std::to_string(esponente);
}

#endif
