// SPDX-License-Identifier: MIT
// Standard input, output and error as the system hands them over: the only part of the
// program that asks the platform directly. A descriptor that another program left
// non-blocking is waited on, never changed: other processes share it. However the
// descriptor behaves, a wait costs no CPU to speak of.
#ifndef FLUSSI_H
#define FLUSSI_H

// Every function here that can fail gives 0, or the cause of the failure: an errno value
// (EPIPE), or, where the system's own code has no errno of the same cause, minus that code.

// One read of standard input into [memoria, memoria + n): *letti receives the number of
// characters read as soon as any have arrived, 0 at the end of the input. A blocking
// descriptor that says it is not ready has timed out, and that is a failure (EAGAIN).
int leggi_ingresso(char* memoria, int n, int* letti);

// Moves standard input back over the last n characters read, so that whoever reads it next
// finds them; does nothing where it cannot be moved (a pipe, a terminal).
void restituisci_ingresso(int n);

// Writes [testo, testo + n) to standard output, however many writes that takes; a write that
// takes nothing is a full device (ENOSPC). On Windows each line end goes out as CRLF, and to
// a console the UTF-8 text goes as the characters it stands for, whatever the code page.
int scrivi_uscita(const char* testo, int n);

// The same as scrivi_uscita, to standard error.
int scrivi_errore(const char* testo, int n);

#endif
