/* SPDX-License-Identifier: MIT */
/* The floor a run is measured against: the same two writes and one read, made with raw
 * system calls and nothing else. */
#include <unistd.h>

static const char prompt[] = "Importo: ";
static const char righe[] = "Imponibile = 20000\nImposta = 1350\n";

int main(void)
{
    char buf[64];
    if (write(1, prompt, sizeof prompt - 1) < 0)
        return 1;
    if (read(0, buf, sizeof buf) < 0)
        return 1;
    if (write(1, righe, sizeof righe - 1) < 0)
        return 1;
    return 0;
}
