// SPDX-License-Identifier: MIT
// The tax of every float reduced to one digest, which must be the one derived from the exact
// reference: the proof for machines where the reference, which needs 128-bit integers,
// cannot be built, and for a long double as narrow as a double. It links the program's own
// library, built with the program's flags.
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "esaustivo.h"
#include "impronta.h"
#include "scaglioni.h"

#ifdef TASSA_IN_DOUBLE
// This build stands for compilers whose long double is a plain double.
static_assert(LDBL_MANT_DIG == 53, "long double must be a plain double in this build");
#endif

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
