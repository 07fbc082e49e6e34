// SPDX-License-Identifier: MIT
// The POSIX reader and writer on real descriptors: for each test, standard input or standard
// output is one end of a pipe whose other end a child process writes or drains, sending
// signals while the program waits. A child process rather than a thread: qemu-i386 loses track
// of which thread is which once a signal has been handled in a threaded program. What no pipe
// does on demand (a poll that fails, a "ready" that brings nothing, a write that takes
// nothing) comes from the system's calls wrapped at link time.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "causa_uguale.h"
#include "flussi.h"
#include "importo.h"

// test_unita is linked with --wrap=read, --wrap=write, --wrap=poll and --wrap=fcntl: every
// call of these, the program's and the tests', comes to the __wrap_ function below, which
// passes it on to the system (__real_) unless a test has asked for something else.
extern "C" {
ssize_t __real_read(int descrittore, void* memoria, std::size_t n);
ssize_t __real_write(int descrittore, const void* testo, std::size_t n);
int __real_poll(pollfd* voci, nfds_t n, int attesa);
int __real_fcntl(int descrittore, int comando, ...);
}

namespace {

using Orologio = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A call that fails with errore until fino, counting how often it is made meanwhile.
struct Guasto {
    int errore = 0;
    Orologio::time_point fino{};
    int chiamate = 0;
};

Guasto guasto_read;
Guasto guasto_poll;
// The most a read may bring, when a test sets it: what a pipe fed slowly brings.
std::size_t massimo_read = 0;
// How many of the next writes take nothing.
int scritture_nulle = 0;
// Whether F_GETFL says blocking whatever the descriptor is, as it does when another process
// turns O_NONBLOCK off between the program's try and its look at the flags.
bool flag_bloccanti = false;
// Whether F_GETFL fails, as it might on a descriptor the system will not describe.
bool flag_illeggibili = false;
// The polls made, and the longest time-out any of them was given (-1: for ever).
int poll_fatti = 0;
int poll_attesa_massima = 0;

// Whether the call that g stands for fails now; if so, errno says why.
bool scatta(Guasto& g)
{
    if (g.errore == 0 || Orologio::now() >= g.fino)
        return false;
    ++g.chiamate;
    errno = g.errore;
    return true;
}

} // namespace

extern "C" ssize_t __wrap_read(int descrittore, void* memoria, std::size_t n)
{
    if (scatta(guasto_read))
        return -1;
    return __real_read(descrittore, memoria, massimo_read > 0 ? std::min(n, massimo_read) : n);
}

extern "C" ssize_t __wrap_write(int descrittore, const void* testo, std::size_t n)
{
    if (scritture_nulle > 0) {
        --scritture_nulle;
        return 0;
    }
    return __real_write(descrittore, testo, n);
}

extern "C" int __wrap_poll(pollfd* voci, nfds_t n, int attesa)
{
    ++poll_fatti;
    if (attesa < 0 || (poll_attesa_massima >= 0 && attesa > poll_attesa_massima))
        poll_attesa_massima = attesa;
    return scatta(guasto_poll) ? -1 : __real_poll(voci, n, attesa);
}

extern "C" int __wrap_fcntl(int descrittore, int comando, ...)
{
    // The C library takes the third argument as a pointer whatever the command, and passes
    // it on as one; so does this.
    std::va_list argomenti;
    va_start(argomenti, comando);
    void* argomento = va_arg(argomenti, void*);
    va_end(argomenti);
    if (comando == F_GETFL && flag_illeggibili) {
        errno = EBADF;
        return -1;
    }
    const int r = __real_fcntl(descrittore, comando, argomento);
    if (comando == F_GETFL && r != -1 && flag_bloccanti)
        return r & ~O_NONBLOCK;
    return r;
}

namespace {

// For the life of the object, the descriptor quale (standard input or output) is one end of
// a pipe; altro is the other end.
class Tubo {
public:
    explicit Tubo(int quale) : quale_(quale)
    {
        std::fflush(stdout);
        int estremi[2];
        if (pipe(estremi) != 0)
            ADD_FAILURE() << "pipe";
        const int mio = quale == STDIN_FILENO ? estremi[0] : estremi[1];
        altro = quale == STDIN_FILENO ? estremi[1] : estremi[0];
        dup2(mio, quale);
        close(mio);
    }
    ~Tubo()
    {
        close(altro);
        dup2(salvato_, quale_);
        close(salvato_);
    }
    Tubo(const Tubo&) = delete;
    Tubo& operator=(const Tubo&) = delete;

