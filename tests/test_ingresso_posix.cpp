// SPDX-License-Identifier: MIT
// The POSIX reader on real descriptors: standard input is replaced, for each test, by the
// read end of a pipe.
#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ingresso.h"

namespace {

// Standard input is the read end of a pipe for the life of the object; the write end is
// scrittura.
struct IngressoDaPipe {
    int salvato = dup(STDIN_FILENO);
    int scrittura = -1;

    IngressoDaPipe()
    {
        int estremi[2];
        if (pipe(estremi) != 0)
            ADD_FAILURE() << "pipe";
        dup2(estremi[0], STDIN_FILENO);
        close(estremi[0]);
        scrittura = estremi[1];
    }
    ~IngressoDaPipe()
    {
        close(scrittura);
        dup2(salvato, STDIN_FILENO);
        close(salvato);
    }
    IngressoDaPipe(const IngressoDaPipe&) = delete;
    IngressoDaPipe& operator=(const IngressoDaPipe&) = delete;
};

volatile std::sig_atomic_t segnali = 0;

void conta(int)
{
    segnali = segnali + 1;
}

// A read interrupted by a signal whose handler does not restart it goes on reading. The
// signals and then the amount come from a child process: qemu-i386 loses track of which
// thread is which once a signal has been handled in a threaded program.
TEST(LeggiIngresso, RiprendeDopoUnSegnale)
{
    IngressoDaPipe ingresso;
    struct sigaction azione = {};
    struct sigaction prima = {};
    azione.sa_handler = conta;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = 0; // no SA_RESTART: the read fails with EINTR
    ASSERT_EQ(sigaction(SIGUSR1, &azione, &prima), 0);
    segnali = 0;

    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // Several signals while the reader waits, then the amount.
        for (int i = 0; i < 5; ++i) {
            usleep(40000);
            kill(getppid(), SIGUSR1);
        }
        usleep(40000);
        _exit(write(ingresso.scrittura, "20000", 5) == 5 ? 0 : 1);
    }
    char memoria[16];
    const int letti = leggi_ingresso(memoria, sizeof memoria);
    int stato = 0;
    waitpid(figlio, &stato, 0);
    sigaction(SIGUSR1, &prima, nullptr);

    EXPECT_EQ(stato, 0);
    EXPECT_EQ(segnali, 5);
    ASSERT_EQ(letti, 5);
    EXPECT_EQ(std::string(memoria, 5), "20000");
}

TEST(LeggiIngresso, FineDellIngresso)
{
    IngressoDaPipe ingresso;
    close(ingresso.scrittura);
    ingresso.scrittura = -1;
    char memoria[16];
    EXPECT_EQ(leggi_ingresso(memoria, sizeof memoria), 0);
}

} // namespace
