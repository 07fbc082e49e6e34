// SPDX-License-Identifier: MIT
// Standard input as the system hands it over: the only part of the program that asks the
// platform directly.
#ifndef INGRESSO_H
#define INGRESSO_H

// One read of standard input into [memoria, memoria + n): the number of characters read as
// soon as any have arrived, 0 at the end of the input, -1 if standard input cannot be read.
int leggi_ingresso(char* memoria, int n);

// Moves standard input back over the last n characters read, so that whoever reads it next
// finds them; does nothing where it cannot be moved (a pipe, a terminal).
void restituisci_ingresso(int n);

#endif
