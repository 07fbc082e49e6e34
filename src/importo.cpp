// SPDX-License-Identifier: MIT
#include "importo.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "flussi.h"
#include "lettura_interna.h"

namespace {

// One read of standard input; large enough to keep system calls rare on a long amount.
constexpr int DIM_BLOCCO = 1 << 16;

// Where each read of standard input lands; the scan looks at it in place. Static, so that a
// run allocates nothing and its stack stays small.
char blocco[DIM_BLOCCO];

// The byte-order marks a file may open with. Windows' editors put UTF-8's before the text;
// UTF-16's opens a text of two bytes a character, in either order, as Windows PowerShell 5.1
// writes one.
constexpr std::string_view MARCA_UTF8 = "\xEF\xBB\xBF";
constexpr std::string_view MARCA_UTF16_LE = "\xFF\xFE";
constexpr std::string_view MARCA_UTF16_BE = "\xFE\xFF";

enum class Marca { incompleta, utf8, utf16, nessuna };

// Which mark the input opens with, from its first bytes: incompleta while they could still
// be the start of one.
Marca marca(std::string_view inizio)
{
    // Most inputs settle it at their first byte, which no mark begins with.
    const char primo = inizio[0];
    if (primo != MARCA_UTF8[0] && primo != MARCA_UTF16_LE[0] && primo != MARCA_UTF16_BE[0])
        return Marca::nessuna;
    if (inizio == MARCA_UTF8)
        return Marca::utf8;
    if (inizio == MARCA_UTF16_LE || inizio == MARCA_UTF16_BE)
        return Marca::utf16;
    const std::string_view marche[] = {MARCA_UTF8, MARCA_UTF16_LE, MARCA_UTF16_BE};
    const bool prefisso =
        std::any_of(std::begin(marche), std::end(marche),
                    [inizio](std::string_view m) { return m.substr(0, inizio.size()) == inizio; });
    return prefisso ? Marca::incompleta : Marca::nessuna;
}

// The outcome of a number whose run the character c ended. Only white space ends a number:
// "1234,56" or "12abc" read as 1234 or 12 would be taxed as an amount nobody meant.
Lettura chiusa(const Scansione& s, char c)
{
    if (spazio(c))
        return converti(s);
    if (c == ',')
        return {Esito::virgola, 0.0f};
    return {Esito::non_valido, 0.0f};
}

// Hands [inizio, fine) to the scan; true once the number has ended in it, with *letta its
// outcome, and the characters from where it ended given back to standard input, together with
// the dopo characters read after the piece.
bool prendi(Scansione& s, const char* inizio, const char* fine, std::size_t dopo, Lettura* letta)
{
    const char* fermo = scansiona(s, inizio, fine);
    if (fermo == fine)
        return false;
    restituisci_ingresso(static_cast<int>(static_cast<std::size_t>(fine - fermo) + dopo));
    *letta = chiusa(s, *fermo);
    return true;
}

} // namespace

Lettura leggi_importo(Causa* causa)
{
    // The opening bytes that may be a mark are held back until it is known whether they are;
    // when they are not, the scan takes them before the rest, as it would have. Every read
    // goes to the scan whole after them, the first as the billionth: only the scan decides
    // where the number ends.
    Scansione s = nuova_scansione();
    char tenuti[MARCA_UTF8.size()];
    std::size_t n_tenuti = 0;
    bool aperta = false; // whether what the input opens with is settled
    Lettura letta{};
    for (;;) {
        int n = 0;
        *causa = leggi_ingresso(blocco, DIM_BLOCCO, &n);
        if (fallita(*causa))
            return {Esito::errore_lettura, 0.0f};
        const char* p = blocco;
        const char* const fine = blocco + n;
        while (!aperta && p != fine) {
            tenuti[n_tenuti++] = *p++;
            // The compiler's jump for a fifth kind of mark cannot be taken.
            switch (marca(std::string_view(tenuti, n_tenuti))) { // GCOVR_EXCL_BR_LINE: four kinds
            case Marca::incompleta:
                break;
            case Marca::utf8:
                n_tenuti = 0;
                aperta = true;
                break;
            case Marca::utf16:
                restituisci_ingresso(
                    static_cast<int>(n_tenuti + static_cast<std::size_t>(fine - p)));
                return {Esito::utf16, 0.0f};
            case Marca::nessuna:
                // The byte that told is the text's own: it goes back to the block.
                --n_tenuti;
                --p;
                aperta = true;
                break;
            }
        }
        // What was held goes first, once it is known to be no mark or the input has ended.
        if (aperta || n == 0) {
            if (prendi(s, tenuti, tenuti + n_tenuti, static_cast<std::size_t>(fine - p), &letta))
                return letta;
            n_tenuti = 0;
        }
        if (n == 0)
            return converti(s);
        if (prendi(s, p, fine, 0, &letta))
            return letta;
    }
}
