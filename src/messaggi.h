// SPDX-License-Identifier: MIT
// What the program says on standard error when it fails: one message for each way it can
// fail, and the reason the system gave for a failed read or write.
#ifndef MESSAGGI_H
#define MESSAGGI_H

#include "causa.h"
#include "lettura.h"

// Room for the longest line componi_errore writes, with a margin.
inline constexpr int DIM_RIGA_ERRORE = 160;

// The message when standard output cannot be written.
extern const char ERRORE_SCRITTURA[];

// The message for a reading that gave no amount; nullptr for Esito::valore, which is none.
const char* messaggio_lettura(Esito esito);

// Writes into [riga, riga + DIM_RIGA_ERRORE) the line shown for messaggio: the message, then,
// for a failure, a colon and its reason in Italian ("è una directory"); for an errno value
// without words "errore" and its number, for a system's code "errore di sistema" and the
// code; then a line end. Returns the length of the line.
int componi_errore(char* riga, const char* messaggio, Causa causa);

#endif