    int altro = -1;

private:
    int quale_;
    int salvato_ = dup(quale_);
};

void non_bloccante(int descrittore, bool si)
{
    const int flag = fcntl(descrittore, F_GETFL);
    fcntl(descrittore, F_SETFL, si ? flag | O_NONBLOCK : flag & ~O_NONBLOCK);
}

bool e_non_bloccante(int descrittore)
{
    return (fcntl(descrittore, F_GETFL) & O_NONBLOCK) != 0;
}

// Fills a pipe through its write end until it takes no more; gives how much it took.
long riempi(int scrittura)
{
    const bool era = e_non_bloccante(scrittura);
    non_bloccante(scrittura, true);
    const std::string blocco(4096, 'x');
    long dentro = 0;
    for (std::size_t n = blocco.size(); n > 0; n /= 2) {
        for (;;) {
            const ssize_t scritti = write(scrittura, blocco.data(), n);
            if (scritti <= 0)
                break;
            dentro += scritti;
        }
    }
    non_bloccante(scrittura, era);
    return dentro;
}

volatile std::sig_atomic_t segnali = 0;

void conta(int)
{
    segnali = segnali + 1;
}

// While the object lives, SIGUSR1 is counted by a handler that does not restart what it
// interrupts: a read, a write or a poll in progress fails with EINTR.
class SegnaliContati {
public:
    SegnaliContati()
    {
        struct sigaction azione = {};
        azione.sa_handler = conta;
        sigemptyset(&azione.sa_mask);
        azione.sa_flags = 0;
        sigaction(SIGUSR1, &azione, &prima_);
        segnali = 0;
    }
    ~SegnaliContati() { sigaction(SIGUSR1, &prima_, nullptr); }
    SegnaliContati(const SegnaliContati&) = delete;
    SegnaliContati& operator=(const SegnaliContati&) = delete;

private:
    struct sigaction prima_ = {};
};

constexpr int SEGNALI = 5;

// In a child: sends SEGNALI signals to the parent, 40 ms apart, while it waits.
void disturba()
{
    for (int i = 0; i < SEGNALI; ++i) {
        usleep(40000);
        kill(getppid(), SIGUSR1);
    }
    usleep(40000);
}

// The child's exit status once it has ended.
int attendi_figlio(pid_t figlio)
{
    int stato = -1;
    waitpid(figlio, &stato, 0);
    return stato;
}

// A read interrupted by signals goes on reading, on a blocking descriptor and on one left
// non-blocking, which is waited on and left non-blocking.
TEST(LeggiIngresso, AttendeSenzaArrendersiAiSegnali)
{
    for (const bool nb : {false, true}) {
        Tubo ingresso(STDIN_FILENO);
        non_bloccante(STDIN_FILENO, nb);
        SegnaliContati contati;
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            disturba();
            _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
        }
        char memoria[16];
        int letti = 0;
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria, &letti), NESSUNA_CAUSA);
        EXPECT_EQ(attendi_figlio(figlio), 0);
        EXPECT_EQ(segnali, SEGNALI) << (nb ? "non-blocking" : "blocking");
        ASSERT_EQ(letti, 5) << (nb ? "non-blocking" : "blocking");
        EXPECT_EQ(std::string(memoria, 5), "20000");
        EXPECT_EQ(e_non_bloccante(STDIN_FILENO), nb);
    }
}

