// SPDX-License-Identifier: MIT
// The formatter against the C library's printf (proprieta.h): every one of the 2^32 patterns
// with three exponent digits, and every PASSO-th with two, which change only the exponent's
// width.
#include <cstdint>

#include "esaustivo.h"
#include "proprieta.h"

int main()
{
    int esito = 0;
    const std::uint64_t tutti = std::uint64_t{1} << 32;
    std::uint64_t falliti = per_ogni(0, tutti, [](std::uint64_t i, char* d, std::size_t n) {
        return come_printf(static_cast<std::uint32_t>(i), 3, d, n);
    });
    esito |= riepilogo("six-digit text of every float, three exponent digits", tutti, falliti);

    constexpr std::uint64_t PASSO = 257;
    const std::uint64_t campioni = (tutti + PASSO - 1) / PASSO;
    falliti = per_ogni(0, campioni, [](std::uint64_t i, char* d, std::size_t n) {
        return come_printf(static_cast<std::uint32_t>(i * PASSO), 2, d, n);
    });
    esito |= riepilogo("six-digit text of every 257th float, two exponent digits", campioni, falliti);
    return esito;
}
