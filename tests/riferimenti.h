// SPDX-License-Identifier: MIT
// Exact references the tests compare the program's units with, sharing no arithmetic with
// them: the tax in integers, and the decimal midpoint between two floats in big integers.
#ifndef TEST_RIFERIMENTI_H
#define TEST_RIFERIMENTI_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "bits.h"
#include "scaglioni.h"

#ifdef __SIZEOF_INT128__
// The exact tax of a float amount: the bracket rules computed in integers from the law's own
// constants, each stored value rounded once to the nearest float, ties to even. It needs the
// 128-bit integers of GCC and Clang on 64-bit machines.

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

// The law in integers: bound k and rate k of the table, for the brackets but the last's
// bound, which is open. The reference takes the bounds as whole amounts up to 2^30 and the
// rates as whole percentages, and its integers stay within 128 bits for any law in these
// limits: the rules the law's own header checks where it is written (legge::Riga).
constexpr std::int64_t tetto_intero(std::size_t k)
{
    return static_cast<std::int64_t>(SCAGLIONI[k].tetto);
}

constexpr std::int64_t aliquota_intera(std::size_t k)
{
    return static_cast<std::int64_t>(SCAGLIONI[k].aliquota);
}

inline int bit_alto(u128 x)
{
    const auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 127 - __builtin_clzll(alto);
    return 63 - __builtin_clzll(static_cast<std::uint64_t>(x));
}

// m * 2^k as a float, for m at most 2^24 and m * 2^k not below the least subnormal unless m is
// 0: exact, or infinity beyond the largest float. The power of two is made from its bits,
// normal or subnormal, since the C library's ldexp cost as much as the rest of the proof.
inline float per_potenza_di_due(std::uint64_t m, int k)
{
    if (m == 0)
        return 0.0f;
    if (k > 127)
        return std::numeric_limits<float>::infinity();
    const std::uint32_t potenza =
        k >= -126 ? static_cast<std::uint32_t>(k + 127) << 23 : std::uint32_t{1} << (k + 149);
    return static_cast<float>(m) * da_bits(potenza);
}

// The float nearest to (u + f) * 2^z / d, ties to even, for u > 0, d from 1 to 100, and f a
// fraction in [0, 1) known only as zero or not (resto); u has at least 62 bits when f is not
// zero, so that the fraction never reaches the bits kept. *pari, when given, says whether the
// value was halfway between two floats.
inline float arrotonda(u128 u, int z, std::uint64_t d, bool resto = false, bool* pari = nullptr)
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
    if (pari != nullptr)
        *pari = caduti == meta && !resto;
    if (caduti > meta || (caduti == meta && (resto || (m & 1) != 0)))
        ++m;
    return per_potenza_di_due(m, z + via);
}

// A finite float x >= 0 as m * 2^e, m an integer from 2^23 to below 2^24 (subnormals too);
// 0 is 0 * 2^0. Read from the bits: the C library's frexp took half the proof's time.
inline void scomponi(float x, std::uint64_t* m, int* e)
{
    const std::uint32_t b = bits(x) & 0x7FFFFFFFU; // -0 is 0
    const std::uint32_t campo = b >> 23;
    *m = b & 0x7FFFFFU;
    if (campo != 0) {
        *m |= 0x800000U;
        *e = static_cast<int>(campo) - 150;
        return;
    }
    *e = *m == 0 ? 0 : -149;
    while (*m != 0 && *m < 0x800000U) {
        *m <<= 1;
        --*e;
    }
}

// The float nearest to (a - soglia) * aliquota / 100 + p, for a float a above soglia and a
// float p >= 0: the last step of a bracket's rule, and the running tax of a full bracket;
// *pari as arrotonda gives it.
inline float sopra_la_soglia(float a, std::int64_t soglia, std::int64_t aliquota, float p,
                             bool* pari = nullptr)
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
    // A rate is never negative: the law's own checks say so.
    const auto r = static_cast<std::uint64_t>(aliquota);
    const int alto = ea - z; // the power of two of the amount's term
    if (aliquota == 0 || alto <= 94) {
        // aliquota * ma * 2^alto is below 2^125: the whole numerator fits.
        const i128 n = (static_cast<i128>(r * ma) << alto) + c;
        if (n == 0)
            return 0.0f;
        return arrotonda(static_cast<u128>(n), z, 100, false, pari);
    }
    // A huge amount: the numerator divided by 2^taglio is u plus a fraction below 1, which
    // only says whether it is zero.
    const int taglio = alto - 64;
    const i128 alti = taglio >= 127 ? (c < 0 ? -1 : 0) : c >> taglio;
    const bool resto = taglio >= 127 ? c != 0 : (c & ((i128{1} << taglio) - 1)) != 0;
    const u128 u = (static_cast<u128>(r * ma) << 64) + static_cast<u128>(alti);
    return arrotonda(u, z + taglio, 100, resto, pari);
}

// The tax stored after the full brackets 0 to k, each rounded once: bracket 0's product, then
// each next bracket's slice added, as the rules store it. Worked out once for every k.
inline float pieni(std::size_t k)
{
    static const std::array<float, N_SCAGLIONI> tabella = [] {
        std::array<float, N_SCAGLIONI> t{};
        const std::int64_t p0 = tetto_intero(0) * aliquota_intera(0);
        t[0] = p0 == 0 ? 0.0f : arrotonda(static_cast<u128>(p0), 0, 100);
        for (std::size_t i = 1; i + 1 < N_SCAGLIONI; ++i)
            t[i] = sopra_la_soglia(SCAGLIONI[i].tetto, tetto_intero(i - 1), aliquota_intera(i),
                                   t[i - 1]);
        return t;
    }();
    return tabella[k];
}

// The exact tax: bracket 0's rule is a * rate / 100; each other adds the slice above the bound
// below it, times its rate over 100, to the tax stored for the full brackets below. *pari,
// when given, says whether the exact value was halfway between two floats.
inline float tassa_esatta(float a, bool* pari = nullptr)
{
    if (pari != nullptr)
        *pari = false;
    if (std::isinf(a))
        return a;
    if (N_SCAGLIONI == 1 || a <= SCAGLIONI[0].tetto) {
        std::uint64_t m = 0;
        int e = 0;
        scomponi(std::fabs(a), &m, &e);
        const auto r = static_cast<std::uint64_t>(aliquota_intera(0));
        // A zero tax keeps the sign of the amount, as the product by the rate does.
        const float t = m * r == 0 ? 0.0f : arrotonda(m * r, e, 100, false, pari);
        return std::signbit(a) ? -t : t;
    }
    std::size_t k = 1;
    while (k + 1 < N_SCAGLIONI && !(a <= SCAGLIONI[k].tetto))
        ++k;
    return sopra_la_soglia(a, tetto_intero(k - 1), aliquota_intera(k), pieni(k - 1), pari);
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
