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

namespace {

// Reads the whole of [inizio, fine) as an amount; false unless it gives exactly atteso.
bool legge(const char* inizio, const char* fine, float atteso, char* d, std::size_t n)
{
    const char* fermo = nullptr;
    const Lettura l = leggi_testo(inizio, fine, &fermo);
    if (l.esito == Esito::valore && bits(l.valore) == bits(atteso) && fermo == fine)
        return true;
    std::snprintf(d, n, "\"%.*s\": expected %a, got %a (outcome %d)",
                  static_cast<int>(std::min<std::ptrdiff_t>(fine - inizio, 200)), inizio,
                  static_cast<double>(atteso), static_cast<double>(l.valore),
                  static_cast<int>(l.esito));
    return false;
}

bool legge(const std::string& testo, float atteso, char* d, std::size_t n)
{
    return legge(testo.data(), testo.data() + testo.size(), atteso, d, n);
}

// A nonnegative integer of any size, in base 2^32 from the lowest limb.
using Grande = std::vector<std::uint32_t>;

void moltiplica(Grande& g, std::uint32_t k)
{
    std::uint64_t riporto = 0;
    for (std::uint32_t& limb : g) {
        const std::uint64_t x = std::uint64_t{limb} * k + riporto;
        limb = static_cast<std::uint32_t>(x);
        riporto = x >> 32;
    }
    if (riporto != 0)
        g.push_back(static_cast<std::uint32_t>(riporto));
}

std::string decimale(Grande g)
{
    std::string cifre;
    while (!g.empty()) {
        std::uint64_t resto = 0;
        for (std::size_t i = g.size(); i-- > 0;) {
            const std::uint64_t x = (resto << 32) | g[i];
            g[i] = static_cast<std::uint32_t>(x / 10);
            resto = x % 10;
        }
        cifre.push_back(static_cast<char>('0' + resto));
        while (!g.empty() && g.back() == 0)
            g.pop_back();
    }
    if (cifre.empty())
        cifre = "0";
    return std::string(cifre.rbegin(), cifre.rend());
}

// The exact decimal text of the midpoint between the positive float with bits b and the
// next float, written as digits and a power of ten; with coda, a nonzero digit far beyond.
std::string meta(std::uint32_t b, bool coda)
{
    const std::uint32_t campo = b >> 23;
    std::uint64_t m = b & 0x7FFFFF;
    int e = -149;
    if (campo != 0) {
        m |= 0x800000;
        e = static_cast<int>(campo) - 150;
    }
    // The midpoint is (2m + 1) * 2^(e - 1).
    Grande g{static_cast<std::uint32_t>(2 * m + 1)};
    int k = e - 1;
    for (; k > 0; --k)
        moltiplica(g, 2);
    for (int i = k; i < 0; ++i)
        moltiplica(g, 5);
    std::string testo = decimale(g);
    int esponente = k; // the digits times 10^k
    if (coda) {
        testo += std::string(300, '0') + "1";
        esponente -= 301;
    }
    return testo + "e" + std::to_string(esponente);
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
