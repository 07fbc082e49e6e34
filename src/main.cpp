// SPDX-License-Identifier: MIT
// Asks for an amount, and shows it with the tax owed on it by brackets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formato.h"
#include "importo.h"
#include "scaglioni.h"

namespace {

const char* const PROMPT = "Importo: ";
const char* const ETICHETTA_IMPONIBILE = "Imponibile = ";
const char* const ETICHETTA_IMPOSTA = "Imposta = ";

const char* const ERRORE_SCRITTURA = "Errore: impossibile scrivere l'output\n";

// The one line shown on standard error for each way reading can fail, in the order of Esito.
const char* const MESSAGGI_LETTURA[] = {
    nullptr, // Esito::valore is no failure
    "Errore: nessun importo\n",
    "Errore: importo non valido\n",
    "Errore: importo fuori intervallo\n",
    "Errore: impossibile leggere l'importo\n",
};
static_assert(sizeof MESSAGGI_LETTURA / sizeof MESSAGGI_LETTURA[0] ==
                  static_cast<int>(Esito::errore_lettura) + 1,
              "one message for each outcome of reading");

// Shows testo on standard error; gives the exit status of a failed run.
int fallisci(const char* testo)
{
    // Nothing is left to tell if even standard error fails.
    (void)std::fputs(testo, stderr);
    return EXIT_FAILURE;
}

// Writes n characters to standard output and flushes them; false if they did not get out.
bool scrivi(const char* testo, std::size_t n)
{
    if (std::fwrite(testo, 1, n, stdout) != n)
        return false;
    return std::fflush(stdout) == 0;
}

// Writes a result line, the label then the number; false if it did not get out.
bool scrivi_riga(const char* etichetta, float numero)
{
    char riga[DIM_NUMERO + 32];
    char* fine = std::copy_n(etichetta, std::strlen(etichetta), riga);
    fine = formatta(fine, numero, cifre_esponente());
    *fine++ = '\n';
    return scrivi(riga, static_cast<std::size_t>(fine - riga));
}

} // namespace

int main()
{
    // Every write is flushed at once, so standard output needs no buffer to be allocated.
    (void)std::setvbuf(stdout, nullptr, _IONBF, 0);

    // The prompt must be on screen before the program waits for the amount.
    if (!scrivi(PROMPT, std::strlen(PROMPT)))
        return fallisci(ERRORE_SCRITTURA);

    const Lettura letta = leggi_importo();
    if (letta.esito != Esito::valore)
        return fallisci(MESSAGGI_LETTURA[static_cast<int>(letta.esito)]);
    const float impo = letta.valore;

    const float tassa = calcola_tassa(impo);

    if (!scrivi_riga(ETICHETTA_IMPONIBILE, impo) || !scrivi_riga(ETICHETTA_IMPOSTA, tassa))
        return fallisci(ERRORE_SCRITTURA);
    return EXIT_SUCCESS;
}
