// SPDX-License-Identifier: MIT
// Standard input, output and error as the system hands them over: the only part of the
// program that asks the platform directly. A descriptor that another program left
// non-blocking is waited on, never changed: other processes share it. However the
// descriptor behaves, a wait costs no CPU to speak of.
#ifndef FLUSSI_H
#define FLUSSI_H

#include "causa.h"

// Every function here that can fail gives the cause of the failure (causa.h), or
// NESSUNA_CAUSA when it succeeds.

// One read of standard input into [memoria, memoria + n): *letti receives the number of
// bytes read as soon as any have arrived, 0 at the end of the input. On POSIX systems a
// descriptor that says it is not ready is waited on, whatever its mode now says (another
// process may have changed it meanwhile), except a blocking socket with a receive time-out
// set on it, once that long has passed since the wait began: that time-out has expired, and
// that is a failure (EAGAIN). A wait on such a socket is never longer than what is left of
// its time-out, so that one turned blocking meanwhile times out. On Windows, Ctrl+Z
// ends the input, and a pipe whose writer has gone is the end of the input.
Causa leggi_ingresso(char* memoria, int n, int* letti);

// Moves standard input back over the last n bytes read, so that whoever reads it next finds
// them; does nothing where it cannot be moved (a pipe, a terminal, a console).
void restituisci_ingresso(int n);

// Writes [testo, testo + n) to standard output, however many writes that takes; a write that
// takes nothing is a full device (ENOSPC). A descriptor that is not ready is waited on as a
// read is, and fails only where a send time-out set on a socket has expired. At a terminal
// that the input is typed at too, text that would follow the prompt or input ended on the
// prompt's line (Ctrl-D) starts on a line of its own. On Windows each
// line end goes out as CRLF, and to a console the UTF-8 text goes as the characters it
// stands for, whatever the code page.
Causa scrivi_uscita(const char* testo, int n);

// The same as scrivi_uscita, to standard error.
Causa scrivi_errore(const char* testo, int n);

// Before the program ends: where its console window is its own and closes with it (started by
// a double-click on Windows), says so on the console and waits for Enter, so that the answer
// can be read; anywhere else, does nothing.
void trattieni_finestra();

#endif
