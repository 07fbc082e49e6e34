// SPDX-License-Identifier: MIT
#include "flussi.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ctime>
#include <limits>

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
    bool iniziata = false;     // whether inizio is set
    timespec inizio{};         // when the first try of the transfer began
};

// Notes when the wait begins, at the first try of a transfer, so that a time-out can be told
// from a change of mode.
void inizia_tentativo(Attesa& a)
{
    if (!a.iniziata)
        (void)clock_gettime(CLOCK_MONOTONIC, &a.inizio);
    a.iniziata = true;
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

// The longest a poll waits once a socket's time-out has passed while the socket stays
// non-blocking, in milliseconds: long enough to cost nothing, short enough to see soon that
// it has been turned blocking.
constexpr long long RIPRESA_MS = 100;

// The longest time-out counted, in microseconds (over 70,000 years): one the system holds
// longer lasts as long, so that no sum or difference of times here leaves a long long.
constexpr long long TERMINE_MASSIMO_US = std::numeric_limits<long long>::max() / 4;

// The time-out set on descrittore for the transfer that eventi waits for (SO_RCVTIMEO for
// reading, SO_SNDTIMEO for writing), in microseconds; 0 when there is none.
long long termine_di(int descrittore, short eventi)
{
    timeval impostato = {};
    socklen_t dimensione = sizeof impostato;
    const int opzione = eventi == POLLIN ? SO_RCVTIMEO : SO_SNDTIMEO;
    // Anything but a socket fails here (ENOTSOCK), and has no time-out.
    if (getsockopt(descrittore, SOL_SOCKET, opzione, &impostato, &dimensione) != 0)
        return 0;
    // Linux holds time-outs of up to some 10^16 seconds, which in microseconds overflow.
    if (impostato.tv_sec >= TERMINE_MASSIMO_US / 1'000'000)
        return TERMINE_MASSIMO_US;
    return impostato.tv_sec * 1'000'000LL + impostato.tv_usec;
}

// Microseconds since inizio.
long long trascorsi_da(const timespec& inizio)
{
    timespec ora{};
    (void)clock_gettime(CLOCK_MONOTONIC, &ora);
    return (ora.tv_sec - inizio.tv_sec) * 1'000'000LL + (ora.tv_nsec - inizio.tv_nsec) / 1000;
}

// How long the next poll may wait, in milliseconds, on a descriptor whose time-out is termine
// (0: none) when trascorsi have passed since the wait began: for ever without a time-out;
// what is left of it, so that the try that follows can time out even if the descriptor never
// moves; once it has passed, RIPRESA_MS, or the time-out itself when longer.
int durata_poll(long long termine, long long trascorsi)
{
    if (termine == 0)
        return -1;
    const long long resta = termine - trascorsi;
    const long long ms =
        resta > 0 ? (resta + 999) / 1000 : std::max(RIPRESA_MS, (termine + 999) / 1000);
    return static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

// After a try on descrittore that failed with errore: 0 once the next try may come, or the
// error that ends the transfer.
int dopo_errore(Attesa& a, int descrittore, short eventi, int errore)
{
    // A signal is no reason to give up, nor is a descriptor that is not ready: it has
    // something to wait for, blocking or not, since another process may turn O_NONBLOCK off
    // between the try and the look at the flags, or on again during the try. Only a blocking
    // socket with a time-out set on it says "not ready" when that time-out has expired: it
    // has, once that long has passed since the wait began. The kernel gives each try of such a
    // socket a whole time-out of its own, and a signal, a stop and continue among them, cuts
    // it short with EINTR: so an interrupted try looks at the clock too, or signals coming
    // often enough would keep the wait going for ever.
    const bool interrotto = errore == EINTR;
    if (!interrotto && !non_pronto(errore))
        return errore;
    const long long termine = termine_di(descrittore, eventi);
    const long long trascorsi = termine == 0 ? 0 : trascorsi_da(a.inizio);
    // Only the kernel's own "not ready" may come a clock tick early.
    const long long anticipo = interrotto ? 0 : ANTICIPO_MASSIMO_US;
    if (termine != 0 && trascorsi + anticipo >= termine && !non_bloccante(descrittore))
        return EAGAIN;
    if (interrotto)
        return 0;
    // poll may say ready while the next try still finds nothing (a socket shut down, an
    // error queue, another reader quicker): believed at once every time, it would spin.
    if (a.pronto)
        pausa(a);
    // A socket with a time-out is tried again when what is left of it has passed, whether or
    // not it moves: it may have been turned blocking meanwhile, and then the try times out.
    pollfd voce = {descrittore, eventi, 0};
    const int esito = poll(&voce, 1, durata_poll(termine, trascorsi));
    a.pronto = esito > 0;
    // poll itself may fail, on a count above RLIMIT_NOFILE or for want of memory, and go on
    // failing: tried again at once, it would spin too.
    if (esito < 0 && errno != EINTR)
        pausa(a);
    return 0;
}

// Whether descrittore (0, 1 or 2) is a terminal, asked once.
bool terminale(int descrittore)
{
    static signed char risposta[3] = {-1, -1, -1};
    if (risposta[descrittore] < 0)
        risposta[descrittore] = isatty(descrittore) == 1 ? 1 : 0;
    return risposta[descrittore] == 1;
}

// Whether the terminal's current line holds something: the prompt, or input that ended
// without its line end (Ctrl-D typed on the line), which the terminal echoed.
bool riga_aperta = false;

// Notes what [testo, testo + n), just moved to or from descrittore, leaves on the terminal's
// line; text that goes elsewhere leaves it as it was.
void nota_riga(int descrittore, const char* testo, ssize_t n)
{
    if (n > 0 && terminale(descrittore))
        riga_aperta = testo[n - 1] != '\n';
}

// Writes all of [testo, testo + n) to descrittore, as scrivi_uscita promises.
Causa scrivi_tutto(int descrittore, const char* testo, int n)
{
    Attesa attesa;
    while (n > 0) {
        inizia_tentativo(attesa);
        const ssize_t scritti = write(descrittore, testo, static_cast<std::size_t>(n));
        if (scritti > 0) {
            nota_riga(descrittore, testo, scritti);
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

// What is written to the terminal the input was typed at starts on a line of its own, not
// after the prompt and what was typed on it; redirected input or output is left byte for byte.
// A terminal that refuses the line end refuses the text after it the same way (it has hung
// up), and that is the failure told.
Causa scrivi(int descrittore, const char* testo, int n)
{
    if (riga_aperta && terminale(STDIN_FILENO) && terminale(descrittore))
        (void)scrivi_tutto(descrittore, "\n", 1);
    return scrivi_tutto(descrittore, testo, n);
}

} // namespace

Causa leggi_ingresso(char* memoria, int n, int* letti)
{
    Attesa attesa;
    for (;;) {
        inizia_tentativo(attesa);
        const ssize_t r = read(STDIN_FILENO, memoria, static_cast<std::size_t>(n));
        if (r >= 0) {
            nota_riga(STDIN_FILENO, memoria, r);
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
    return scrivi(STDOUT_FILENO, testo, n);
}

Causa scrivi_errore(const char* testo, int n)
{
    return scrivi(STDERR_FILENO, testo, n);
}

void trattieni_finestra()
{
    // A terminal outlives the programs run in it: nothing is held open for them.
}
