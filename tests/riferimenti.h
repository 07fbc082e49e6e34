// SPDX-License-Identifier: MIT
// Exact references the tests compare the program's units with, sharing no arithmetic with
// them: the tax in integers, and the decimal midpoint between two floats in big integers.
#ifndef TEST_RIFERIMENTI_H
#define TEST_RIFERIMENTI_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifdef __SIZEOF_INT128__
// The exact tax of a float amount: the bracket rule computed in integers, rounded once to the
// nearest float, ties to even. It writes the brackets and rates out again: when they change,
// so must it. It needs the 128-bit integers of GCC and Clang on 64-bit machines.

__extension__ typedef unsigned __int128 u128;

inline int bit_alto(u128 x)
{
    const auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 127 - __builtin_clzll(alto);
    return 63 - __builtin_clzll(static_cast<std::uint64_t>(x));
}

// The float nearest to u * 2^z / d (u > 0, d small), ties to even.
inline float arrotonda(u128 u, int z, std::uint64_t d)
{
    // Bring u to 62 bits, remembering whether bits dropped on the right were zero.
    bool resto = false;
    const int spostamento = bit_alto(u) - 61;
    std::uint64_t w;
    if (spostamento > 0) {
        resto = (u & ((u128{1} << spostamento) - 1)) != 0;
        w = static_cast<std::uint64_t>(u >> spostamento);
    } else {
        w = static_cast<std::uint64_t>(u << -spostamento);
    }
    z += spostamento;
    std::uint64_t q = w / d;
    resto = resto || w % d != 0;
    // The value is now (q + a fraction below 1, nonzero when resto) * 2^z.
    const int alto = 63 - __builtin_clzll(q);
    int via = alto - 23; // bits of q below a 24-bit significand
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

// The exact tax: rule 1 is a/20, rule 2 is (7a - 10000)/100, rule 3 is (a - 3125)*2/25.
inline float tassa_esatta(float a)
{
    if (std::isinf(a))
        return a;
    int e2;
    const float frazione = std::frexp(std::fabs(a), &e2);
    // |a| = m * 2^e with m an integer below 2^24, exactly.
    const auto m = static_cast<std::uint64_t>(std::ldexp(frazione, 24));
    const int e = e2 - 24;
    if (m == 0)
        return a; // a zero tax keeps the sign of the amount
    if (a <= 5000.0f) {
        const float t = arrotonda(m, e, 5 * 4);
        return a < 0 ? -t : t;
    }
    if (a <= 15000.0f) {
        // 5000 < a <= 15000, so e is negative and 7a - 10000 is positive.
        const int s = -e;
        return arrotonda(u128{7} * m - (u128{10000} << s), e, 100);
    }
    if (e >= 0)
        return arrotonda((u128{m} << e) - 3125, 1, 25);
    const int s = -e;
    return arrotonda(u128{m} - (u128{3125} << s), 1 + e, 25);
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
