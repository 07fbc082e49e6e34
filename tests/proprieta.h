// SPDX-License-Identifier: MIT
// What the proofs establish over every float, each property written once as a predicate over
// one 32-bit pattern: the fast suite checks it on a sample (test_campioni.cpp), the proofs on
// every pattern (esaustivo_*.cpp). A predicate gives false on a failure, and then describes
// it in [d, d + n).
#ifndef TEST_PROPRIETA_H
#define TEST_PROPRIETA_H

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "bits.h"
#include "formato.h"
#include "lettura.h"
#include "riferimenti.h"
#include "scaglioni.h"

#ifdef __SIZEOF_INT128__
// The tax of the amount with bits b is the exact one, bit for bit, which *esatta receives; a
// NaN amount has no tax to check.
inline bool tassa_esatta_per(std::uint32_t b, float* esatta, char* d, std::size_t n)
{
    const float a = da_bits(b);
    if (std::isnan(a)) {
        *esatta = a;
        return true;
    }
    *esatta = tassa_esatta(a);
    const float ottenuta = calcola_tassa(a);
    if (bits(ottenuta) == bits(*esatta))
        return true;
    (void)std::snprintf(d, n, "amount %.9g (0x%08lx): expected %.9g, got %.9g",
                        static_cast<double>(a), static_cast<unsigned long>(b),
                        static_cast<double>(*esatta), static_cast<double>(ottenuta));
    return false;
}
#endif

// Reads the whole of [inizio, fine) as an amount; false unless it gives exactly atteso.
inline bool legge_esattamente(const char* inizio, const char* fine, float atteso, char* d,
                              std::size_t n)
{
    const char* fermo = nullptr;
    const Lettura l = leggi_testo(inizio, fine, &fermo);
    if (l.esito == Esito::valore && bits(l.valore) == bits(atteso) && fermo == fine)
        return true;
    (void)std::snprintf(d, n, "\"%.*s\": expected %a, got %a (outcome %d)",
                        static_cast<int>(std::min<std::ptrdiff_t>(fine - inizio, 200)), inizio,
                        static_cast<double>(atteso), static_cast<double>(l.valore),
                        static_cast<int>(l.esito));
    return false;
}

inline bool legge_esattamente(const std::string& testo, float atteso, char* d, std::size_t n)
{
    return legge_esattamente(testo.data(), testo.data() + testo.size(), atteso, d, n);
}

// The float with bits b and its opposite, written with nine significant digits, each read back
// as itself: one text for both, the negative one's with a minus sign before it, since the
// digits do not depend on the sign and writing them costs as much as reading them. An
// infinity or a NaN has no such text.
inline bool rilettura(std::uint32_t b, char* d, std::size_t n)
{
    const float v = da_bits(b & 0x7FFFFFFFU);
    if (!std::isfinite(v))
        return true;
    char testo[64];
    testo[0] = '-';
    const char* fine = std::to_chars(testo + 1, testo + sizeof testo, static_cast<double>(v),
                                     std::chars_format::scientific, 8)
                           .ptr;
    return legge_esattamente(testo + 1, fine, v, d, n) && legge_esattamente(testo, fine, -v, d, n);
}

// The last pattern whose upper neighbour is finite: the largest float's is infinity.
inline constexpr std::uint32_t ULTIMO_CON_VICINO = 0x7F7FFFFE;

// The exact decimal midpoint between the positive float with bits b (at most
// ULTIMO_CON_VICINO) and the next reads as the even one of the two, and with a far nonzero
// digit after it as the upper one; both with a minus sign when negativo.
inline bool punti_medi(std::uint32_t b, bool negativo, char* d, std::size_t n)
{
    const float sotto = da_bits(b);
    const float sopra = da_bits(b + 1);
    const float pari = (b & 1) == 0 ? sotto : sopra;
    const std::string segno = negativo ? "-" : "";
    return legge_esattamente(segno + meta(b, false), negativo ? -pari : pari, d, n) &&
           legge_esattamente(segno + meta(b, true), negativo ? -sopra : sopra, d, n);
}

// The decimal cifre * 10^esp reads as the float the standard library's from_chars gives.
inline bool come_from_chars(std::uint64_t cifre, int esp, char* d, std::size_t n)
{
    char testo[48];
    char* fine = std::to_chars(testo, testo + 24, cifre).ptr;
    *fine++ = 'e';
    fine = std::to_chars(fine, testo + sizeof testo, esp).ptr;
    float atteso = 0.0f;
    if (std::from_chars(testo, fine, atteso).ec != std::errc()) {
        (void)std::snprintf(d, n, "%.*s: from_chars fails", static_cast<int>(fine - testo), testo);
        return false;
    }
    return legge_esattamente(testo, fine, atteso, d, n);
}

// The short decimals that the reader turns into a float with one float operation: at most
// seven digits, scaled by 10^-10 to 10^10. Number i of them is the digits i % 10^7 (none when
// 0) and the power i / 10^7 - 10.
inline constexpr std::uint32_t CIFRE_BREVI_FINE = 10000000;
inline constexpr std::uint32_t N_BREVI = CIFRE_BREVI_FINE * 21;

// Short decimal number i reads as from_chars reads it.
inline bool lettura_breve(std::uint32_t i, char* d, std::size_t n)
{
    const std::uint32_t cifre = i % CIFRE_BREVI_FINE;
    return cifre == 0 || come_from_chars(cifre, static_cast<int>(i / CIFRE_BREVI_FINE) - 10, d, n);
}

// The float with bits b is written as printf("%.6g") writes it, its exponent widened to
// cifre digits; an infinity or a NaN is never written. (No strings built: the proof calls it
// for every float.)
inline bool come_printf(std::uint32_t b, int cifre, char* d, std::size_t n)
{
    const float v = da_bits(b);
    if (!std::isfinite(v))
        return true;
    char atteso[64];
    int lunghezza = std::snprintf(atteso, sizeof atteso, "%.6g", static_cast<double>(v));
    char* e = static_cast<char*>(std::memchr(atteso, 'e', static_cast<std::size_t>(lunghezza)));
    if (e != nullptr) {
        char* cifre_esp = e + 2; // past the mark and the sign
        const int presenti = static_cast<int>(atteso + lunghezza - cifre_esp);
        if (presenti < cifre) {
            std::memmove(cifre_esp + (cifre - presenti), cifre_esp,
                         static_cast<std::size_t>(presenti));
            std::memset(cifre_esp, '0', static_cast<std::size_t>(cifre - presenti));
            lunghezza += cifre - presenti;
        }
    }
    char buf[DIM_NUMERO];
    const char* fine = formatta(buf, v, cifre);
    if (fine - buf == lunghezza &&
        std::memcmp(buf, atteso, static_cast<std::size_t>(lunghezza)) == 0)
        return true;
    (void)std::snprintf(d, n, "%a with %d exponent digits: expected %.*s, got %.*s",
                        static_cast<double>(v), cifre, lunghezza, atteso,
                        static_cast<int>(fine - buf), buf);
    return false;
}

#endif
