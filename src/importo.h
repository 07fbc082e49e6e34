// SPDX-License-Identifier: MIT
// The amount, read from standard input as it arrives.
#ifndef IMPORTO_H
#define IMPORTO_H

#include "lettura.h"

// Reads a number from standard input as it arrives, answering as soon as the character that
// ends it has come; where standard input can be moved back, what follows the number is left
// unread. When standard input cannot be read, *errore receives the cause, as flussi.h
// gives it.
Lettura leggi_importo(int* errore);

#endif
