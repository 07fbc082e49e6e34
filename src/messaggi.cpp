// SPDX-License-Identifier: MIT
#include "messaggi.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>

namespace {

// In the order of Esito.
const char* const MESSAGGI_LETTURA[] = {
    nullptr, // Esito::valore is no failure
    "Errore: nessun importo",
    "Errore: importo non valido",
    "Errore: importo fuori intervallo",
    "Errore: impossibile leggere l'importo",
    "Errore: importo non valido: i decimali si scrivono con il punto (1234.56)",
    "Errore: importo non valido: il testo è in UTF-16; salvare il file con codifica UTF-8 o ANSI",
};
static_assert(sizeof MESSAGGI_LETTURA / sizeof MESSAGGI_LETTURA[0] ==
                  static_cast<int>(Esito::utf16) + 1,
              "one message for each outcome of reading");

// The causes a user meets; any other is told by its number.
struct Motivo {
    int errore;
    const char* parole;
};
const Motivo MOTIVI[] = {
    {EISDIR, "è una directory"},
    {EBADF, "descrittore di file non valido"},
    {EACCES, "permesso negato"},
    {ENOSPC, "spazio esaurito sul dispositivo"},
#ifdef EDQUOT
    {EDQUOT, "quota del disco superata"},
#endif
    {EIO, "errore di input/output"},
    {EPIPE, "pipe interrotta"},
    {EFBIG, "file troppo grande"},
    // A blocking descriptor that is not ready: the time-out set on it has expired.
    {EAGAIN, "tempo di attesa scaduto"},
#if EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, "tempo di attesa scaduto"},
#endif
};

// Copies the characters of testo to fine; gives the new end.
char* aggiungi(char* fine, const char* testo)
{
    return std::copy_n(testo, std::strlen(testo), fine);
}

} // namespace

const char ERRORE_SCRITTURA[] = "Errore: impossibile scrivere l'output";

const char* messaggio_lettura(Esito esito)
{
    return MESSAGGI_LETTURA[static_cast<int>(esito)];
}

int componi_errore(char* riga, const char* messaggio, int errore)
{
    char* fine = aggiungi(riga, messaggio);
    if (errore != 0) {
        fine = aggiungi(fine, ": ");
        const Motivo* m = std::find_if(std::begin(MOTIVI), std::end(MOTIVI),
                                       [errore](const Motivo& voce) { return voce.errore == errore; });
        char* const limite = riga + DIM_RIGA_ERRORE - 1;
        if (m != std::end(MOTIVI))
            fine = aggiungi(fine, m->parole);
        else if (errore > 0)
            fine = std::to_chars(aggiungi(fine, "errore "), limite, errore).ptr;
        else
            fine = std::to_chars(aggiungi(fine, "errore di sistema "), limite,
                                 -static_cast<long long>(errore))
                       .ptr;
    }
    *fine++ = '\n';
    return static_cast<int>(fine - riga);
}