// A wait in which every try finds nothing, whatever poll says or fails to say, tries again
// after growing pauses (1 ms, 2 ms, 4 ms, ...): a dozen tries or so, not as many as the
// processor can make. First the data already there, read saying "not ready" for 300 ms while
// poll says "ready"; then an empty pipe and poll failing (as it does on a count above
// RLIMIT_NOFILE, or for want of memory) while a child writes the data 100 ms later.
TEST(LeggiIngresso, NonGiraSeIlSistemaDelude)
{
    for (Guasto* g : {&guasto_read, &guasto_poll}) {
        const bool in_read = g == &guasto_read;
        Tubo ingresso(STDIN_FILENO);
        non_bloccante(STDIN_FILENO, true);
        pid_t figlio = -1;
        if (in_read) {
            ASSERT_EQ(write(ingresso.altro, "20000", 5), 5);
        } else {
            figlio = fork();
            ASSERT_GE(figlio, 0);
            if (figlio == 0) {
                usleep(100000);
                _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
            }
        }
        *g = {in_read ? EAGAIN : EINVAL, Orologio::now() + 300ms, 0};
        char memoria[16];
        int letti = 0;
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria, &letti), NESSUNA_CAUSA);
        const int tentativi = g->chiamate;
        *g = {};
        if (figlio > 0) {
            EXPECT_EQ(attendi_figlio(figlio), 0);
        }
        const char* quale = in_read ? "read not ready after a ready poll" : "poll failing";
        ASSERT_EQ(letti, 5) << quale;
        EXPECT_EQ(std::string(memoria, 5), "20000") << quale;
        EXPECT_LT(tentativi, 30) << quale;
    }
}

TEST(LeggiIngresso, FineEdErrore)
{
    char memoria[16];
    {
        Tubo ingresso(STDIN_FILENO);
        close(ingresso.altro);
        ingresso.altro = -1;
        int letti = -1;
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria, &letti), NESSUNA_CAUSA);
        EXPECT_EQ(letti, 0);
    }
    {
        Tubo ingresso(STDIN_FILENO);
        close(STDIN_FILENO);
        int letti = 0;
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria, &letti), da_errno(EBADF));
    }
}

// A pipe has no time-out: one left non-blocking whose flags another process turns to blocking
// between the program's try and its look at them is still waited on, for reading (the amount
// comes 100 ms later) and for writing (the pipe, full, is drained 100 ms later).
TEST(Flussi, IlModoCambiatoNonEUnTempoScaduto)
{
    {
        Tubo ingresso(STDIN_FILENO);
        non_bloccante(STDIN_FILENO, true);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            usleep(100000);
            _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
        }
        flag_bloccanti = true;
        char memoria[16];
        int letti = 0;
        const Causa errore = leggi_ingresso(memoria, sizeof memoria, &letti);
        flag_bloccanti = false;
        EXPECT_EQ(attendi_figlio(figlio), 0);
        EXPECT_EQ(errore, NESSUNA_CAUSA) << "reading";
        EXPECT_EQ(std::string(memoria, static_cast<std::size_t>(letti)), "20000");
    }
    {
        Tubo uscita(STDOUT_FILENO);
        non_bloccante(STDOUT_FILENO, true);
        const long pieno = riempi(STDOUT_FILENO);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            close(STDOUT_FILENO);
            usleep(100000);
            std::string letto;
            char memoria[8192];
            for (ssize_t n; (n = read(uscita.altro, memoria, sizeof memoria)) > 0;)
                letto.append(memoria, static_cast<std::size_t>(n));
            _exit(letto.size() == static_cast<std::size_t>(pieno) + 6 &&
                          letto.compare(letto.size() - 6, 6, "20000\n") == 0
                      ? 0
                      : 1);
        }
        flag_bloccanti = true;
        const Causa errore = scrivi_uscita("20000\n", 6);
        flag_bloccanti = false;
        close(STDOUT_FILENO);
        EXPECT_EQ(errore, NESSUNA_CAUSA) << "writing";
        EXPECT_EQ(attendi_figlio(figlio), 0);
    }
}

// For the time being, standard input or output is this end of a blocking pair of sockets.
class Presa {
public:
    explicit Presa(int quale) : quale_(quale)
    {
        std::fflush(stdout);
        int estremi[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, estremi) != 0)
            ADD_FAILURE() << "socketpair";
        dup2(estremi[0], quale);
        close(estremi[0]);
        altro = estremi[1];
    }
    ~Presa()
    {
        close(altro);
        dup2(salvato_, quale_);
        close(salvato_);
    }
    Presa(const Presa&) = delete;
    Presa& operator=(const Presa&) = delete;

    // Sets the time-out of one direction (SO_RCVTIMEO or SO_SNDTIMEO) on this end.
    void termine(int opzione, long microsecondi, long secondi = 0) const
    {
        const timeval t = {secondi, microsecondi};
        setsockopt(quale_, SOL_SOCKET, opzione, &t, sizeof t);
    }

    int altro = -1;

