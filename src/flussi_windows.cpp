// SPDX-License-Identifier: MIT
// The standard streams on the system's own calls. The C runtime's text mode is not used: its
// look-ahead after a CR, its counts that include line ends never written and its stale error
// codes were made for other programs. What it did that users rely on is done here, once: a
// line end goes out as CRLF, and Ctrl+Z ends the input. Input is bytes, so CRLF arrives as
// two characters of white space, and a bare CR ends a number at once.
#include "flussi.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "regole_windows.h"

static_assert(CODICE_ACCESS_DENIED == ERROR_ACCESS_DENIED, "winerror.h");
static_assert(CODICE_INVALID_HANDLE == ERROR_INVALID_HANDLE, "winerror.h");
static_assert(CODICE_GEN_FAILURE == ERROR_GEN_FAILURE, "winerror.h");
static_assert(CODICE_HANDLE_DISK_FULL == ERROR_HANDLE_DISK_FULL, "winerror.h");
static_assert(CODICE_BROKEN_PIPE == ERROR_BROKEN_PIPE, "winerror.h");
static_assert(CODICE_DISK_FULL == ERROR_DISK_FULL, "winerror.h");
static_assert(CODICE_FILE_TOO_LARGE == ERROR_FILE_TOO_LARGE, "winerror.h");
static_assert(CODICE_NO_DATA == ERROR_NO_DATA, "winerror.h");
static_assert(CODICE_PIPE_NOT_CONNECTED == ERROR_PIPE_NOT_CONNECTED, "winerror.h");

