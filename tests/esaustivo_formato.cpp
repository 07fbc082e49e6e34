// SPDX-License-Identifier: MIT
// The formatter against the C library's printf over 27 million floats: every power of
// ten and its neighbours, the floats around each switch to scientific notation, the floats
// around many rounding ties at six digits, and a wide deterministic random sample.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "esaustivo.h"
#include "formato.h"
#include "riferimenti.h"

namespace {

// The float nearest to a decimal text, by the C library.
std::uint32_t vicino(const std::string& testo)
{
    return bits(std::strtof(testo.c_str(), nullptr));
}

void aggiungi(std::vector<std::uint32_t>& v, std::uint32_t b)
{
    if (std::isfinite(da_bits(b)))
        v.push_back(b);
}

// Adds the finite patterns within raggio of b, both signs.
void intorno(std::vector<std::uint32_t>& v, std::uint32_t b, int raggio)
{
    for (int d = -raggio; d <= raggio; ++d) {
        const std::uint32_t x = b + static_cast<std::uint32_t>(d);
        aggiungi(v, x);
        aggiungi(v, x ^ 0x80000000u);
    }
}

std::vector<std::uint32_t> campioni()
{
    std::vector<std::uint32_t> v;
    for (int k = -46; k <= 39; ++k) {
        intorno(v, vicino("1e" + std::to_string(k)), 16);
        // 9.999995e(k) rounds up to the next power of ten at six digits.
        intorno(v, vicino("9.999995e" + std::to_string(k)), 16);
        for (int n = 100000; n < 1000000; n += 45) {
            const std::string tie = std::to_string(n) + "5e" + std::to_string(k - 6);
            intorno(v, vicino(tie), 2);
        }
    }
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 10000000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        aggiungi(v, static_cast<std::uint32_t>(x >> 16));
    }
    return v;
}

} // namespace

int main()
{
    const std::vector<std::uint32_t> tutti = campioni();
    const std::uint64_t falliti =
        per_ogni(0, tutti.size(), [&](std::uint64_t i, char* d, std::size_t n) {
            const float f = da_bits(tutti[i]);
            for (const int cifre : {2, 3}) {
                char buf[DIM_NUMERO];
                const std::string ottenuto(buf, formatta(buf, f, cifre));
                const std::string atteso = riferimento(f, cifre);
                if (ottenuto != atteso) {
                    (void)std::snprintf(d, n, "%a with %d exponent digits: expected %s, got %s",
                                  static_cast<double>(f), cifre, atteso.c_str(), ottenuto.c_str());
                    return false;
                }
            }
            return true;
        });
    return riepilogo("six-digit text of sampled floats", tutti.size(), falliti);
}
