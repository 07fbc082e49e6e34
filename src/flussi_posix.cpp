// SPDX-License-Identifier: MIT
#include "flussi.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// The first pause between two tries that found nothing, and the longest, in milliseconds.
constexpr long PAUSA_MINIMA = 1;
constexpr long PAUSA_MASSIMA = 100;

// Where a wait on one descriptor stands between two tries.
struct Attesa {
    long pausa = PAUSA_MINIMA; // the next pause
    bool pronto = false;       // the last poll said ready
    timespec inizio{};         // when the last try began
};

// Notes when a try begins, so that a time-out can be told from a change of mode.
void inizia_tentativo(Attesa& a)
{
    (void)clock_gettime(CLOCK_MONOTONIC, &a.inizio);
}

// Sleeps for the next pause, a signal may cut it short, and doubles the one after it up to
// PAUSA_MASSIMA.
void pausa(Attesa& a)
{
    const timespec durata = {0, a.pausa * 1'000'000L};
    (void)nanosleep(&durata, nullptr);
    a.pausa = std::min(2 * a.pausa, PAUSA_MASSIMA);
}

// Whether errore says that the descriptor has nothing to give or take yet.
bool non_pronto(int errore)
{
#if EWOULDBLOCK != EAGAIN
    if (errore == EWOULDBLOCK)
        return true;
#endif
    return errore == EAGAIN;
}

// Whether the descriptor is non-blocking now. Flags that cannot be read count as
// non-blocking: a wait costs nothing, giving up would cost the run.
bool non_bloccante(int descrittore)
{
    const int flag = fcntl(descrittore, F_GETFL);
    return flag == -1 || (flag & O_NONBLOCK) != 0;
}

// How much sooner than it says a socket's time-out may run out: the kernel counts it in clock
// ticks, of up to 10 ms, and the tick a wait begins in may be nearly over.
constexpr long long ANTICIPO_MASSIMO_US = 20'000;

// Whether descrittore is a socket with a time-out set for the transfer that eventi waits for
// (SO_RCVTIMEO for reading, SO_SNDTIMEO for writing) that has run out since the try began at
// inizio: a time-out cannot expire much sooner, while a change of mode is told at once.
bool tempo_scaduto(int descrittore, short eventi, const timespec& inizio)
{
    timeval limite = {};
    socklen_t dimensione = sizeof limite;
    const int opzione = eventi == POLLIN ? SO_RCVTIMEO : SO_SNDTIMEO;
    // Anything but a socket fails here (ENOTSOCK), and has no time-out.
    if (getsockopt(descrittore, SOL_SOCKET, opzione, &limite, &dimensione) != 0)
        return false;
    if (limite.tv_sec == 0 && limite.tv_usec == 0)
        return false;
    timespec ora{};
    (void)clock_gettime(CLOCK_MONOTONIC, &ora);
    const long long trascorsi =
        (ora.tv_sec - inizio.tv_sec) * 1'000'000LL + (ora.tv_nsec - inizio.tv_nsec) / 1000;
    return trascorsi + ANTICIPO_MASSIMO_US >= limite.tv_sec * 1'000'000LL + limite.tv_usec;
}

// After a try on descrittore that failed with errore: 0 once the next try may come, or the
// error that ends the transfer.
int dopo_errore(Attesa& a, int descrittore, short eventi, int errore)
{
    // A signal is no reason to give up. A descriptor that is not ready has something to wait
    // for, blocking or not: another process may turn O_NONBLOCK off between the try and the
    // look at the flags, or on again during the try. Only a blocking socket with a time-out
    // set on it says "not ready" when that time-out has expired, and then the try lasted
    // that long.
    if (errore == EINTR)
        return 0;
    if (!non_pronto(errore))
        return errore;
    if (!non_bloccante(descrittore) && tempo_scaduto(descrittore, eventi, a.inizio))
        return errore;
    // poll may say ready while the next try still finds nothing (a socket shut down, an
    // error queue, another reader quicker): believed at once every time, it would spin.
    if (a.pronto)
        pausa(a);
    pollfd voce = {descrittore, eventi, 0};
    const int esito = poll(&voce, 1, -1);
    a.pronto = esito > 0;
    // poll itself may fail, on a count above RLIMIT_NOFILE or for want of memory, and go on
    // failing: tried again at once, it would spin too.
    if (esito < 0 && errno != EINTR)
        pausa(a);
    return 0;
}

// Writes all of [testo, testo + n) to descrittore, as scrivi_uscita promises.
Causa scrivi_tutto(int descrittore, const char* testo, int n)
{
    Attesa attesa;
    while (n > 0) {
        inizia_tentativo(attesa);
        const ssize_t scritti = write(descrittore, testo, static_cast<std::size_t>(n));
        if (scritti > 0) {
            // A pipe or a terminal may take part of it; what moves data ends a wait.
            testo += scritti;
            n -= static_cast<int>(scritti);
            attesa = Attesa();
        } else if (scritti == 0) {
            // Nothing taken of a nonzero count: tried again, it would take nothing again.
            return da_errno(ENOSPC);
        } else {
            const int errore = dopo_errore(attesa, descrittore, POLLOUT, errno);
            if (errore != 0)
                return da_errno(errore);
        }
    }
    return NESSUNA_CAUSA;
}

} // namespace

Causa leggi_ingresso(char* memoria, int n, int* letti)
{
    Attesa attesa;
    for (;;) {
        inizia_tentativo(attesa);
        const ssize_t r = read(STDIN_FILENO, memoria, static_cast<std::size_t>(n));
        if (r >= 0) {
            *letti = static_cast<int>(r);
            return NESSUNA_CAUSA;
        }
        const int errore = dopo_errore(attesa, STDIN_FILENO, POLLIN, errno);
        if (errore != 0)
            return da_errno(errore);
    }
}

void restituisci_ingresso(int n)
{
    // Where lseek fails the characters are gone whatever is done, so its failure is not
    // worth telling.
    (void)lseek(STDIN_FILENO, -static_cast<off_t>(n), SEEK_CUR);
}

Causa scrivi_uscita(const char* testo, int n)
{
    return scrivi_tutto(STDOUT_FILENO, testo, n);
}

Causa scrivi_errore(const char* testo, int n)
{
    return scrivi_tutto(STDERR_FILENO, testo, n);
}

void trattieni_finestra()
{
    // A terminal outlives the programs run in it: nothing is held open for them.
}
