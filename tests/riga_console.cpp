// SPDX-License-Identifier: MIT
// Writes one line that is not ASCII through the program's own writer to standard error:
// on a console it must show as written, elsewhere go out as its UTF-8 bytes.
#include "flussi.h"

int main()
{
    const char riga[] = "Errore: è una prova\n";
    return fallita(scrivi_errore(riga, sizeof riga - 1)) ? 1 : 0;
}
