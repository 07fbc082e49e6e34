// SPDX-License-Identifier: MIT
#include "ingresso.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

// One read of standard input into [memoria, memoria + n): the number of characters read as
// soon as any have arrived, 0 at the end of the input, -1 if standard input cannot be read.
int leggi_ingresso(char* memoria, int n)
{
    for (;;) {
        const ssize_t letti = read(STDIN_FILENO, memoria, static_cast<std::size_t>(n));
        if (letti >= 0)
            return static_cast<int>(letti);
        // A signal that interrupts the wait is no reason to give up.
        if (errno != EINTR)
            return -1;
    }
}

// Moves standard input back over the last n characters read, so that whoever reads it next
// finds them; does nothing where it cannot be moved (a pipe, a terminal).
void restituisci_ingresso(int n)
{
    // Where lseek fails the characters are gone whatever is done, so its failure is not
    // worth telling.
    (void)lseek(STDIN_FILENO, -static_cast<off_t>(n), SEEK_CUR);
}
