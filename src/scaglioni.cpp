// SPDX-License-Identifier: MIT
#include "scaglioni.h"

// Intermediates are kept wider than float so that each right-hand side is rounded to float
// once, when stored; what is stored between the steps (250, then 950) is exact, so the tax is
// rounded once in all. A float intermediate or a rate stored as 0.07f changes the last bit of
// many results.
using esteso = long double;

float calcola_tassa(float impo)
{
    float tassa;
    if (impo <= SCA1) {
        tassa = static_cast<float>(static_cast<esteso>(impo) * AL1 / 100);
    } else if (impo <= SCA2) {
        tassa = static_cast<float>(static_cast<esteso>(SCA1) * AL1 / 100);
        tassa = static_cast<float>((static_cast<esteso>(impo) - SCA1) * AL2 / 100 + tassa);
    } else {
        tassa = static_cast<float>(static_cast<esteso>(SCA1) * AL1 / 100);
        tassa = static_cast<float>(tassa + (static_cast<esteso>(SCA2) - SCA1) * AL2 / 100);
        tassa = static_cast<float>((static_cast<esteso>(impo) - SCA2) * AL3 / 100 + tassa);
    }
    return tassa;
}
