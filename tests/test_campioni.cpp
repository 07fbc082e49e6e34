// SPDX-License-Identifier: MIT
// The proofs over every float, on a sample fast enough for every run: one bit pattern in
// PASSO, spread over every exponent and both signs, against the same exact references.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "bits.h"
#include "formato.h"
#include "lettura.h"
#include "riferimenti.h"
#include "scaglioni.h"

namespace {

// A prime stride, so that the sample meets every low mantissa bit pattern.
constexpr std::uint64_t PASSO = 4099;
constexpr std::uint64_t TUTTI = std::uint64_t{1} << 32;

#ifdef __SIZEOF_INT128__
TEST(Campione, TassaControIlRiferimentoEsatto)
{
    int sbagliati = 0;
    for (std::uint64_t b = 0; b < TUTTI; b += PASSO) {
        const float a = da_bits(static_cast<std::uint32_t>(b));
        if (std::isnan(a))
            continue;
        if (bits(calcola_tassa(a)) != bits(tassa_esatta(a)) && ++sbagliati <= 10)
            ADD_FAILURE() << "amount " << std::hexfloat << a << ": " << calcola_tassa(a)
                          << ", exact " << tassa_esatta(a);
    }
    EXPECT_EQ(sbagliati, 0);
}
#endif

TEST(Campione, OgniTestoANoveCifreRitornaIlSuoFloat)
{
    int sbagliati = 0;
    for (std::uint64_t b = 0; b < TUTTI; b += PASSO) {
        const float v = da_bits(static_cast<std::uint32_t>(b));
        if (!std::isfinite(v))
            continue;
        char testo[64];
        const char* fine = std::to_chars(testo, testo + sizeof testo, static_cast<double>(v),
                                         std::chars_format::scientific, 8)
                               .ptr;
        const char* fermo = nullptr;
        const Lettura l = leggi_testo(testo, fine, &fermo);
        if ((l.esito != Esito::valore || bits(l.valore) != bits(v) || fermo != fine) &&
            ++sbagliati <= 10)
            ADD_FAILURE() << std::string(static_cast<const char*>(testo), fine) << " reads as " << l.valore;
    }
    EXPECT_EQ(sbagliati, 0);
}

// The exact midpoint between two neighbouring floats goes to the even one; with a far nonzero
// digit after it, to the upper one.
TEST(Campione, PuntiDiMezzo)
{
    int sbagliati = 0;
    for (std::uint64_t b = 0; b < 0x7F7FFFFE; b += 1000003) {
        const auto basso = static_cast<std::uint32_t>(b);
        const float pari = da_bits((basso & 1) == 0 ? basso : basso + 1);
        const float sopra = da_bits(basso + 1);
        for (const bool coda : {false, true}) {
            const std::string testo = meta(basso, coda);
            const Lettura l = leggi_testo(testo.data(), testo.data() + testo.size());
            const float atteso = coda ? sopra : pari;
            if ((l.esito != Esito::valore || bits(l.valore) != bits(atteso)) && ++sbagliati <= 10)
                ADD_FAILURE() << testo.substr(0, 60) << "... reads as " << std::hexfloat
                              << l.valore << ", not " << atteso;
        }
    }
    EXPECT_EQ(sbagliati, 0);
}

#ifndef _WIN32
// Against the C library's printf, whose digits are exact on this system.
TEST(Campione, FormatoComePrintf)
{
    int sbagliati = 0;
    for (std::uint64_t b = 0; b < TUTTI; b += PASSO * 16) {
        const float v = da_bits(static_cast<std::uint32_t>(b));
        if (!std::isfinite(v))
            continue;
        for (const int cifre : {2, 3}) {
            char buf[DIM_NUMERO];
            const std::string ottenuto(buf, formatta(buf, v, cifre));
            if (ottenuto != riferimento(v, cifre) && ++sbagliati <= 10)
                ADD_FAILURE() << std::hexfloat << v << ": " << ottenuto << ", printf "
                              << riferimento(v, cifre);
        }
    }
    EXPECT_EQ(sbagliati, 0);
}
#endif

} // namespace
