// SPDX-License-Identifier: MIT
// Shared plumbing of the exhaustive checks: splitting a range of 32-bit patterns across the
// cores, and reporting in the plain "N passed, N failed" form.
#ifndef TEST_ESAUSTIVO_H
#define TEST_ESAUSTIVO_H

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "bits.h"

// Runs lavoro(k) for every chunk k in [0, n) on all cores: each thread takes the next chunk
// when it has finished one, and lavoro is called directly, once per chunk.
template <class Lavoro>
void per_ogni_pezzo(std::size_t n, const Lavoro& lavoro)
{
    const unsigned n_fili = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> prossimo{0};
    auto filo = [&] {
        for (std::size_t k = prossimo.fetch_add(1); k < n; k = prossimo.fetch_add(1))
            lavoro(k);
    };
    std::vector<std::thread> fili;
    for (unsigned i = 0; i < n_fili; ++i)
        fili.emplace_back(filo);
    for (std::thread& f : fili)
        f.join();
}

// Failures seen by all threads; the first few are printed.
struct Fallimenti {
    std::atomic<std::uint64_t> n{0};
    std::mutex stampa;
};

// Counts one failure, and prints its description if it is among the first few.
inline void segnala(Fallimenti& f, const char* descrizione)
{
    if (f.n.fetch_add(1) < 20) {
        const std::lock_guard<std::mutex> chiave(f.stampa);
        std::printf("FAIL %s\n", descrizione);
    }
}

// Runs verifica(i) for every i in [inizio, fine) on all cores; verifica returns false on a
// failure and may describe it in the buffer it is given. Returns the number of failures,
// printing the first few.
template <class Verifica>
std::uint64_t per_ogni(std::uint64_t inizio, std::uint64_t fine, const Verifica& verifica)
{
    constexpr std::uint64_t PEZZO = 1 << 20;
    Fallimenti falliti;
    const auto n_pezzi = static_cast<std::size_t>((fine - inizio + PEZZO - 1) / PEZZO);
    per_ogni_pezzo(n_pezzi, [&](std::size_t k) {
        char descrizione[512];
        const std::uint64_t da = inizio + k * PEZZO;
        const std::uint64_t a = std::min(fine, da + PEZZO);
        for (std::uint64_t i = da; i < a; ++i) {
            descrizione[0] = '\0';
            if (!verifica(i, descrizione, sizeof descrizione))
                segnala(falliti, descrizione);
        }
    });
    return falliti.n.load();
}

// Prints the closing line and gives the exit status.
inline int riepilogo(const char* nome, std::uint64_t provati, std::uint64_t falliti)
{
    std::printf("%s: %llu passed, %llu failed\n", nome,
                static_cast<unsigned long long>(provati - falliti),
                static_cast<unsigned long long>(falliti));
    return falliti == 0 ? 0 : 1;
}

#endif
