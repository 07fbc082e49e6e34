// SPDX-License-Identifier: MIT
// Standard input, output and error as the system hands them over: the only part of the
// program that asks the platform directly. A descriptor that another program left
// non-blocking is waited on, never changed: other processes share it. However the
// descriptor behaves, a wait costs no CPU to speak of.
#ifndef INGRESSO_H
#define INGRESSO_H

// One read of standard input into [memoria, memoria + n): the number of characters read as
// soon as any have arrived, 0 at the end of the input, or minus the error number (errno's)
// when standard input cannot be read. A blocking descriptor that says it is not ready has
// timed out, and that is an error (EAGAIN).
int leggi_ingresso(char* memoria, int n);

// Moves standard input back over the last n characters read, so that whoever reads it next
// finds them; does nothing where it cannot be moved (a pipe, a terminal).
void restituisci_ingresso(int n);

// Writes [testo, testo + n) to standard output, however many writes that takes: 0 once all
// of it is written, or the error number (errno's) of the write that failed; a write that
// takes nothing is a full device (ENOSPC). On Windows, in text mode: each line end goes out
// as CRLF.
int scrivi_uscita(const char* testo, int n);

// The same as scrivi_uscita, to standard error.
int scrivi_errore(const char* testo, int n);

#endif