private:
    int quale_;
    int salvato_ = dup(quale_);
};

// A blocking socket says "not ready" when the time-out set on it for that direction has
// expired: that is the failure, at once, for reading and for writing. Should the program wait
// instead, a child sends or drains after a second, and the transfer succeeds: the test
// fails rather than hangs. Once the transfer has failed, the child is not waited for.
TEST(Flussi, TempoScadutoSuUnaPresa)
{
    {
        Presa ingresso(STDIN_FILENO);
        ingresso.termine(SO_RCVTIMEO, 50000);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            usleep(1000000);
            _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
        }
        char memoria[16];
        int letti = 0;
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria, &letti), da_errno(EAGAIN));
        kill(figlio, SIGKILL);
        attendi_figlio(figlio);
    }
    {
        Presa uscita(STDOUT_FILENO);
        uscita.termine(SO_SNDTIMEO, 50000);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            close(STDOUT_FILENO);
            usleep(1000000);
            char memoria[8192];
            while (read(uscita.altro, memoria, sizeof memoria) > 0) {
            }
            _exit(0);
        }
        const std::string molto(1 << 20, 'x');
        const Causa errore = scrivi_uscita(molto.data(), static_cast<int>(molto.size()));
        close(STDOUT_FILENO);
        EXPECT_EQ(errore, da_errno(EAGAIN));
        kill(figlio, SIGKILL);
        attendi_figlio(figlio);
    }
}

// A blocking socket that says "not ready" with no time-out for that direction (none at all,
// or only one for the other direction) is waited on, and the wait does not spin: read fails
// with EAGAIN for 300 ms, poll says ready all along, and the data is there at once.
TEST(Flussi, SenzaTempoLimiteSiAttende)
{
    for (const int altra : {0, SO_SNDTIMEO}) {
        Presa ingresso(STDIN_FILENO);
        if (altra != 0)
            ingresso.termine(altra, 50000);
        ASSERT_EQ(write(ingresso.altro, "20000", 5), 5);
        guasto_read = {EAGAIN, Orologio::now() + 300ms, 0};
        char memoria[16];
        int letti = 0;
        const Causa errore = leggi_ingresso(memoria, sizeof memoria, &letti);
        const int tentativi = guasto_read.chiamate;
        guasto_read = {};
        EXPECT_EQ(errore, NESSUNA_CAUSA) << altra;
        EXPECT_EQ(std::string(memoria, static_cast<std::size_t>(std::max(letti, 0))), "20000");
        EXPECT_LT(tentativi, 30) << altra;
    }
}

// A blocking socket with a time-out of 1 s that says "not ready" at once has not timed out:
// another process turned it blocking during the try, or read it empty. It is waited on, as is,
// past a time-out of 10 ms, a socket whose flags cannot be read, which may be non-blocking:
// read says "not ready" for 100 ms, the data there all along. The same with a non-blocking
// socket whose flags read blocking, as another process turns them, the data coming 100 ms
// later: its wait is bounded by the second of its time-out.
TEST(Flussi, UnTempoLimiteNonScadutoSiAttende)
{
    for (const bool illeggibili : {false, true}) {
        Presa ingresso(STDIN_FILENO);
        ingresso.termine(SO_RCVTIMEO, illeggibili ? 10000 : 0, illeggibili ? 0 : 1);
        ASSERT_EQ(write(ingresso.altro, "20000", 5), 5);
        guasto_read = {EAGAIN, Orologio::now() + 100ms, 0};
        flag_illeggibili = illeggibili;
        char memoria[16];
        int letti = 0;
        const Causa errore = leggi_ingresso(memoria, sizeof memoria, &letti);
        flag_illeggibili = false;
        guasto_read = {};
        EXPECT_EQ(errore, NESSUNA_CAUSA) << illeggibili;
    }
    Presa ingresso(STDIN_FILENO);
    ingresso.termine(SO_RCVTIMEO, 0, 1);
    non_bloccante(STDIN_FILENO, true);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        usleep(100000);
        _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
    }
    flag_bloccanti = true;
    poll_attesa_massima = 0;
    char memoria[16];
    int letti = 0;
    const Causa errore = leggi_ingresso(memoria, sizeof memoria, &letti);
    flag_bloccanti = false;
    EXPECT_EQ(attendi_figlio(figlio), 0);
    EXPECT_EQ(errore, NESSUNA_CAUSA) << "non-blocking socket turned blocking";
    EXPECT_EQ(std::string(memoria, static_cast<std::size_t>(std::max(letti, 0))), "20000");
    EXPECT_GE(poll_attesa_massima, 0) << "a poll waited for ever";
    EXPECT_LE(poll_attesa_massima, 1000);
}

