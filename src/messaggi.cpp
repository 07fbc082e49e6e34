// SPDX-License-Identifier: MIT
#include "messaggi.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// The errno values a user meets, in words; any other is told by its number.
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
    // A blocking socket that is not ready: the time-out set on it has expired.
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

// Appends the number n in decimal to fine, which has room for it; gives the new end.
char* aggiungi_numero(char* fine, unsigned long n)
{
    return std::to_chars(fine, fine + std::numeric_limits<unsigned long>::digits10 + 1, n).ptr;
}

// Appends the reason of the errno value e: its words, or "errore" and its number.
char* aggiungi_motivo(char* fine, unsigned long e)
{
    const Motivo* m = std::find_if(std::begin(MOTIVI), std::end(MOTIVI), [e](const Motivo& v) {
        return static_cast<unsigned long>(v.errore) == e;
    });
    if (m != std::end(MOTIVI))
        return aggiungi(fine, m->parole);
    return aggiungi_numero(aggiungi(fine, "errore "), e);
}

} // namespace

const char ERRORE_SCRITTURA[] = "Errore: impossibile scrivere l'output";

const char* messaggio_lettura(Esito esito)
{
    // No default: an outcome without its message is a warning, and the build fails on it.
    const char* messaggio = nullptr;
    switch (esito) { // GCOVR_EXCL_BR_LINE: no outcome outside the seven
    case Esito::valore:
        break;
    case Esito::nessun_importo:
        messaggio = "Errore: nessun importo";
        break;
    case Esito::non_valido:
        messaggio = "Errore: importo non valido";
        break;
    case Esito::fuori_intervallo:
        messaggio = "Errore: importo fuori intervallo";
        break;
    case Esito::errore_lettura:
        messaggio = "Errore: impossibile leggere l'importo";
        break;
    case Esito::virgola:
        messaggio = "Errore: importo non valido: i decimali si scrivono con il punto (1234.56)";
        break;
    case Esito::utf16:
        messaggio = "Errore: importo non valido: il testo è in UTF-16; salvare il file con "
                    "codifica UTF-8 o ANSI";
        break;
    }
    return messaggio;
}

int componi_errore(char* riga, const char* messaggio, Causa causa)
{
    char* fine = aggiungi(riga, messaggio);
    switch (causa.origine) { // GCOVR_EXCL_BR_LINE: no origin outside the three
    case Origine::nessuna:
        break;
    case Origine::errno_c:
        fine = aggiungi_motivo(aggiungi(fine, ": "), causa.codice);
        break;
    case Origine::sistema:
        fine = aggiungi_numero(aggiungi(fine, ": errore di sistema "), causa.codice);
        break;
    }
    *fine++ = '\n';
    return static_cast<int>(fine - riga);
}
