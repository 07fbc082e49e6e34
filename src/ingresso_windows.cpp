// SPDX-License-Identifier: MIT
#include "ingresso.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <io.h>
#include <windows.h>

// One read of standard input into [memoria, memoria + n): the number of characters read as
// soon as any have arrived, 0 at the end of the input, -1 if standard input cannot be read.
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

// Moves standard input back over the last n characters read, so that whoever reads it next
// finds them; does nothing where it cannot be moved (a pipe, a terminal).
void restituisci_ingresso(int n)
{
    // In text mode the characters handed over are not the bytes read (a CRLF is one line
    // end), so no count of them says how far to move back: the input is left where it is.
    (void)n;
}
