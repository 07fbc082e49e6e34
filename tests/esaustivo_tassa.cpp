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
#include "riferimenti.h"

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
            (void)std::snprintf(d, sizeof d, "amount %.9g (0x%08" PRIx64 "): expected %.9g, got %.9g", a,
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
