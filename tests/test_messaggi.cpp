// SPDX-License-Identifier: MIT
// The lines shown on standard error: every message, every reason with words, and a reason
// told by its number.
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "messaggi.h"

namespace {

// Builds the string from the count componi_errore returns, not up to a terminator, so the
// comparison covers exactly the bytes reported as written, final newline included.
std::string riga(const char* messaggio, Causa causa)
{
    char testo[DIM_RIGA_ERRORE];
    return std::string(testo, static_cast<std::size_t>(componi_errore(testo, messaggio, causa)));
}

TEST(Messaggi, UnoPerOgniEsito)
{
    // A successful read has no message: the result is a null pointer, not an empty string, so it
    // is compared as a pointer and not with EXPECT_STREQ.
    EXPECT_EQ(messaggio_lettura(Esito::valore), nullptr);
    EXPECT_STREQ(messaggio_lettura(Esito::nessun_importo), "Errore: nessun importo");
    EXPECT_STREQ(messaggio_lettura(Esito::non_valido), "Errore: importo non valido");
    EXPECT_STREQ(messaggio_lettura(Esito::fuori_intervallo), "Errore: importo fuori intervallo");
    EXPECT_STREQ(messaggio_lettura(Esito::errore_lettura), "Errore: impossibile leggere l'importo");
    EXPECT_STREQ(messaggio_lettura(Esito::virgola),
                 "Errore: importo non valido: i decimali si scrivono con il punto (1234.56)");
    EXPECT_STREQ(messaggio_lettura(Esito::utf16),
                 "Errore: importo non valido: il testo è in "
                 "UTF-16; salvare il file con codifica UTF-8 o ANSI");
    EXPECT_STREQ(ERRORE_SCRITTURA, "Errore: impossibile scrivere l'output");
}

TEST(Messaggi, ConIlMotivo)
{
    // EINVAL stands for the codes without words of their own, which fall back to the number;
    // 2147483647 and 4294967295 try the longest numbers that 32-bit codes can give.
    const struct {
        Causa causa;
        // What goes between the message and the newline, with its own colon and space; empty when
        // there is no cause, so the line is then the bare message.
        std::string coda;
    } casi[] = {
        {NESSUNA_CAUSA, ""},
        {da_errno(EISDIR), ": è una directory"},
        {da_errno(EBADF), ": descrittore di file non valido"},
        {da_errno(EACCES), ": permesso negato"},
        {da_errno(ENOSPC), ": spazio esaurito sul dispositivo"},
#ifdef EDQUOT
        {da_errno(EDQUOT), ": quota del disco superata"},
#endif
        {da_errno(EIO), ": errore di input/output"},
        {da_errno(EPIPE), ": pipe interrotta"},
        {da_errno(EFBIG), ": file troppo grande"},
        {da_errno(EAGAIN), ": tempo di attesa scaduto"},
        {da_errno(EINVAL), ": errore " + std::to_string(EINVAL)},
        {da_errno(2147483647), ": errore 2147483647"},
        // A system's code is told as one, even where an errno has the same number.
        {di_sistema(1), ": errore di sistema 1"},
        {di_sistema(static_cast<unsigned long>(EPIPE)),
         ": errore di sistema " + std::to_string(EPIPE)},
        {di_sistema(4294967295UL), ": errore di sistema 4294967295"},
    };
    // The prefix is spelled out again, so a changed ERRORE_SCRITTURA fails here too. For EPIPE the
    // whole line is "Errore: impossibile scrivere l'output: pipe interrotta" and a newline.
    for (const auto& c : casi)
        EXPECT_EQ(riga(ERRORE_SCRITTURA, c.causa),
                  std::string("Errore: impossibile scrivere l'output") + c.coda + "\n")
            << c.coda;
}

} // namespace