// A socket with a time-out of 0.3 s that another process keeps turning blocking and back:
// the try finds it non-blocking and says "not ready" at once, the look at the flags finds it
// blocking. No poll may wait longer than the time-out, however still the socket stays, and
// the transfer fails once the time-out has passed since the wait began, for reading and for
// writing. Should the program wait for the socket to move instead, a child sends or drains
// after 3 s, and the transfer succeeds: the test fails rather than hangs.
TEST(Flussi, IlTempoLimiteValeAncheDopoUnAttesa)
{
    for (const int quale : {STDIN_FILENO, STDOUT_FILENO}) {
        const bool lettura = quale == STDIN_FILENO;
        Presa presa(quale);
        presa.termine(lettura ? SO_RCVTIMEO : SO_SNDTIMEO, 300000);
        non_bloccante(quale, true);
        const std::string molto(1 << 20, 'x');
        if (!lettura) {
            // Full, so that the first write takes nothing.
            while (write(quale, molto.data(), molto.size()) > 0) {
            }
        }
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            close(quale);
            usleep(3000000);
            if (lettura)
                _exit(write(presa.altro, "20000", 5) == 5 ? 0 : 1);
            char memoria[8192];
            while (read(presa.altro, memoria, sizeof memoria) > 0) {
            }
            _exit(0);
        }
        poll_fatti = 0;
        poll_attesa_massima = 0;
        flag_bloccanti = true;
        const auto inizio = Orologio::now();
        char memoria[16];
        int letti = 0;
        const Causa errore = lettura ? leggi_ingresso(memoria, sizeof memoria, &letti)
                                     : scrivi_uscita(molto.data(), static_cast<int>(molto.size()));
        const auto durata =
            std::chrono::duration_cast<std::chrono::milliseconds>(Orologio::now() - inizio).count();
        flag_bloccanti = false;
        close(quale);
        kill(figlio, SIGKILL);
        attendi_figlio(figlio);
        const char* come = lettura ? "reading" : "writing";
        EXPECT_EQ(errore, da_errno(EAGAIN)) << come;
        EXPECT_GE(durata, 250) << come << ", ms";
        EXPECT_LT(durata, 2000) << come << ", ms";
        EXPECT_GT(poll_fatti, 0) << come;
        EXPECT_GE(poll_attesa_massima, 0) << come << ": a poll waited for ever";
        EXPECT_LE(poll_attesa_massima, 300) << come;
    }
}

