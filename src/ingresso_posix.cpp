// SPDX-License-Identifier: MIT
#include "ingresso.h"

#include <cerrno>
#include <cstddef>

#include <poll.h>
#include <unistd.h>

namespace {

// Whether errore says that the descriptor was left non-blocking and is not ready yet.
bool non_pronto(int errore)
{
#if EWOULDBLOCK != EAGAIN
    if (errore == EWOULDBLOCK)
        return true;
#endif
    return errore == EAGAIN;
}

// Waits until descrittore is ready for eventi, or a signal comes: either way the caller's
// next read or write tries again. poll on one open descriptor fails only for want of memory,
// and then the caller tries again at once.
void attendi(int descrittore, short eventi)
{
    pollfd voce = {descrittore, eventi, 0};
    (void)poll(&voce, 1, -1);
}

} // namespace

int leggi_ingresso(char* memoria, int n)
{
    for (;;) {
        const ssize_t letti = read(STDIN_FILENO, memoria, static_cast<std::size_t>(n));
        if (letti >= 0)
            return static_cast<int>(letti);
        // A signal that interrupts the wait is no reason to give up, nor is a descriptor
        // left non-blocking that has nothing yet.
        if (non_pronto(errno))
            attendi(STDIN_FILENO, POLLIN);
        else if (errno != EINTR)
            return -errno;
    }
}

void restituisci_ingresso(int n)
{
    // Where lseek fails the characters are gone whatever is done, so its failure is not
    // worth telling.
    (void)lseek(STDIN_FILENO, -static_cast<off_t>(n), SEEK_CUR);
}

int scrivi_uscita(const char* testo, int n)
{
    while (n > 0) {
        const ssize_t scritti = write(STDOUT_FILENO, testo, static_cast<std::size_t>(n));
        if (scritti >= 0) {
            // A pipe or a terminal may take part of it.
            testo += scritti;
            n -= static_cast<int>(scritti);
        } else if (non_pronto(errno)) {
            attendi(STDOUT_FILENO, POLLOUT);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}
