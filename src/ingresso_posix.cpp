// SPDX-License-Identifier: MIT
#include "ingresso.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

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

void restituisci_ingresso(int n)
{
    // Where lseek fails the characters are gone whatever is done, so its failure is not
    // worth telling.
    (void)lseek(STDIN_FILENO, -static_cast<off_t>(n), SEEK_CUR);
}