// A socket with a time-out left non-blocking is waited on after its time-out has passed, as
// long as it stays non-blocking, and the wait neither spins nor stops looking: a 10 ms
// time-out, the amount 0.5 s later, and no poll longer than a fraction of a second. Turned
// blocking 0.2 s in, when its time-out has long passed, it times out soon after; should the
// program wait for it to move instead, a child sends after 3 s and the read succeeds.
TEST(Flussi, UnaPresaNonBloccanteAttendeOltreIlTempoLimite)
{
    for (const bool girata : {false, true}) {
        Presa ingresso(STDIN_FILENO);
        ingresso.termine(SO_RCVTIMEO, 10000);
        non_bloccante(STDIN_FILENO, true);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            if (girata) {
                usleep(200000);
                non_bloccante(STDIN_FILENO, false);
                usleep(2800000);
            } else {
                usleep(500000);
            }
            _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
        }
        poll_fatti = 0;
        poll_attesa_massima = 0;
        const auto inizio = Orologio::now();
        char memoria[16];
        int letti = 0;
        const Causa errore = leggi_ingresso(memoria, sizeof memoria, &letti);
        const auto durata =
            std::chrono::duration_cast<std::chrono::milliseconds>(Orologio::now() - inizio).count();
        const char* come = girata ? "turned blocking" : "left non-blocking";
        if (girata) {
            kill(figlio, SIGKILL);
            attendi_figlio(figlio);
            EXPECT_EQ(errore, da_errno(EAGAIN)) << come;
            EXPECT_LT(durata, 2000) << come << ", ms";
        } else {
            EXPECT_EQ(attendi_figlio(figlio), 0);
            EXPECT_EQ(errore, NESSUNA_CAUSA) << come;
            EXPECT_EQ(std::string(memoria, static_cast<std::size_t>(std::max(letti, 0))), "20000");
        }
        EXPECT_LT(poll_fatti, 30) << come;
        EXPECT_GE(poll_attesa_massima, 0) << come << ": a poll waited for ever";
        EXPECT_LE(poll_attesa_massima, 500) << come;
    }
}

// Each try of a blocking socket gets a whole time-out from the kernel, and a signal (a stop
// and continue among them) cuts the try short: signals every 0.1 s on a socket with a time-out
// of 0.3 s still let it time out once 0.3 s have passed since the wait began, for reading and
// for writing. Should each signal start the time-out anew, a child sends or drains after 3 s
// and the transfer succeeds: the test fails rather than hangs.
TEST(Flussi, ISegnaliNonAllunganoIlTempoLimite)
{
    for (const int quale : {STDIN_FILENO, STDOUT_FILENO}) {
        const bool lettura = quale == STDIN_FILENO;
        Presa presa(quale);
        presa.termine(lettura ? SO_RCVTIMEO : SO_SNDTIMEO, 300000);
        if (!lettura)
            riempi(quale);
        SegnaliContati contati;
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            close(quale);
            for (int i = 0; i < 30; ++i) {
                usleep(100000);
                kill(getppid(), SIGUSR1);
            }
            if (lettura)
                _exit(write(presa.altro, "20000", 5) == 5 ? 0 : 1);
            char memoria[8192];
            while (read(presa.altro, memoria, sizeof memoria) > 0) {
            }
            _exit(0);
        }
        const auto inizio = Orologio::now();
        char memoria[16];
        int letti = 0;
        const std::string molto(1 << 16, 'x');
        const Causa errore = lettura ? leggi_ingresso(memoria, sizeof memoria, &letti)
                                     : scrivi_uscita(molto.data(), static_cast<int>(molto.size()));
        const auto durata =
            std::chrono::duration_cast<std::chrono::milliseconds>(Orologio::now() - inizio).count();
        close(quale);
        kill(figlio, SIGKILL);
        attendi_figlio(figlio);
        const char* come = lettura ? "reading" : "writing";
        EXPECT_EQ(errore, da_errno(EAGAIN)) << come;
        EXPECT_GT(segnali, 0) << come;
        EXPECT_GE(durata, 250) << come << ", ms";
        EXPECT_LT(durata, 2000) << come << ", ms";
    }
}

