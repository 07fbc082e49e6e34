// SPDX-License-Identifier: MIT
// The tax of every float reduced to one digest, which must be the one derived from the exact
// reference: the proof for machines where the reference, which needs 128-bit integers,
// cannot be built. It links the program's own library, built with the program's flags.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "esaustivo.h"
#include "impronta.h"
#include "scaglioni.h"

int main()
{
    std::vector<std::uint64_t> pezzi(N_PEZZI);
    per_ogni_pezzo(N_PEZZI, [&pezzi](std::size_t k) {
        std::uint64_t h = FNV_BASE;
        const std::uint64_t fine = (k + 1) * DIM_PEZZO;
        for (std::uint64_t i = k * DIM_PEZZO; i < fine; ++i)
            h = aggiungi_risultato(h, calcola_tassa(da_bits(static_cast<std::uint32_t>(i))));
        pezzi[k] = h;
    });
    const std::uint64_t impronta = impronta_tabella(pezzi);
    std::printf("digest of the taxes %016llx, checked in %016llx\n",
                static_cast<unsigned long long>(impronta),
                static_cast<unsigned long long>(IMPRONTA_ATTESA));
    return riepilogo("tax digest over every float", 1, impronta == IMPRONTA_ATTESA ? 0 : 1);
}
