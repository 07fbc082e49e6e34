// SPDX-License-Identifier: MIT
// The tax of every one of the 2^32 float amounts against the exact reference (proprieta.h),
// and the digest of the exact taxes that other machines must reproduce.
//   esaustivo_tassa             checks every tax, and the digest against tests/impronta.h
//   esaustivo_tassa --impronta  checks every tax, and prints the digest in hexadecimal
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "esaustivo.h"
#include "impronta.h"
#include "proprieta.h"

int main(int argc, char** argv)
{
    const bool solo_impronta = argc == 2 && std::strcmp(argv[1], "--impronta") == 0;
    // The digest of the reference, chunk by chunk, is the constant every other machine must
    // reproduce: it is checked here, where each result is proven exact.
    std::vector<std::uint64_t> pezzi(N_PEZZI);
    std::atomic<std::uint64_t> nan{0};
    Fallimenti falliti;
    per_ogni_pezzo(N_PEZZI, [&](std::size_t k) {
        std::uint64_t h = FNV_BASE;
        std::uint64_t nan_qui = 0;
        for (std::uint64_t i = k * DIM_PEZZO; i < (k + 1) * DIM_PEZZO; ++i) {
            const auto b = static_cast<std::uint32_t>(i);
            float esatta;
            char d[256];
            if (!tassa_esatta_per(b, &esatta, d, sizeof d))
                segnala(falliti, d);
            h = aggiungi_risultato(h, esatta);
            nan_qui += std::isnan(esatta) ? 1 : 0;
        }
        pezzi[k] = h;
        nan.fetch_add(nan_qui);
    });
    const std::uint64_t impronta = impronta_tabella(pezzi);
    if (solo_impronta) {
        // The digest stands for the program's taxes only where every one of them is exact.
        if (falliti.n.load() != 0)
            return 1;
        std::printf("%016llX\n", static_cast<unsigned long long>(impronta));
        return 0;
    }
    std::printf("%llu NaN patterns skipped\n", static_cast<unsigned long long>(nan.load()));
    std::printf("digest of the exact taxes %016llx, checked in %016llx\n",
                static_cast<unsigned long long>(impronta),
                static_cast<unsigned long long>(IMPRONTA_ATTESA));
    if (impronta != IMPRONTA_ATTESA)
        segnala(falliti, "the digest of the exact taxes differs from the one checked in");
    const std::uint64_t fine = std::uint64_t{1} << 32;
    return riepilogo("tax over every float, and its digest", fine - nan.load() + 1,
                     falliti.n.load());
}
