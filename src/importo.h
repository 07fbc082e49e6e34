// SPDX-License-Identifier: MIT
// The amount, read from standard input as it arrives.
#ifndef IMPORTO_H
#define IMPORTO_H

#include "causa.h"
#include "lettura.h"

// Reads a number from standard input as it arrives, answering as soon as the character that
// ends it has come; where standard input can be moved back, what follows the number is left
// unread. *causa receives why standard input could not be read, NESSUNA_CAUSA when it could.
Lettura leggi_importo(Causa* causa);

#endif
