// SPDX-License-Identifier: MIT
#include "importo.h"

#include "flussi.h"

namespace {

// One read of standard input; large enough to keep system calls rare on a long amount.
constexpr int DIM_BLOCCO = 1 << 16;

// Where each read of standard input lands; the scan looks at it in place. Static, so that a
// run allocates nothing and its stack stays small.
char blocco[DIM_BLOCCO];

} // namespace

Lettura leggi_importo(int* errore)
{
    // Every read goes to the scan whole, the first as the billionth: only the scan decides
    // where the number ends.
    Scansione s = nuova_scansione();
    for (;;) {
        int n = 0;
        *errore = leggi_ingresso(blocco, DIM_BLOCCO, &n);
        if (*errore != 0)
            return {Esito::errore_lettura, 0.0f};
        if (n == 0)
            return converti(s);
        const char* fine = blocco + n;
        const char* fermo = scansiona(s, blocco, fine);
        if (fermo != fine) {
            restituisci_ingresso(static_cast<int>(fine - fermo));
            return converti(s);
        }
    }
}
