// SPDX-License-Identifier: MIT
// Asks for an amount, and shows it with the tax owed on it by brackets.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "formato.h"
#include "importo.h"
#include "ingresso.h"
#include "scaglioni.h"

namespace {

const char PROMPT[] = "Importo: ";
const char ETICHETTA_IMPONIBILE[] = "Imponibile = ";
const char ETICHETTA_IMPOSTA[] = "Imposta = ";

const char ERRORE_SCRITTURA[] = "Errore: impossibile scrivere l'output";

// The one line shown on standard error for each way reading can fail, in the order of Esito.
const char* const MESSAGGI_LETTURA[] = {
    nullptr, // Esito::valore is no failure
    "Errore: nessun importo",
    "Errore: importo non valido",
    "Errore: importo fuori intervallo",
    "Errore: impossibile leggere l'importo",
};
static_assert(sizeof MESSAGGI_LETTURA / sizeof MESSAGGI_LETTURA[0] ==
                  static_cast<int>(Esito::errore_lettura) + 1,
              "one message for each outcome of reading");

// Why standard input or output failed, after the message, for the causes a user meets; any
// other is told by its number.
struct Motivo {
    int errore;
    const char* parole;
};
const Motivo MOTIVI[] = {
    {EISDIR, "è una directory"},
    {EBADF, "descrittore di file non valido"},
    {ENOSPC, "spazio esaurito sul dispositivo"},
#ifdef EDQUOT
    {EDQUOT, "quota del disco superata"},
#endif
    {EIO, "errore di input/output"},
    {EPIPE, "pipe interrotta"},
    {EFBIG, "file troppo grande"},
};

// The words for errore, or nullptr where it has none.
const char* motivo(int errore)
{
    const Motivo* m = std::find_if(std::begin(MOTIVI), std::end(MOTIVI),
                                 [errore](const Motivo& voce) { return voce.errore == errore; });
    return m != std::end(MOTIVI) ? m->parole : nullptr;
}

// Shows messaggio on standard error, then the reason of errore unless it is 0, as one line;
// gives the exit status of a failed run.
int fallisci(const char* messaggio, int errore = 0)
{
    char testo[160];
    char* fine = testo + std::strlen(std::strcpy(testo, messaggio));
    if (errore != 0) {
        fine = std::strcpy(fine, ": ") + 2;
        const char* parole = motivo(errore);
        if (parole != nullptr)
            fine = std::strcpy(fine, parole) + std::strlen(parole);
        else
            fine = std::to_chars(std::strcpy(fine, "errore ") + 7, testo + sizeof testo - 1, errore).ptr;
    }
    *fine++ = '\n';
    // Nothing is left to tell if even standard error fails.
    (void)std::fwrite(testo, 1, static_cast<std::size_t>(fine - testo), stderr);
    return EXIT_FAILURE;
}

// Appends a result line to fine, the label then the number; gives the new end.
char* riga(char* fine, const char* etichetta, float numero, int cifre_esp)
{
    fine = std::strcpy(fine, etichetta) + std::strlen(etichetta);
    fine = formatta(fine, numero, cifre_esp);
    *fine++ = '\n';
    return fine;
}

} // namespace

int main()
{
    // The prompt must be on screen before the program waits for the amount.
    int errore = scrivi_uscita(PROMPT, sizeof PROMPT - 1);
    if (errore != 0)
        return fallisci(ERRORE_SCRITTURA, errore);

    const Lettura letta = leggi_importo(&errore);
    if (letta.esito != Esito::valore)
        return fallisci(MESSAGGI_LETTURA[static_cast<int>(letta.esito)], errore);
    const float impo = letta.valore;

    const float tassa = calcola_tassa(impo);

    // Both lines in one write: what gets out is what it would be line by line.
    char righe[2 * (sizeof ETICHETTA_IMPONIBILE + DIM_NUMERO + 1)];
    const int cifre_esp = cifre_esponente();
    char* fine = riga(righe, ETICHETTA_IMPONIBILE, impo, cifre_esp);
    fine = riga(fine, ETICHETTA_IMPOSTA, tassa, cifre_esp);
    errore = scrivi_uscita(righe, static_cast<int>(fine - righe));
    if (errore != 0)
        return fallisci(ERRORE_SCRITTURA, errore);
    return EXIT_SUCCESS;
}
