/* SPDX-License-Identifier: MIT */
/* The floor a run is measured against: the same two writes and one read, made with raw
 * system calls and nothing else. RIGHE, the two result lines for 20000, comes from the
 * command line, as bench/run works it out from the law. */
#include <unistd.h>

static const char prompt[] = "Importo: ";
static const char righe[] = RIGHE;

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
