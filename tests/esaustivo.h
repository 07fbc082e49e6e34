// Shared plumbing of the exhaustive checks: splitting a range of 32-bit patterns across the
// cores, and reporting in the plain "N passed, N failed" form.
#ifndef TEST_ESAUSTIVO_H
#define TEST_ESAUSTIVO_H

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "bits.h"

// Runs prova(i) for every i in [inizio, fine) on all cores; prova returns false on a
// failure and may describe it in the buffer it is given. Returns the number of failures,
// printing the first few.
inline std::uint64_t per_ogni(std::uint64_t inizio, std::uint64_t fine,
                              const std::function<bool(std::uint64_t, char*, std::size_t)>& prova)
{
    const unsigned n_fili = std::max(1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t PEZZO = 1 << 20;
    std::atomic<std::uint64_t> prossimo{inizio};
    std::atomic<std::uint64_t> falliti{0};
    std::mutex stampa;
    auto lavora = [&] {
        char descrizione[512];
        for (;;) {
            const std::uint64_t da = prossimo.fetch_add(PEZZO);
            if (da >= fine)
                return;
            const std::uint64_t a = std::min(fine, da + PEZZO);
            std::uint64_t qui = 0;
            for (std::uint64_t i = da; i < a; ++i) {
                descrizione[0] = '\0';
                if (prova(i, descrizione, sizeof descrizione))
                    continue;
                if (falliti.load(std::memory_order_relaxed) + ++qui <= 20) {
                    const std::lock_guard<std::mutex> chiave(stampa);
                    std::printf("FAIL %s\n", descrizione);
                }
            }
            falliti.fetch_add(qui);
        }
    };
    std::vector<std::thread> fili;
    for (unsigned i = 0; i < n_fili; ++i)
        fili.emplace_back(lavora);
    for (std::thread& f : fili)
        f.join();
    return falliti.load();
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
