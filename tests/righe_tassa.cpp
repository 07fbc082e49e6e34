// SPDX-License-Identifier: MIT
// Picks the rows of the unit tax table that catch a wrong way of computing the tax: for each
// wrong way (a float intermediate in a rule, a rate applied as a fraction, the sum done before
// the division) and each bracket, the first two amounts in cents (0.01, 0.02, ... up to
// 2^24 cents, where cents stop being distinct floats) whose tax it gets wrong, or the first
// two float amounts where no amount in cents shows it, each checked against the exact
// reference and against calcola_tassa. The wrong ways are written with the law's constants,
// so they follow it when it changes.
//   righe_tassa                 prints the rows, as test_tassa.cpp has them
//   righe_tassa --scrivi FILE   puts them in FILE between its two marker lines
//   righe_tassa --controlla FILE  fails unless FILE holds exactly these rows
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bits.h"
#include "riferimenti.h"
#include "scaglioni.h"

namespace {

using E = long double;

// The tax on a full first bracket, and on the first two, as the rules store them between their
// steps; and as the wrong ways add them before the division by 100.
const E PIENO1 = static_cast<E>(static_cast<float>(static_cast<E>(SCA1) * AL1 / 100));
const E PIENI2 =
    static_cast<E>(static_cast<float>(PIENO1 + (static_cast<E>(SCA2) - SCA1) * AL2 / 100));

struct Variante {
    const char* nome;
    int regola; // the bracket whose rule it changes
    float (*tassa)(float);
};

const Variante varianti[] = {
    {"rule 1, product rounded to float", 1,
     [](float a) { return static_cast<float>(static_cast<E>(a * AL1) / 100); }},
    {"rule 1, rate as a float fraction", 1,
     [](float a) { return static_cast<float>(static_cast<E>(a) * (AL1 / 100.0f)); }},
    {"rule 1, rate as a double fraction", 1,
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
    {"rule 2, rate as a float fraction", 2,
     [](float a) {
         return static_cast<float>((static_cast<E>(a) - SCA1) * (AL2 / 100.0f) + PIENO1);
     }},
    {"rule 2, rate as a double fraction", 2,
     [](float a) {
         return static_cast<float>((static_cast<E>(a) - SCA1) * (AL2 / 100.0) + PIENO1);
     }},
    {"rule 2, sum before the division", 2,
     [](float a) {
         return static_cast<float>(((static_cast<E>(a) - SCA1) * AL2 + PIENO1 * 100) / 100);
     }},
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
    {"rule 3, rate as a float fraction", 3,
     [](float a) {
         return static_cast<float>((static_cast<E>(a) - SCA2) * (AL3 / 100.0f) + PIENI2);
     }},
    {"rule 3, rate as a double fraction", 3,
     [](float a) {
         return static_cast<float>((static_cast<E>(a) - SCA2) * (AL3 / 100.0) + PIENI2);
     }},
    {"rule 3, sum before the division", 3,
     [](float a) {
         return static_cast<float>(((static_cast<E>(a) - SCA2) * AL3 + PIENI2 * 100) / 100);
     }},
    {"rule 3, running tax added before the division", 3,
     [](float a) { return static_cast<float>(((static_cast<E>(a) - SCA2) * AL3 + PIENI2) / 100); }},
};
constexpr std::size_t N_VARIANTI = sizeof varianti / sizeof varianti[0];

constexpr int PER_VARIANTE = 2;
constexpr std::uint64_t CENTESIMI_DISTINTI = std::uint64_t{1} << 24;

int regola(float a)
{
    return a <= SCA1 ? 1 : a <= SCA2 ? 2 : 3;
}

bool sbaglia(const Variante& v, float a)
{
    return regola(a) == v.regola && bits(v.tassa(a)) != bits(tassa_esatta(a));
}

// The amounts whose tax v gets wrong, at most PER_VARIANTE of them: amounts in cents first,
// as a user types them, then any float.
std::vector<std::uint32_t> sbagliati(const Variante& v)
{
    std::vector<std::uint32_t> trovati;
    auto esamina = [&](float a) {
        if (sbaglia(v, a) && std::find(trovati.begin(), trovati.end(), bits(a)) == trovati.end())
            trovati.push_back(bits(a));
        return trovati.size() < PER_VARIANTE;
    };
    for (std::uint64_t c = 1; c <= CENTESIMI_DISTINTI; ++c) {
        if (!esamina(static_cast<float>(static_cast<E>(c) / 100)))
            return trovati;
    }
    for (std::uint32_t b = 1; b < 0x7F800000u; ++b) {
        if (!esamina(da_bits(b)))
            return trovati;
    }
    return trovati;
}

// The rows, as test_tassa.cpp has them, one line each, after a comment line for each wrong way
// that gives the exact tax of every float; false if calcola_tassa misses a row's exact tax.
bool righe(std::string* testo)
{
    // Each wrong way on a thread of its own, as the cores free up.
    std::vector<std::vector<std::uint32_t>> trovati(N_VARIANTI);
    std::atomic<std::size_t> prossima{0};
    std::vector<std::thread> fili;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        fili.emplace_back([&] {
            for (std::size_t k = prossima++; k < N_VARIANTI; k = prossima++)
                trovati[k] = sbagliati(varianti[k]);
        });
    }
    for (std::thread& f : fili)
        f.join();

    std::map<std::uint32_t, std::string> nomi; // amount bits -> the wrong ways it catches
    std::ostringstream uscita;
    for (std::size_t k = 0; k < N_VARIANTI; ++k) {
        // A way that gives the exact tax of every float is no fault, and needs no row.
        if (trovati[k].size() < PER_VARIANTE)
            uscita << "    // " << varianti[k].nome << ": gives the exact tax of every float\n";
        for (const std::uint32_t b : trovati[k])
            nomi[b] += (nomi[b].empty() ? "" : "; ") + std::string(varianti[k].nome);
    }
    bool esatte = true;
    for (const auto& [b, chi] : nomi) {
        const float a = da_bits(b);
        const float t = tassa_esatta(a);
        if (bits(calcola_tassa(a)) != bits(t)) {
            std::fprintf(stderr, "calcola_tassa(%.9g) differs from the exact tax\n",
                         static_cast<double>(a));
            esatte = false;
        }
        char riga[512];
        std::snprintf(riga, sizeof riga,
                      "    {0x%08" PRIX32 "u, 0x%08" PRIX32 "u}, // %.9g -> %.9g: %s\n", b, bits(t),
                      static_cast<double>(a), static_cast<double>(t), chi.c_str());
        uscita << riga;
    }
    *testo = uscita.str();
    return esatte;
}

// The lines that open and close the rows in test_tassa.cpp.
const char INIZIO[] = "    // Rows picked by righe_tassa: begin.\n";
const char FINE[] = "    // Rows picked by righe_tassa: end.\n";

// FILE split at its markers: what comes before the rows, the rows, what comes after.
bool dividi(const std::string& file, std::string parti[3])
{
    const std::size_t a = file.find(INIZIO);
    const std::size_t b = file.find(FINE);
    if (a == std::string::npos || b == std::string::npos || b < a)
        return false;
    const std::size_t dopo_a = a + std::strlen(INIZIO);
    parti[0] = file.substr(0, dopo_a);
    parti[1] = file.substr(dopo_a, b - dopo_a);
    parti[2] = file.substr(b);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string modo = argc == 3 ? argv[1] : "";
    if (argc != 1 && !(argc == 3 && (modo == "--scrivi" || modo == "--controlla"))) {
        std::fprintf(stderr, "usage: righe_tassa [--scrivi FILE | --controlla FILE]\n");
        return 2;
    }
    std::string nuove;
    const bool esatte = righe(&nuove);
    if (argc == 1) {
        std::fputs(nuove.c_str(), stdout);
        return esatte ? 0 : 1;
    }
    std::ifstream dentro(argv[2], std::ios::binary);
    std::stringstream letto;
    letto << dentro.rdbuf();
    std::string parti[3];
    if (!dentro || !dividi(letto.str(), parti)) {
        std::fprintf(stderr, "%s: no rows between \"%.*s\" and \"%.*s\"\n", argv[2],
                     static_cast<int>(std::strlen(INIZIO) - 1), INIZIO,
                     static_cast<int>(std::strlen(FINE) - 1), FINE);
        return 1;
    }
    if (modo == "--controlla") {
        if (parti[1] == nuove) {
            std::printf("the rows of %s are the ones the law's wrong ways call for\n", argv[2]);
            return esatte ? 0 : 1;
        }
        std::printf("FAIL the rows of %s are not the ones the law's wrong ways call for; these are "
                    "(tools/follow-law puts them there):\n%s",
                    argv[2], nuove.c_str());
        return 1;
    }
    if (!esatte)
        return 1;
    std::ofstream fuori(argv[2], std::ios::binary | std::ios::trunc);
    fuori << parti[0] << nuove << parti[2];
    return fuori ? 0 : 1;
}
