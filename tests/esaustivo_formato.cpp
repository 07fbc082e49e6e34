// SPDX-License-Identifier: MIT
// The formatter against the C library's printf (proprieta.h): every positive float with three
// exponent digits, and every negative one as a minus sign and the text of its magnitude, as
// the C standard defines printf's conversion of a negative number (which halves the proof's
// time); every PASSO-th pattern of both signs against printf with two exponent digits, which
// change only the exponent's width; and the digest of a sample of those texts, which other
// machines must reproduce.
#include <cstdint>
#include <cstdio>

#include "esaustivo.h"
#include "impronta.h"
#include "proprieta.h"

int main()
{
    int esito = 0;
    const std::uint64_t positivi = std::uint64_t{1} << 31;
    std::uint64_t falliti = per_ogni(0, positivi, [](std::uint64_t i, char* d, std::size_t n) {
        return come_printf(static_cast<std::uint32_t>(i), 3, d, n);
    });
    esito |= riepilogo("six-digit text of every positive float, three exponent digits", positivi, falliti);

    falliti = per_ogni(positivi, 2 * positivi, [](std::uint64_t i, char* d, std::size_t n) {
        return segno_come_printf(static_cast<std::uint32_t>(i), 3, d, n);
    });
    esito |= riepilogo("every negative float, a minus sign and its magnitude's text", positivi, falliti);

    constexpr std::uint64_t PASSO = 257;
    const std::uint64_t campioni = (2 * positivi + PASSO - 1) / PASSO;
    falliti = per_ogni(0, campioni, [](std::uint64_t i, char* d, std::size_t n) {
        return come_printf(static_cast<std::uint32_t>(i * PASSO), 2, d, n);
    });
    esito |= riepilogo("six-digit text of every 257th float, two exponent digits", campioni, falliti);

    // The texts just proven, as the digest other machines must reproduce.
    const std::uint64_t impronta = impronta_formato();
    std::printf("digest of the formatted sample %016llx, checked in %016llx\n",
                static_cast<unsigned long long>(impronta),
                static_cast<unsigned long long>(IMPRONTA_FORMATO_ATTESA));
    esito |= riepilogo("the digest of the formatted sample", 1, impronta == IMPRONTA_FORMATO_ATTESA ? 0 : 1);
    return esito;
}
