// SPDX-License-Identifier: MIT
#include "scaglioni.h"

// Intermediates are kept in long double, so that each right-hand side is rounded twice: to
// long double as it is computed, then to float when it is stored, between the steps as at the
// end. That this gives the exact tax, rounded once, of every float is not argued here but
// proven, over every amount, by tests/esaustivo_tassa.cpp. A float intermediate or a rate
// stored as a fraction changes the last bit of many results.
using esteso = long double;

float calcola_tassa(float impo)
{
    // The first bracket taxes the whole amount, a negative one too.
    if (impo <= SCAGLIONI[0].tetto)
        return static_cast<float>(static_cast<esteso>(impo) * SCAGLIONI[0].aliquota / 100);
    // Each bracket above the first adds the tax of its slice to that of the full brackets
    // below, which is stored after each as the rules store it. The table is a constant: the
    // compiler lays the loop out bracket by bracket.
    float tassa =
        static_cast<float>(static_cast<esteso>(SCAGLIONI[0].tetto) * SCAGLIONI[0].aliquota / 100);
    for (std::size_t i = 1;; ++i) {
        const Scaglione& sotto = SCAGLIONI[i - 1];
        const Scaglione& questo = SCAGLIONI[i];
        if (i + 1 == N_SCAGLIONI || impo <= questo.tetto)
            return static_cast<float>(
                (static_cast<esteso>(impo) - sotto.tetto) * questo.aliquota / 100 + tassa);
        tassa = static_cast<float>(tassa + (static_cast<esteso>(questo.tetto) - sotto.tetto) *
                                               questo.aliquota / 100);
    }
}
