// SPDX-License-Identifier: MIT
// What the proofs establish over every float, each property written once as a predicate over
// one 32-bit pattern: the fast suite checks it on a sample (test_campioni.cpp), the proofs on
// every pattern (esaustivo_*.cpp). A predicate gives false on a failure, and then describes
// it in [d, d + n).
#ifndef TEST_PROPRIETA_H
#define TEST_PROPRIETA_H

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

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

// Reads the whole of testo as an amount; false unless it gives exactly atteso.
inline bool legge_esattamente(const std::string& testo, float atteso, char* d, std::size_t n)
{
    const char* fine = testo.data() + testo.size();
    const char* fermo = nullptr;
    const Lettura l = leggi_testo(testo.data(), fine, &fermo);
    if (l.esito == Esito::valore && bits(l.valore) == bits(atteso) && fermo == fine)
        return true;
    (void)std::snprintf(d, n, "\"%.200s\": expected %a, got %a (outcome %d)", testo.c_str(),
                        static_cast<double>(atteso), static_cast<double>(l.valore),
                        static_cast<int>(l.esito));
    return false;
}

// The float with bits b, written with nine significant digits, reads back as itself; an
// infinity or a NaN has no such text.
inline bool rilettura(std::uint32_t b, char* d, std::size_t n)
{
    const float v = da_bits(b);
    if (!std::isfinite(v))
        return true;
    char testo[64];
    const char* fine = std::to_chars(testo, testo + sizeof testo, static_cast<double>(v),
                                     std::chars_format::scientific, 8)
                           .ptr;
    return legge_esattamente(std::string(static_cast<const char*>(testo), fine), v, d, n);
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

// The float with bits b is written as printf("%.6g") writes it, its exponent widened to
// cifre digits; an infinity or a NaN is never written.
inline bool come_printf(std::uint32_t b, int cifre, char* d, std::size_t n)
{
    const float v = da_bits(b);
    if (!std::isfinite(v))
        return true;
    char buf[DIM_NUMERO];
    const std::string ottenuto(buf, formatta(buf, v, cifre));
    const std::string atteso = riferimento(v, cifre);
    if (ottenuto == atteso)
        return true;
    (void)std::snprintf(d, n, "%a with %d exponent digits: expected %s, got %s",
                        static_cast<double>(v), cifre, atteso.c_str(), ottenuto.c_str());
    return false;
}

#endif
