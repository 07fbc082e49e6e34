// SPDX-License-Identifier: MIT
// Picks the rows of the unit tax table that catch a wrong way of computing the tax: for each
// wrong way (a float intermediate in a rule, a rate applied as a fraction, the sum done before
// the division) and each bracket, the first two amounts in cents (0.01, 0.02, ...) whose tax
// it gets wrong, or the first two float amounts where no amount in cents shows it, each
// checked against the exact reference and against calcola_tassa. Prints them as rows of
// test_tassa.cpp, with the wrong ways each one catches; a wrong way that never differs is
// named in a comment. It takes a few minutes: run by hand when the brackets or rates change.
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bits.h"
#include "scaglioni.h"
#include "riferimenti.h"

namespace {

using E = long double;

// The tax on a full first bracket, and on the first two, as the rules store them between their
// steps; and as the wrong ways add them before the division by 100.
const E PIENO1 = static_cast<E>(SCA1) * AL1 / 100;
const E PIENI2 = PIENO1 + (static_cast<E>(SCA2) - SCA1) * AL2 / 100;

struct Variante {
    const char* nome;
    int regola; // the bracket whose rule it changes
    float (*tassa)(float);
};

const Variante varianti[] = {
    {"rule 1, product rounded to float", 1,
     [](float a) { return static_cast<float>(static_cast<E>(a * AL1) / 100); }},
    {"rule 1, rate as 0.05f", 1,
     [](float a) { return static_cast<float>(static_cast<E>(a) * (AL1 / 100.0f)); }},
    {"rule 1, rate as 0.05", 1,
     [](float a) { return static_cast<float>(static_cast<E>(a) * (AL1 / 100.0)); }},
    {"rule 2, product rounded to float", 2,
     [](float a) {
         const float p = static_cast<float>((static_cast<E>(a) - SCA1) * AL2);
         return static_cast<float>(static_cast<E>(p) / 100 + PIENO1);
     }},
    {"rule 2, quotient rounded to float", 2,
     [](float a) {
         const float q = static_cast<float>((static_cast<E>(a) - SCA1) * AL2 / 100);
         return static_cast<float>(static_cast<E>(q) + PIENO1);
     }},
    {"rule 2, rate as 0.07f", 2,
     [](float a) { return static_cast<float>((static_cast<E>(a) - SCA1) * (AL2 / 100.0f) + PIENO1); }},
    {"rule 2, rate as 0.07", 2,
     [](float a) { return static_cast<float>((static_cast<E>(a) - SCA1) * (AL2 / 100.0) + PIENO1); }},
    {"rule 2, sum before the division", 2,
     [](float a) { return static_cast<float>(((static_cast<E>(a) - SCA1) * AL2 + PIENO1 * 100) / 100); }},
    {"rule 2, running tax added before the division", 2,
     [](float a) { return static_cast<float>(((static_cast<E>(a) - SCA1) * AL2 + PIENO1) / 100); }},
    {"rule 3, difference rounded to float", 3,
     [](float a) { return static_cast<float>(static_cast<E>(a - SCA2) * AL3 / 100 + PIENI2); }},
    {"rule 3, product rounded to float", 3,
     [](float a) {
         const float p = static_cast<float>((static_cast<E>(a) - SCA2) * AL3);
         return static_cast<float>(static_cast<E>(p) / 100 + PIENI2);
     }},
    {"rule 3, quotient rounded to float", 3,
     [](float a) {
         const float q = static_cast<float>((static_cast<E>(a) - SCA2) * AL3 / 100);
         return static_cast<float>(static_cast<E>(q) + PIENI2);
     }},
    {"rule 3, rate as 0.08f", 3,
     [](float a) { return static_cast<float>((static_cast<E>(a) - SCA2) * (AL3 / 100.0f) + PIENI2); }},
    {"rule 3, rate as 0.08", 3,
     [](float a) { return static_cast<float>((static_cast<E>(a) - SCA2) * (AL3 / 100.0) + PIENI2); }},
    {"rule 3, sum before the division", 3,
     [](float a) { return static_cast<float>(((static_cast<E>(a) - SCA2) * AL3 + PIENI2 * 100) / 100); }},
    {"rule 3, running tax added before the division", 3,
     [](float a) { return static_cast<float>(((static_cast<E>(a) - SCA2) * AL3 + PIENI2) / 100); }},
};

int regola(float a)
{
    return a <= SCA1 ? 1 : a <= SCA2 ? 2 : 3;
}

bool sbaglia(const Variante& v, float a)
{
    return regola(a) == v.regola && bits(v.tassa(a)) != bits(tassa_esatta(a));
}

} // namespace

int main()
{
    constexpr int PER_VARIANTE = 2;
    // Amount bits -> the wrong ways it catches.
    std::map<std::uint32_t, std::string> righe;
    int esito = 0;
    for (const Variante& v : varianti) {
        int trovate = 0;
        // Amounts in cents first, as a user types them, up to the largest the float keeps.
        for (std::uint64_t centesimi = 1; centesimi < (1ULL << 31) && trovate < PER_VARIANTE;
             ++centesimi) {
            const auto a = static_cast<float>(static_cast<E>(centesimi) / 100);
            if (sbaglia(v, a) && righe[bits(a)].find(v.nome) == std::string::npos) {
                righe[bits(a)] += std::string(righe[bits(a)].empty() ? "" : "; ") + v.nome;
                ++trovate;
            }
        }
        for (std::uint64_t b = 1; b < 0x7F800000 && trovate < PER_VARIANTE; ++b) {
            const float a = da_bits(static_cast<std::uint32_t>(b));
            if (sbaglia(v, a) && righe[bits(a)].find(v.nome) == std::string::npos) {
                righe[bits(a)] += std::string(righe[bits(a)].empty() ? "" : "; ") + v.nome;
                ++trovate;
            }
        }
        // A way that gives the exact tax of every float is no fault, and needs no row.
        if (trovate < PER_VARIANTE)
            std::printf("// %s: gives the exact tax of every float\n", v.nome);
    }
    for (const auto& [b, nomi] : righe) {
        const float a = da_bits(b);
        const float t = tassa_esatta(a);
        if (bits(calcola_tassa(a)) != bits(t)) {
            std::printf("// calcola_tassa(%.9g) differs from the exact tax\n", static_cast<double>(a));
            esito = 1;
        }
        std::printf("    {0x%08" PRIX32 "u, 0x%08" PRIX32 "u}, // %.9g -> %.9g: %s\n", b, bits(t),
                    static_cast<double>(a), static_cast<double>(t), nomi.c_str());
    }
    return esito;
}
