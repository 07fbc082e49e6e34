// SPDX-License-Identifier: MIT
// The formatter against the C library's printf (proprieta.h), over every float. Neighbouring
// floats mostly share their six-digit text: the formatter writes every float, and printf is
// asked for the two ends of each run of neighbours that the formatter writes alike. printf
// rounds monotonically, so when it writes both ends of a run as the formatter does, it writes
// every float between them so too: the run's floats lie between the ends, and so does the
// value they round to. Three exponent digits over every float, two on every PASSO-th; and the
// digest of a sample of the texts, which other machines must reproduce.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "esaustivo.h"
#include "impronta.h"
#include "proprieta.h"

namespace {

// Checks every float with cifre exponent digits, printf at the ends of each run; gives the
// number of failures and, in *chiamate, how many floats went to printf.
std::uint64_t per_tratti(int cifre, std::uint64_t* chiamate)
{
    Fallimenti falliti;
    std::atomic<std::uint64_t> a_printf{0};
    per_ogni_pezzo(N_PEZZI, [&](std::size_t k) {
        char d[512];
        std::uint64_t qui = 0;
        std::uint64_t verificato = ~std::uint64_t{0};
        // A run of one float is both ends of itself: checked and counted once.
        const auto verifica = [&](std::uint64_t b) {
            if (b == verificato || !std::isfinite(da_bits(static_cast<std::uint32_t>(b))))
                return;
            verificato = b;
            ++qui;
            d[0] = '\0';
            if (!come_printf(static_cast<std::uint32_t>(b), cifre, d, sizeof d))
                segnala(falliti, d);
        };
        char testi[2][DIM_NUMERO];
        std::ptrdiff_t lunghezze[2] = {-1, -1};
        const std::uint64_t inizio = k * DIM_PEZZO;
        const std::uint64_t fine = inizio + DIM_PEZZO;
        for (std::uint64_t b = inizio; b < fine; ++b) {
            char* ora = testi[b % 2];
            const char* prima = testi[(b + 1) % 2];
            // An infinity or a NaN is never written: it ends every run, so that a run's ends
            // are always finite floats that printf checks.
            const float v = da_bits(static_cast<std::uint32_t>(b));
            lunghezze[b % 2] = std::isfinite(v) ? formatta(ora, v, cifre) - ora : -1;
            if (b == inizio) {
                verifica(b);
            } else if (lunghezze[b % 2] < 0 || lunghezze[b % 2] != lunghezze[(b + 1) % 2] ||
                       std::memcmp(ora, prima, static_cast<std::size_t>(lunghezze[b % 2])) != 0) {
                verifica(b - 1);
                verifica(b);
            }
        }
        verifica(fine - 1);
        a_printf.fetch_add(qui);
    });
    *chiamate = a_printf.load();
    return falliti.n.load();
}

} // namespace

int main()
{
    int esito = 0;
    const std::uint64_t tutti = std::uint64_t{1} << 32;
    std::uint64_t chiamate = 0;
    std::uint64_t falliti = per_tratti(3, &chiamate);
    std::printf("%llu floats went to printf, the ends of the runs\n",
                static_cast<unsigned long long>(chiamate));
    esito |= riepilogo("six-digit text of every float, three exponent digits", tutti, falliti);

    constexpr std::uint64_t PASSO = 257;
    const std::uint64_t campioni = (tutti + PASSO - 1) / PASSO;
    falliti = per_ogni(0, campioni, [](std::uint64_t i, char* d, std::size_t n) {
        return come_printf(static_cast<std::uint32_t>(i * PASSO), 2, d, n);
    });
    esito |=
        riepilogo("six-digit text of every 257th float, two exponent digits", campioni, falliti);

    // The texts just proven, as the digest other machines must reproduce.
    const std::uint64_t impronta = impronta_formato();
    std::printf("digest of the formatted sample %016llx, checked in %016llx\n",
                static_cast<unsigned long long>(impronta),
                static_cast<unsigned long long>(IMPRONTA_FORMATO_ATTESA));
    esito |= riepilogo("the digest of the formatted sample", 1,
                       impronta == IMPRONTA_FORMATO_ATTESA ? 0 : 1);
    return esito;
}
