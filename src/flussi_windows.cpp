// SPDX-License-Identifier: MIT
#include "flussi.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>

namespace {

// The system's codes that have an errno of the same cause. The C runtime folds many codes
// into EINVAL, or none into anything, and keeps the system's own in _doserrno.
struct Causa {
    unsigned long codice;
    int errore;
};
const Causa CAUSE[] = {
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_PIPE_NOT_CONNECTED, EPIPE},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_DISK_FULL, ENOSPC},
};

// The cause of a failure as flussi.h gives it, from the system's code (0 when the system
// gave none) and the runtime's errno.
int causa(unsigned long codice, int errore)
{
    if (codice == 0)
        return errore;
    const Causa* c = std::find_if(std::begin(CAUSE), std::end(CAUSE),
                                  [codice](const Causa& voce) { return voce.codice == codice; });
    if (c != std::end(CAUSE))
        return c->errore;
    return -static_cast<int>(std::min<unsigned long>(codice, INT_MAX));
}

// The standard handle quale, or nullptr when the process has none.
HANDLE maniglia(DWORD quale)
{
    const HANDLE h = GetStdHandle(quale);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

// Room for one piece of text on its way to a console: the characters of PEZZO bytes of UTF-8,
// each line end doubled into CRLF.
constexpr int PEZZO = 256;

// Writes [testo, testo + n), UTF-8, to the console h as the characters it stands for, each
// line end as CRLF: shown as written whatever the console's code page.
int scrivi_console(HANDLE h, const char* testo, int n)
{
    while (n > 0) {
        // A piece ends before a continuation byte, never inside a character.
        int k = std::min(n, PEZZO);
        while (k < n && k > 1 && (static_cast<unsigned char>(testo[k]) & 0xC0) == 0x80)
            --k;
        wchar_t largo[PEZZO];
        const int m = MultiByteToWideChar(CP_UTF8, 0, testo, k, largo, PEZZO);
        if (m == 0)
            return causa(GetLastError(), EIO);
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
                return causa(GetLastError(), EIO);
            if (scritti == 0)
                return ENOSPC;
            fatti += scritti;
        }
        testo += k;
        n -= k;
    }
    return 0;
}

// Writes all of [testo, testo + n) to the runtime's descrittore, whose standard handle is
// quale, as scrivi_uscita promises.
int scrivi_tutto(DWORD quale, int descrittore, const char* testo, int n)
{
    // Without a handle, _write would not fail: it would call the runtime's invalid-parameter
    // handler, which ends the program.
    const HANDLE h = maniglia(quale);
    if (h == nullptr)
        return EBADF;
    DWORD modo = 0;
    if (GetConsoleMode(h, &modo))
        return scrivi_console(h, testo, n);
    while (n > 0) {
        // In text mode, as the standard streams start: each line end goes out as CRLF.
        _doserrno = 0;
        const int scritti = _write(descrittore, testo, static_cast<unsigned>(n));
        if (scritti < 0)
            return causa(_doserrno, errno);
        // _write promises all or -1; a count of 0, tried again, would come back for ever.
        if (scritti == 0)
            return ENOSPC;
        testo += scritti;
        n -= scritti;
    }
    return 0;
}

} // namespace

int leggi_ingresso(char* memoria, int n, int* letti)
{
    // Without a handle, _read would not fail: it would call the runtime's invalid-parameter
    // handler, which ends the program.
    if (maniglia(STD_INPUT_HANDLE) == nullptr)
        return EBADF;
    // In text mode, as standard input starts: CRLF arrives as a line end, and Ctrl-Z ends
    // the input.
    _doserrno = 0;
    const int r = _read(0, memoria, static_cast<unsigned>(n));
    if (r < 0)
        return causa(_doserrno, errno);
    *letti = r;
    return 0;
}

void restituisci_ingresso(int n)
{
    // In text mode the characters handed over are not the bytes read (a CRLF is one line
    // end), so no count of them says how far to move back: the input is left where it is.
    (void)n;
}

int scrivi_uscita(const char* testo, int n)
{
    return scrivi_tutto(STD_OUTPUT_HANDLE, 1, testo, n);
}

int scrivi_errore(const char* testo, int n)
{
    return scrivi_tutto(STD_ERROR_HANDLE, 2, testo, n);
}
