// SPDX-License-Identifier: MIT
#include "ingresso.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <io.h>
#include <windows.h>

int leggi_ingresso(char* memoria, int n)
{
    // Without a standard input the runtime would not just fail the read: it would call its
    // invalid-parameter handler, which ends the program.
    const HANDLE ingresso = GetStdHandle(STD_INPUT_HANDLE);
    if (ingresso == nullptr || ingresso == INVALID_HANDLE_VALUE)
        return -1;
    // In text mode, as standard input starts: CRLF arrives as a line end, and Ctrl-Z ends
    // the input.
    return _read(0, memoria, static_cast<unsigned>(n));
}

void restituisci_ingresso(int n)
{
    // In text mode the characters handed over are not the bytes read (a CRLF is one line
    // end), so no count of them says how far to move back: the input is left where it is.
    (void)n;
}
