// SPDX-License-Identifier: MIT
// Asks for an amount, and shows it with the tax owed on it by brackets.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "flussi.h"
#include "formato.h"
#include "importo.h"
#include "messaggi.h"
#include "scaglioni.h"

namespace {

// As string_views, whose lengths the writes take without counting characters at run time.
constexpr std::string_view PROMPT = "Importo: ";
constexpr std::string_view ETICHETTA_IMPONIBILE = "Imponibile = ";
constexpr std::string_view ETICHETTA_IMPOSTA = "Imposta = ";

// Shows messaggio on standard error, with the reason of causa when it is a failure; gives the
// exit status of a failed run.
int fallisci(const char* messaggio, Causa causa = NESSUNA_CAUSA)
{
    char testo[DIM_RIGA_ERRORE];
    const int n = componi_errore(testo, messaggio, causa);
    // Nothing is left to tell if even standard error fails: the status still says it.
    (void)scrivi_errore(testo, n);
    return EXIT_FAILURE;
}

// Appends a result line to fine, the label then the number; gives the new end.
char* riga(char* fine, std::string_view etichetta, float numero, int cifre_esp)
{
    fine = std::copy(etichetta.begin(), etichetta.end(), fine);
    fine = formatta(fine, numero, cifre_esp);
    *fine++ = '\n';
    return fine;
}

// The dialogue: the prompt, the amount, then the amount and its tax, or the line that says
// why not; gives the exit status.
int dialogo()
{
    // The prompt must be on screen before the program waits for the amount.
    Causa causa = scrivi_uscita(PROMPT.data(), static_cast<int>(PROMPT.size()));
    if (fallita(causa))
        return fallisci(ERRORE_SCRITTURA, causa);

    const Lettura letta = leggi_importo(&causa);
    if (letta.esito != Esito::valore)
        return fallisci(messaggio_lettura(letta.esito), causa);
    const float impo = letta.valore;

    const float tassa = calcola_tassa(impo);

    // Both lines in one write: what gets out is what it would be line by line.
    char righe[ETICHETTA_IMPONIBILE.size() + ETICHETTA_IMPOSTA.size() +
               2 * std::size_t{DIM_NUMERO + 1}];
    const int cifre_esp = cifre_esponente();
    char* fine = riga(righe, ETICHETTA_IMPONIBILE, impo, cifre_esp);
    fine = riga(fine, ETICHETTA_IMPOSTA, tassa, cifre_esp);
    causa = scrivi_uscita(righe, static_cast<int>(fine - righe));
    if (fallita(causa))
        return fallisci(ERRORE_SCRITTURA, causa);
    return EXIT_SUCCESS;
}

} // namespace

int main()
{
    const int stato = dialogo();
    // Started by a double-click, the window would close before the answer could be read.
    trattieni_finestra();
    return stato;
}
