// SPDX-License-Identifier: MIT
#include "ingresso.h"

#include <cerrno>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>

namespace {

// Whether the standard handle exists: without it the runtime would not just fail a read or a
// write, it would call its invalid-parameter handler, which ends the program.
bool esiste(DWORD quale)
{
    const HANDLE h = GetStdHandle(quale);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

// Writes all of [testo, testo + n) to the runtime's descrittore, whose standard handle is
// quale, as scrivi_uscita promises.
int scrivi_tutto(DWORD quale, int descrittore, const char* testo, int n)
{
    if (!esiste(quale))
        return EBADF;
    while (n > 0) {
        // The runtime writes all it is given or fails; a count of 0 is a full device.
        const int scritti = _write(descrittore, testo, static_cast<unsigned>(n));
        if (scritti < 0)
            return errno;
        if (scritti == 0)
            return ENOSPC;
        testo += scritti;
        n -= scritti;
    }
    return 0;
}

} // namespace

int leggi_ingresso(char* memoria, int n)
{
    if (!esiste(STD_INPUT_HANDLE))
        return -EBADF;
    // In text mode, as standard input starts: CRLF arrives as a line end, and Ctrl-Z ends
    // the input.
    const int letti = _read(0, memoria, static_cast<unsigned>(n));
    return letti >= 0 ? letti : -errno;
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