// A time-out longer than a count of microseconds holds (Linux keeps up to some 10^16 s) is a
// very long one, never a wrapped count: a socket that says "not ready" while its flags read
// blocking is waited on, not taken for timed out, and with polls as long as poll takes, not
// woken every fraction of a second. The amount comes 0.3 s later.
TEST(Flussi, UnTempoLimiteSmisuratoSiAttende)
{
    using Secondi = decltype(timeval{}.tv_sec);
    const auto secondi = static_cast<Secondi>(
        std::min<long long>(5718490662849961, std::numeric_limits<Secondi>::max()));
    Presa ingresso(STDIN_FILENO);
    ingresso.termine(SO_RCVTIMEO, 0, secondi);
    timeval letto = {};
    socklen_t dimensione = sizeof letto;
    ASSERT_EQ(getsockopt(STDIN_FILENO, SOL_SOCKET, SO_RCVTIMEO, &letto, &dimensione), 0);
    ASSERT_EQ(letto.tv_sec, secondi) << "the system does not keep such a time-out";
    non_bloccante(STDIN_FILENO, true);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        usleep(300000);
        _exit(write(ingresso.altro, "20000", 5) == 5 ? 0 : 1);
    }
    flag_bloccanti = true;
    poll_fatti = 0;
    poll_attesa_massima = 0;
    char memoria[16];
    int letti = 0;
    const Causa errore = leggi_ingresso(memoria, sizeof memoria, &letti);
    flag_bloccanti = false;
    EXPECT_EQ(attendi_figlio(figlio), 0);
    EXPECT_EQ(errore, NESSUNA_CAUSA);
    EXPECT_EQ(std::string(memoria, static_cast<std::size_t>(std::max(letti, 0))), "20000");
    EXPECT_EQ(poll_fatti, 1);
    EXPECT_EQ(poll_attesa_massima, std::numeric_limits<int>::max());
}

// A write to a full pipe waits, signals or not, until a reader drains it; more than a pipe
// holds goes out in pieces, all of it, on a blocking descriptor and on one left non-blocking.
TEST(ScriviUscita, AttendeETuttoArriva)
{
    // A text where every byte tells its place, so that one written twice or skipped shows.
    std::string testo(200000, ' ');
    for (std::size_t i = 0; i < testo.size(); ++i)
        testo[i] = static_cast<char>('a' + i % 23);
    for (const bool nb : {false, true}) {
        Tubo uscita(STDOUT_FILENO);
        non_bloccante(STDOUT_FILENO, nb);
        const long pieno = riempi(STDOUT_FILENO);
        SegnaliContati contati;
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            // Its copy of the write end closed, the reader sees the end when the parent's is.
            close(STDOUT_FILENO);
            disturba();
            // Drains the pipe: what filled it, then exactly the text.
            long letti = 0;
            long giusti = 0;
            char memoria[8192];
            for (ssize_t n; (n = read(uscita.altro, memoria, sizeof memoria)) > 0;) {
                for (ssize_t i = 0; i < n; ++i, ++letti) {
                    const long posto = letti - pieno;
                    giusti += posto < 0 ? memoria[i] == 'x'
                                        : memoria[i] == static_cast<char>('a' + posto % 23);
                }
            }
            const long tutti = pieno + static_cast<long>(testo.size());
            _exit(letti == tutti && giusti == tutti ? 0 : 1);
        }
        const Causa errore = scrivi_uscita(testo.data(), static_cast<int>(testo.size()));
        const bool era_nb = e_non_bloccante(STDOUT_FILENO);
        // The reader sees the end once no write end is left open.
        close(STDOUT_FILENO);
        EXPECT_EQ(errore, NESSUNA_CAUSA) << (nb ? "non-blocking" : "blocking");
        EXPECT_EQ(attendi_figlio(figlio), 0) << (nb ? "non-blocking" : "blocking");
        EXPECT_EQ(segnali, SEGNALI);
        EXPECT_EQ(era_nb, nb);
    }
}

TEST(ScriviUscita, DicePercheNonScrive)
{
    struct sigaction ignora = {};
    struct sigaction prima = {};
    ignora.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignora, &prima);
    {
        Tubo uscita(STDOUT_FILENO);
        close(uscita.altro);
        uscita.altro = -1;
        EXPECT_EQ(scrivi_uscita("20000\n", 6), da_errno(EPIPE));
    }
    sigaction(SIGPIPE, &prima, nullptr);
    {
        Tubo uscita(STDOUT_FILENO);
        close(STDOUT_FILENO);
        EXPECT_EQ(scrivi_uscita("20000\n", 6), da_errno(EBADF));
    }
}

// A write that takes nothing of a nonzero count would take nothing again: it is a full
// device, on standard output as on standard error.
TEST(ScriviUscita, NullaPresoEDispositivoPieno)
{
    for (const int quale : {STDOUT_FILENO, STDERR_FILENO}) {
        Tubo uscita(quale);
        // A writer that tried again would get through after these.
        scritture_nulle = 1000;
        const Causa errore =
            quale == STDOUT_FILENO ? scrivi_uscita("20000\n", 6) : scrivi_errore("20000\n", 6);
        scritture_nulle = 0;
        EXPECT_EQ(errore, da_errno(ENOSPC)) << quale;
    }
}