namespace {

// The character that ends the input, at a console as in a file or a pipe.
constexpr char CTRL_Z = '\x1A';

// The most one read of a console asks for: older consoles refuse a long read for want of
// memory, and no line typed is longer.
constexpr DWORD LETTURA_CONSOLE = 4096;

// Room for one piece of text on its way out: PEZZO bytes, each line end doubled into CRLF.
constexpr int PEZZO = 256;

// What the program says on a console of its own before it closes with the program.
constexpr char AVVISO_CHIUSURA[] = "Premere Invio per chiudere la finestra.\n";

// Whether a Ctrl+Z has ended the input: every read after it gives the end.
bool finita = false;

// Whether the console's last read left the rest of its line unread, where the next read of the
// console begins.
bool resto_della_riga = false;

// The standard handle quale, or nullptr when the process has none.
HANDLE maniglia(DWORD quale)
{
    const HANDLE h = GetStdHandle(quale);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

// Whether h is a console, which takes text as characters rather than bytes.
bool console(HANDLE h)
{
    DWORD modo = 0;
    return h != nullptr && GetConsoleMode(h, &modo) != 0;
}

// Moves h back over its last n bytes when it is a file; a pipe or a console cannot be moved.
void indietro(HANDLE h, DWORD n)
{
    if (n == 0 || GetFileType(h) != FILE_TYPE_DISK)
        return;
    LARGE_INTEGER spostamento;
    spostamento.QuadPart = -static_cast<LONGLONG>(n);
    // Where it fails the bytes are gone whatever is done, so its failure is not worth telling.
    (void)SetFilePointerEx(h, spostamento, nullptr, FILE_CURRENT);
}

// Writes [testo, testo + n), UTF-8, to the console h as the characters it stands for, each
// line end as CRLF: shown as written whatever the console's code page.
Causa scrivi_console(HANDLE h, const char* testo, int n)
{
    while (n > 0) {
        // A piece ends before a continuation byte, never inside a character.
        int k = std::min(n, PEZZO);
        while (k < n && k > 1 && (static_cast<unsigned char>(testo[k]) & 0xC0) == 0x80)
            --k;
        wchar_t largo[PEZZO];
        const int m = MultiByteToWideChar(CP_UTF8, 0, testo, k, largo, PEZZO);
        if (m == 0)
            return causa_windows(GetLastError());
        wchar_t righe[2 * PEZZO];
        DWORD lunghezza = 0;
        for (int i = 0; i < m; ++i) {
            if (largo[i] == L'\n')
                righe[lunghezza++] = L'\r';
            righe[lunghezza++] = largo[i];
        }
        for (DWORD fatti = 0; fatti < lunghezza;) {
            DWORD scritti = 0;
            if (!WriteConsoleW(h, righe + fatti, lunghezza - fatti, &scritti, nullptr))
                return causa_windows(GetLastError());
            if (scritti == 0)
                return da_errno(ENOSPC);
            fatti += scritti;
        }
        testo += k;
        n -= k;
    }
    return NESSUNA_CAUSA;
}

// Writes all of [testo, testo + n) to the file or pipe h as it is, however many writes that
// takes.
Causa scrivi_byte(HANDLE h, const char* testo, DWORD n)
{
    while (n > 0) {
        DWORD scritti = 0;
        if (!WriteFile(h, testo, n, &scritti, nullptr))
            return causa_windows(GetLastError());
        // Nothing taken of a nonzero count: tried again, it would take nothing again.
        if (scritti == 0)
            return da_errno(ENOSPC);
        testo += scritti;
        n -= scritti;
    }
    return NESSUNA_CAUSA;
}

// Writes all of [testo, testo + n) to the standard handle quale, as scrivi_uscita promises.
Causa scrivi_tutto(DWORD quale, const char* testo, int n)
{
    const HANDLE h = maniglia(quale);
    if (h == nullptr)
        return da_errno(EBADF);
    if (console(h))
        return scrivi_console(h, testo, n);
    // Each piece is written whole before the next is made, so that a write cut short resumes
    // at the very byte it stopped at.
    char righe[2 * PEZZO];
    while (n > 0) {
        const int k = std::min(n, PEZZO);
        DWORD lunghezza = 0;
        for (int i = 0; i < k; ++i) {
            if (testo[i] == '\n')
                righe[lunghezza++] = '\r';
            righe[lunghezza++] = testo[i];
        }
        const Causa causa = scrivi_byte(h, righe, lunghezza);
        if (fallita(causa))
            return causa;
        testo += k;
        n -= k;
    }
    return NESSUNA_CAUSA;
}

// Reads the console h until a line ends, the input ends, or reading fails.
void leggi_fino_a_capo(HANDLE h)
{
    char riga[64];
    DWORD r = 0;
    while (ReadFile(h, riga, sizeof riga, &r, nullptr) && !riga_conclusa(riga, r)) {
    }
}

} // namespace

Causa leggi_ingresso(char* memoria, int n, int* letti)
{
    *letti = 0;
    const HANDLE h = maniglia(STD_INPUT_HANDLE);
    if (h == nullptr)
        return da_errno(EBADF);
    if (finita)
        return NESSUNA_CAUSA;
    const bool alla_console = console(h);
    const DWORD chiesti =
        alla_console ? std::min(static_cast<DWORD>(n), LETTURA_CONSOLE) : static_cast<DWORD>(n);
    DWORD r = 0;
    for (;;) {
        if (!ReadFile(h, memoria, chiesti, &r, nullptr)) {
            const DWORD codice = GetLastError();
            return ingresso_finito(codice) ? NESSUNA_CAUSA : causa_windows(codice);
        }
        // Told from the bytes the console gave: a Ctrl+Z among them does not end their line.
        resto_della_riga = alla_console && !riga_conclusa(memoria, r);
        if (r > 0)
            break;
        // Nothing read: the end, or a write of nothing, or Ctrl+C. Each read again waits for
        // the writer or the user, so none of them spins.
        const bool interrotta = alla_console && GetLastError() == ERROR_OPERATION_ABORTED;
        const bool collegata = GetFileType(h) == FILE_TYPE_PIPE &&
                               PeekNamedPipe(h, nullptr, 0, nullptr, nullptr, nullptr) != 0;
        if (fine_da_lettura_vuota(collegata, interrotta))
            return NESSUNA_CAUSA;
    }
    const void* z = std::memchr(memoria, CTRL_Z, r);
    if (z != nullptr) {
        // A file is left at the Ctrl+Z, for whoever reads it next.
        const auto prima = static_cast<DWORD>(static_cast<const char*>(z) - memoria);
        indietro(h, r - prima);
        r = prima;
        finita = true;
    }
    *letti = static_cast<int>(r);
    return NESSUNA_CAUSA;
}

void restituisci_ingresso(int n)
{
    const HANDLE h = maniglia(STD_INPUT_HANDLE);
    if (h != nullptr)
        indietro(h, static_cast<DWORD>(n));
}

Causa scrivi_uscita(const char* testo, int n)
{
    return scrivi_tutto(STD_OUTPUT_HANDLE, testo, n);
}

Causa scrivi_errore(const char* testo, int n)
{
    return scrivi_tutto(STD_ERROR_HANDLE, testo, n);
}

void trattieni_finestra()
{
    const HANDLE ingresso = maniglia(STD_INPUT_HANDLE);
    const HANDLE uscita = maniglia(STD_OUTPUT_HANDLE);
    DWORD processi[2];
    if (!trattiene_finestra(GetConsoleProcessList(processi, 2),
                            console(ingresso) && console(uscita) &&
                                console(maniglia(STD_ERROR_HANDLE))))
        return;
    // Neither the rest of the amount's line, which no flush drops, nor lines already typed or
    // pasted are the Enter asked for. Where the amount's read ended its line, a read here
    // would wait for that Enter and take it. Both are dropped before the notice shows, so
    // that any Enter pressed after it is the one asked for: the rest of a long pasted line
    // takes a while to read, and a flush after the notice would drop an Enter pressed
    // meanwhile.
    if (resto_della_riga)
        leggi_fino_a_capo(ingresso);
    (void)FlushConsoleInputBuffer(ingresso);
    if (fallita(
            scrivi_console(uscita, AVVISO_CHIUSURA, static_cast<int>(sizeof AVVISO_CHIUSURA - 1))))
        return;
    // A console read waits without costing anything.
    leggi_fino_a_capo(ingresso);
}
