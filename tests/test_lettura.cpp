// SPDX-License-Identifier: MIT
#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "bits.h"
#include "casi_lettura.h"
#include "lettura.h"

namespace {

using casi_lettura::Caso;
using casi_lettura::tutti;

// The value is compared only when the case expects one; the outcome and the count of consumed
// characters are checked for each case.
void verifica(const Caso& c, const Lettura& l, std::size_t consumati, const std::string& come)
{
    const std::string inizio = c.testo.substr(0, 40);
    EXPECT_EQ(l.esito, c.esito) << come << " \"" << inizio << "\"";
    if (c.esito == Esito::valore) {
        // Compared through bits because == on floats would take -0.0f and 0.0f as equal.
        EXPECT_EQ(bits(l.valore), bits(c.valore)) << come << " \"" << inizio << "\": " << l.valore;
    }
    EXPECT_EQ(consumati, c.consumati) << come << " \"" << inizio << "\"";
}

TEST(LeggiTesto, Tabella)
{
    for (const Caso& c : tutti()) {
        const char* fermo = nullptr;
        const Lettura l = leggi_testo(c.testo.data(), c.testo.data() + c.testo.size(), &fermo);
        verifica(c, l, static_cast<std::size_t>(fermo - c.testo.data()), "intero");
    }
}

// The stream is read block by block: the outcome must not depend on where blocks end, which
// pieces of up to 70 characters put at every offset of the 32-byte strides.
TEST(Scansiona, APezzi)
{
    for (const Caso& c : tutti()) {
        for (std::size_t pezzo = 1; pezzo <= 70; ++pezzo) {
            // The state is made anew for each piece length, then carried from piece to piece.
            Scansione s = nuova_scansione();
            std::size_t consumati = 0;
            for (std::size_t i = 0; i < c.testo.size(); i += pezzo) {
                const char* inizio = c.testo.data() + i;
                const char* fine = c.testo.data() + std::min(c.testo.size(), i + pezzo);
                const char* fermo = scansiona(s, inizio, fine);
                consumati += static_cast<std::size_t>(fermo - inizio);
                // A stop short of the piece's end finishes the scan. With pieces of 4, stopping 2
                // characters into the second gives 4 + 2 = 6 consumed. A stop right at a boundary
                // shows only on the next call, which then adds 0.
                if (fermo != fine)
                    break;
            }
            // An empty text skips the loop, so converti gets the state as nuova_scansione made it.
            verifica(c, converti(s), consumati, "a pezzi di " + std::to_string(pezzo));
        }
    }
}

} // namespace
