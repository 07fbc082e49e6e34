// SPDX-License-Identifier: MIT
// Every float amount against an exact reference: the tax of the bracket rule computed in
// integers, rounded once to the nearest float, ties to even. The reference shares no
// floating-point arithmetic with calcola_tassa.
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "esaustivo.h"
#include "impronta.h"
#include "scaglioni.h"

namespace {

__extension__ typedef unsigned __int128 u128;

#ifdef TASSA_IN_DOUBLE
// This build stands for compilers whose long double is a plain double.
static_assert(LDBL_MANT_DIG == 53, "long double must be a plain double in this build");
#endif

int bit_alto(u128 x)
{
    const auto alto = static_cast<std::uint64_t>(x >> 64);
    if (alto != 0)
        return 127 - __builtin_clzll(alto);
    return 63 - __builtin_clzll(static_cast<std::uint64_t>(x));
}

// The float nearest to u * 2^z / d (u > 0, d small), ties to even.
float arrotonda(u128 u, int z, std::uint64_t d)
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
float tassa_esatta(float a)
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

} // namespace

int main()
{
    // The digest of the reference, chunk by chunk, is the constant every other machine must
    // reproduce: it is checked here, where each result is proven exact.
    std::vector<std::uint64_t> pezzi(N_PEZZI);
    std::atomic<std::uint64_t> nan{0};
    Fallimenti falliti;
    per_ogni_pezzo(N_PEZZI, [&](std::size_t k) {
        std::uint64_t h = FNV_BASE;
        std::uint64_t nan_qui = 0;
        for (std::uint64_t i = k * DIM_PEZZO; i < (k + 1) * DIM_PEZZO; ++i) {
            const float a = da_bits(static_cast<std::uint32_t>(i));
            if (std::isnan(a)) {
                h = aggiungi_risultato(h, a);
                ++nan_qui;
                continue;
            }
            const float atteso = tassa_esatta(a);
            h = aggiungi_risultato(h, atteso);
            const float ottenuto = calcola_tassa(a);
            if (bits(atteso) == bits(ottenuto))
                continue;
            char d[256];
            std::snprintf(d, sizeof d, "amount %.9g (0x%08" PRIx64 "): expected %.9g, got %.9g", a,
                          i, static_cast<double>(atteso), static_cast<double>(ottenuto));
            segnala(falliti, d);
        }
        pezzi[k] = h;
        nan.fetch_add(nan_qui);
    });
    std::printf("%llu NaN patterns skipped\n", static_cast<unsigned long long>(nan.load()));
    const std::uint64_t impronta = impronta_tabella(pezzi);
    std::printf("digest of the exact taxes %016llx, checked in %016llx\n",
                static_cast<unsigned long long>(impronta),
                static_cast<unsigned long long>(IMPRONTA_ATTESA));
    if (impronta != IMPRONTA_ATTESA)
        segnala(falliti, "the digest of the exact taxes differs from the one checked in");
    const std::uint64_t fine = std::uint64_t{1} << 32;
    return riepilogo("tax over every float, and its digest", fine - nan.load() + 1, falliti.n.load());
}
