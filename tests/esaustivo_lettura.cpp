// SPDX-License-Identifier: MIT
// The reader over every float: each finite float's text with nine significant digits reads
// back as that float; and for a million floats, the exact decimal midpoint between a float and
// the next reads as the even one of the two, and the same digits with a far nonzero digit
// after them as the upper one.
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "esaustivo.h"
#include "lettura.h"
#include "riferimenti.h"

namespace {

// Reads the whole of [inizio, fine) as an amount; false unless it gives exactly atteso.
bool legge(const char* inizio, const char* fine, float atteso, char* d, std::size_t n)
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

bool legge(const std::string& testo, float atteso, char* d, std::size_t n)
{
    return legge(testo.data(), testo.data() + testo.size(), atteso, d, n);
}

} // namespace

int main()
{
    int esito = 0;

    const std::uint64_t tutti = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> saltati{0};
    std::uint64_t falliti = per_ogni(0, tutti, [&](std::uint64_t i, char* d, std::size_t n) {
        const float v = da_bits(static_cast<std::uint32_t>(i));
        if (!std::isfinite(v)) {
            saltati.fetch_add(1, std::memory_order_relaxed);
            return true;
        }
        char testo[64];
        const char* fine = std::to_chars(testo, testo + sizeof testo, static_cast<double>(v),
                                         std::chars_format::scientific, 8)
                               .ptr;
        return legge(testo, fine, v, d, n);
    });
    esito |= riepilogo("nine-digit text of every finite float", tutti - saltati.load(), falliti);

    // Every 2039th positive pattern below the largest float (whose upper neighbour is
    // infinity), and the 2^16 lowest ones, which hold the longest midpoints.
    constexpr std::uint64_t PASSO = 2039;
    constexpr std::uint64_t ULTIMO = 0x7F7FFFFE;
    constexpr std::uint64_t BASSI = 1 << 16;
    const std::uint64_t campioni = ULTIMO / PASSO + 1 + BASSI;
    falliti = per_ogni(0, campioni, [&](std::uint64_t i, char* d, std::size_t n) {
        const auto b = static_cast<std::uint32_t>(i < BASSI ? i : (i - BASSI) * PASSO);
        const float sotto = da_bits(b);
        const float sopra = da_bits(b + 1);
        const float pari = (b & 1) == 0 ? sotto : sopra;
        // Every other sample is negative, to cover the sign.
        const bool negativo = i % 2 == 1;
        const std::string segno = negativo ? "-" : "";
        return legge(segno + meta(b, false), negativo ? -pari : pari, d, n) &&
               legge(segno + meta(b, true), negativo ? -sopra : sopra, d, n);
    });
    esito |= riepilogo("midpoints between neighbouring floats", campioni, falliti);
    return esito;
}
