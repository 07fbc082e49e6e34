// SPDX-License-Identifier: MIT
// The reader's properties (proprieta.h): every one of the 2^32 patterns' nine-digit text reads
// back as its float, positive and negative in pairs; the exact midpoints on a sample, every
// PASSO-th positive pattern and the 2^16 lowest, which hold the longest midpoints, every other
// one negated; and every short decimal, which the reader converts with one float operation.
#include <cstdint>

#include "esaustivo.h"
#include "proprieta.h"

int main()
{
    int esito = 0;
    // Each positive pattern with its negative: the two halves of the 2^32.
    const std::uint64_t coppie = std::uint64_t{1} << 31;
    std::uint64_t falliti = per_ogni(0, coppie, [](std::uint64_t i, char* d, std::size_t n) {
        return rilettura(static_cast<std::uint32_t>(i), d, n);
    });
    esito |= riepilogo("nine-digit text of every float, in pairs of opposites", coppie, falliti);

    constexpr std::uint64_t PASSO = 2039;
    constexpr std::uint64_t BASSI = 1 << 16;
    const std::uint64_t campioni = ULTIMO_CON_VICINO / PASSO + 1 + BASSI;
    falliti = per_ogni(0, campioni, [&](std::uint64_t i, char* d, std::size_t n) {
        const auto b = static_cast<std::uint32_t>(i < BASSI ? i : (i - BASSI) * PASSO);
        return punti_medi(b, i % 2 == 1, d, n);
    });
    esito |= riepilogo("midpoints between neighbouring floats, sampled", campioni, falliti);

    falliti = per_ogni(0, N_BREVI, [](std::uint64_t i, char* d, std::size_t n) {
        return lettura_breve(static_cast<std::uint32_t>(i), d, n);
    });
    esito |= riepilogo("every short decimal, against from_chars", N_BREVI, falliti);
    return esito;
}
