// SPDX-License-Identifier: MIT
// The POSIX reader and writer on real descriptors: for each test, standard input or standard
// output is one end of a pipe whose other end a child process writes or drains, sending
// signals while the program waits. A child process rather than a thread: qemu-i386 loses track
// of which thread is which once a signal has been handled in a threaded program.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ingresso.h"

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
        const int letti = leggi_ingresso(memoria, sizeof memoria);
        EXPECT_EQ(attendi_figlio(figlio), 0);
        EXPECT_EQ(segnali, SEGNALI) << (nb ? "non-blocking" : "blocking");
        ASSERT_EQ(letti, 5) << (nb ? "non-blocking" : "blocking");
        EXPECT_EQ(std::string(memoria, 5), "20000");
        EXPECT_EQ(e_non_bloccante(STDIN_FILENO), nb);
    }
}

TEST(LeggiIngresso, FineEdErrore)
{
    char memoria[16];
    {
        Tubo ingresso(STDIN_FILENO);
        close(ingresso.altro);
        ingresso.altro = -1;
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria), 0);
    }
    {
        Tubo ingresso(STDIN_FILENO);
        close(STDIN_FILENO);
        EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria), -EBADF);
    }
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
        const int errore = scrivi_uscita(testo.data(), static_cast<int>(testo.size()));
        const bool era_nb = e_non_bloccante(STDOUT_FILENO);
        // The reader sees the end once no write end is left open.
        close(STDOUT_FILENO);
        EXPECT_EQ(errore, 0) << (nb ? "non-blocking" : "blocking");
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
        EXPECT_EQ(scrivi_uscita("20000\n", 6), EPIPE);
    }
    sigaction(SIGPIPE, &prima, nullptr);
    {
        Tubo uscita(STDOUT_FILENO);
        close(STDOUT_FILENO);
        EXPECT_EQ(scrivi_uscita("20000\n", 6), EBADF);
    }
}

} // namespace
