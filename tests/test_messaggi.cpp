// SPDX-License-Identifier: MIT
// The lines shown on standard error: every message, every reason with words, and a reason
// told by its number.
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "messaggi.h"

namespace {

std::string riga(const char* messaggio, int errore)
{
    char testo[DIM_RIGA_ERRORE];
    return std::string(testo, static_cast<std::size_t>(componi_errore(testo, messaggio, errore)));
}

TEST(Messaggi, UnoPerOgniEsito)
{
    EXPECT_STREQ(messaggio_lettura(Esito::nessun_importo), "Errore: nessun importo");
    EXPECT_STREQ(messaggio_lettura(Esito::non_valido), "Errore: importo non valido");
    EXPECT_STREQ(messaggio_lettura(Esito::fuori_intervallo), "Errore: importo fuori intervallo");
    EXPECT_STREQ(messaggio_lettura(Esito::errore_lettura), "Errore: impossibile leggere l'importo");
    EXPECT_STREQ(messaggio_lettura(Esito::virgola),
                 "Errore: importo non valido: i decimali si scrivono con il punto (1234.56)");
    EXPECT_STREQ(messaggio_lettura(Esito::utf16), "Errore: importo non valido: il testo è in "
                                                  "UTF-16; salvare il file con codifica UTF-8 o ANSI");
    EXPECT_STREQ(ERRORE_SCRITTURA, "Errore: impossibile scrivere l'output");
}

TEST(Messaggi, ConIlMotivo)
{
    const struct {
        int errore;
        std::string coda;
    } casi[] = {
        {0, ""},
        {EISDIR, ": è una directory"},
        {EBADF, ": descrittore di file non valido"},
        {EACCES, ": permesso negato"},
        {ENOSPC, ": spazio esaurito sul dispositivo"},
#ifdef EDQUOT
        {EDQUOT, ": quota del disco superata"},
#endif
        {EIO, ": errore di input/output"},
        {EPIPE, ": pipe interrotta"},
        {EFBIG, ": file troppo grande"},
        {EAGAIN, ": tempo di attesa scaduto"},
        {EINVAL, ": errore " + std::to_string(EINVAL)},
        {2147483647, ": errore 2147483647"},
        {-1, ": errore di sistema 1"},
        {-2147483647 - 1, ": errore di sistema 2147483648"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(riga(ERRORE_SCRITTURA, c.errore),
                  std::string("Errore: impossibile scrivere l'output") + c.coda + "\n")
            << c.errore;
}

} // namespace
