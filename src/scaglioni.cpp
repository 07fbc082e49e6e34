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
