// SPDX-License-Identifier: MIT
// The properties the proofs establish over every float (proprieta.h), on a sample fast enough
// for every run: every PASSO-th bit pattern of all 2^32, both signs and every exponent among
// them; the midpoints on every PASSO_MEDI-th positive pattern, every other one negated; the
// short decimals and the formatter on every (PASSO * 16)-th.
#include <cstdint>

#include <gtest/gtest.h>

#include "proprieta.h"

namespace {

// Prime strides, so that the samples meet every low mantissa bit pattern.
constexpr std::uint64_t PASSO = 4099;
constexpr std::uint64_t PASSO_MEDI = 1000003;
constexpr std::uint64_t TUTTI = std::uint64_t{1} << 32;

// Checks verifica(b, d, n) for every passo-th pattern b below fine; the first failures are
// reported with their descriptions.
template <class Verifica>
void sul_campione(std::uint64_t fine, std::uint64_t passo, const Verifica& verifica)
{
    int sbagliati = 0;
    char d[512];
    for (std::uint64_t b = 0; b < fine; b += passo) {
        d[0] = '\0';
        if (!verifica(static_cast<std::uint32_t>(b), d, sizeof d) && ++sbagliati <= 10)
            ADD_FAILURE() << d;
    }
    EXPECT_EQ(sbagliati, 0);
}

#ifdef __SIZEOF_INT128__
TEST(Campione, TassaControIlRiferimentoEsatto)
{
    sul_campione(TUTTI, PASSO, [](std::uint32_t b, char* d, std::size_t n) {
        float esatta;
        return tassa_esatta_per(b, &esatta, d, n);
    });
}
#endif

TEST(Campione, OgniTestoANoveCifreRitornaIlSuoFloat)
{
    sul_campione(TUTTI, PASSO, rilettura);
}

TEST(Campione, PuntiDiMezzo)
{
    sul_campione(ULTIMO_CON_VICINO + std::uint64_t{1}, PASSO_MEDI,
                 [](std::uint32_t b, char* d, std::size_t n) {
                     return punti_medi(b, b / PASSO_MEDI % 2 == 1, d, n);
                 });
}

TEST(Campione, DecimaliBrevi)
{
    sul_campione(N_BREVI, PASSO * 16, lettura_breve);
}

// Just beyond the short decimals, where one float operation would no longer be exact: eight
// and nine digits (above 2^24 among them), and powers of ten up to 10^12 either way.
TEST(Campione, DecimaliAttornoAiBrevi)
{
    int sbagliati = 0;
    char d[512];
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 2000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const std::uint64_t cifre = x % 1000000000 + 1;
        for (int esp = -12; esp <= 12; ++esp) {
            if (!come_from_chars(cifre, esp, d, sizeof d) && ++sbagliati <= 10)
                ADD_FAILURE() << d;
        }
    }
    for (std::uint64_t cifre = 16777210; cifre < 16777230; ++cifre) {
        for (int esp = -12; esp <= 12; ++esp) {
            if (!come_from_chars(cifre, esp, d, sizeof d) && ++sbagliati <= 10)
                ADD_FAILURE() << d;
        }
    }
    EXPECT_EQ(sbagliati, 0);
}

#ifndef _WIN32
// Against the C library's printf, whose digits are exact on this system.
TEST(Campione, FormatoComePrintf)
{
    for (const int cifre : {2, 3})
        sul_campione(TUTTI, PASSO * 16, [cifre](std::uint32_t b, char* d, std::size_t n) {
            return come_printf(b, cifre, d, n);
        });
}
#endif

} // namespace