// The amount read from a file however the reads bring it, one byte at a time or more: where a
// number ends, whether the input opens with a byte-order mark, and what is left unread for
// whoever reads next, the bytes held back while a mark was undecided among them.
TEST(LeggiImporto, ComunqueArrivi)
{
    using namespace std::string_literals;
    const Esito V = Esito::valore;
    const Esito N = Esito::non_valido;
    const struct {
        std::string testo;
        Esito esito;
        float valore;
        std::string resto;
    } casi[] = {
        {"20000\n"s, V, 20000.0f, "\n"s},
        {"20000"s, V, 20000.0f, ""s},
        {"\xEF\xBB\xBF"
         "20000 x"s,
         V, 20000.0f, " x"s},
        {"\xEF\xBB\xBF \r\n-7\t"s, V, -7.0f, "\t"s},
        {"\xEF\xBB\xBF"s, Esito::nessun_importo, 0.0f, ""s},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1"s,
         N, 0.0f,
         "\xEF\xBB\xBF"
         "1"s},
        {"\xEF\xBB"s, N, 0.0f, "\xEF\xBB"s},
        {"\xEF\xBB"
         "20000\n"s,
         N, 0.0f,
         "\xEF\xBB"
         "20000\n"s},
        {"\xEF"
         "20000\n"s,
         N, 0.0f,
         "\xEF"
         "20000\n"s},
        {"\xFF\xFE"
         "2\0"s,
         Esito::utf16, 0.0f,
         "\xFF\xFE"
         "2\0"s},
        {"\xFE\xFF\0"
         "2"s,
         Esito::utf16, 0.0f,
         "\xFE\xFF\0"
         "2"s},
        {"\xFF\xFF"s, N, 0.0f, "\xFF\xFF"s},
        {"\xFE"s, N, 0.0f, "\xFE"s},
        {"1234,56\n"s, Esito::virgola, 0.0f, ",56\n"s},
        {",5"s, Esito::virgola, 0.0f, ",5"s},
        {"12abc"s, N, 0.0f, "abc"s},
        {"7;"s, N, 0.0f, ";"s},
        {"20000\x1A"s, N, 0.0f, "\x1A"s},
        {"20000\0"s, N, 0.0f, "\0"s},
        {"20000\v1"s, V, 20000.0f, "\v1"s},
        {"20000\f1"s, V, 20000.0f, "\f1"s},
        {"5-3"s, N, 0.0f, "-3"s},
        {"1e40x"s, N, 0.0f, "x"s},
        {"1e40 x"s, Esito::fuori_intervallo, 0.0f, " x"s},
        {"abc"s, N, 0.0f, "abc"s},
        {" \n"s, Esito::nessun_importo, 0.0f, ""s},
    };
    for (const auto& c : casi) {
        for (const std::size_t massimo : {1U, 2U, 3U, 0U}) {
            const std::string come = "\"" + c.testo + "\", reads of " + std::to_string(massimo);
            std::FILE* file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            ASSERT_EQ(std::fwrite(c.testo.data(), 1, c.testo.size(), file), c.testo.size());
            std::fflush(file);
            const int salvato = dup(STDIN_FILENO);
            dup2(fileno(file), STDIN_FILENO);
            lseek(STDIN_FILENO, 0, SEEK_SET);
            Causa errore = da_errno(-1);
            massimo_read = massimo;
            const Lettura l = leggi_importo(&errore);
            massimo_read = 0;
            char resto[64];
            const ssize_t n = read(STDIN_FILENO, resto, sizeof resto);
            dup2(salvato, STDIN_FILENO);
            close(salvato);
            std::fclose(file);
            EXPECT_EQ(errore, NESSUNA_CAUSA) << come;
            EXPECT_EQ(l.esito, c.esito) << come;
            if (c.esito == V) {
                EXPECT_EQ(l.valore, c.valore) << come;
            }
            EXPECT_EQ(std::string(resto, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
                      c.resto)
                << come;
        }
    }
}

} // namespace
