// SPDX-License-Identifier: MIT
// Writes, and checks, the rows of the unit tax table that follow from the law, each with the
// exact tax the reference gives and what it is there for, which this program establishes:
//  - amounts every law is tried on (zeros, the extremes, infinities, a few typed amounts);
//  - each bound of the table, and the float just above it;
//  - a tie: the first whole amount from 2^24 up (then any float from the least) whose exact tax
//    is halfway between two floats, so that the rounding to even shows;
//  - for each wrong way of computing the tax (a float intermediate, a rate applied as a
//    fraction, the product divided first, the sum done before the division, the tax of the
//    full brackets kept unrounded, a bound one unit off) and each bracket it can touch, the
//    first two amounts in cents (0.01, 0.02, ... up to 2^24 cents, where cents stop being
//    distinct floats) whose tax it gets wrong, or the first two floats where no amount in cents
//    shows it; a wrong way that gives the exact tax of every float is named as such, and no
//    seeded fault that mirrors it can be caught.
// The wrong ways are built from the table, so they follow the law whatever its shape.
//   righe_tassa                   prints the rows, as test_tassa.cpp has them
//   righe_tassa --write FILE   puts them in FILE between its two marker lines
//   righe_tassa --check FILE   fails unless FILE holds exactly these rows
//   righe_tassa --cases FILE   fails unless FILE's hand-worked amounts pin one in every bracket,
//                              which --write and --check require too, at once
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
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
constexpr std::size_t N = N_SCAGLIONI;

// Amounts every law is tried on: zeros, the smallest and largest floats of either sign, the
// infinities, and a few that people type.
const float IMPORTI_FISSI[] = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               0.1f,
                               3.3f,
                               12.0f,
                               13.0f,
                               123456.78125f,
                               999999.0f,
                               1000000.0f,
                               FLT_MAX,
                               -FLT_MAX,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};

// Bound k and rate k of the table, as the rules use them.
E tetto(std::size_t k)
{
    return SCAGLIONI[k].tetto;
}

E aliquota(std::size_t k)
{
    return SCAGLIONI[k].aliquota;
}

// The tax of the full brackets 0 to k as the rules store it, a float after each; and kept in
// long double throughout, as a wrong way would. Worked out once for every k.
float pieni_float(std::size_t k)
{
    static const std::vector<float> tabella = [] {
        std::vector<float> t(N, static_cast<float>(tetto(0) * aliquota(0) / 100));
        for (std::size_t i = 1; i + 1 < N; ++i)
            t[i] = static_cast<float>(t[i - 1] + (tetto(i) - tetto(i - 1)) * aliquota(i) / 100);
        return t;
    }();
    return tabella[k];
}

E pieni_esteso(std::size_t k)
{
    static const std::vector<E> tabella = [] {
        std::vector<E> t(N, tetto(0) * aliquota(0) / 100);
        for (std::size_t i = 1; i + 1 < N; ++i)
            t[i] = t[i - 1] + (tetto(i) - tetto(i - 1)) * aliquota(i) / 100;
        return t;
    }();
    return tabella[k];
}

// The bracket of an amount.
std::size_t scaglione(float a)
{
    std::size_t k = 0;
    while (k + 1 < N && !(a <= SCAGLIONI[k].tetto))
        ++k;
    return k;
}

enum class Modo {
    prodotto_float,
    quoziente_float,
    frazione_float,
    frazione_double,
    diviso_prima,
    differenza_float,
    somma_prima,
    corrente_prima,
    pieni_non_arrotondati,
    limite_piu_basso,
    limite_piu_alto,
};

// A wrong way of computing the tax: its kind, the bracket whose rule it changes, the bracket of
// the amounts it can get wrong, and its name.
struct Variante {
    Modo modo;
    std::size_t k;
    std::size_t regola;
    std::string nome;
};

// Every wrong way the table allows: the slice's arithmetic of each bracket, and each bound
// moved by one unit.
std::vector<Variante> varianti()
{
    std::vector<Variante> v;
    for (std::size_t k = 0; k < N; ++k) {
        const std::string s = "bracket " + std::to_string(k + 1) + ", ";
        if (k > 0)
            v.push_back({Modo::differenza_float, k, k, s + "difference rounded to float"});
        v.push_back({Modo::prodotto_float, k, k, s + "product rounded to float"});
        if (k > 0)
            v.push_back({Modo::quoziente_float, k, k, s + "quotient rounded to float"});
        v.push_back({Modo::frazione_float, k, k, s + "rate as a float fraction"});
        v.push_back({Modo::frazione_double, k, k, s + "rate as a double fraction"});
        v.push_back({Modo::diviso_prima, k, k, s + "product divided first"});
        if (k > 0) {
            v.push_back({Modo::somma_prima, k, k, s + "sum before the division"});
            v.push_back({Modo::corrente_prima, k, k, s + "running tax added before the division"});
            v.push_back(
                {Modo::pieni_non_arrotondati, k, k, s + "full brackets' tax not stored in float"});
        }
        if (k + 1 < N) {
            v.push_back({Modo::limite_piu_basso, k, k, s + "its bound one unit lower"});
            v.push_back({Modo::limite_piu_alto, k, k + 1, s + "its bound one unit higher"});
        }
    }
    return v;
}

// The tax of a, an amount of v's bracket, computed v's wrong way.
float tassa_sbagliata(const Variante& v, float a)
{
    const std::size_t k = v.k;
    const E x = a;
    if (v.modo == Modo::limite_piu_basso) {
        // Amounts within a unit below bound k taxed by the bracket above.
        if (!(x > tetto(k) - 1))
            return calcola_tassa(a);
        return static_cast<float>((x - tetto(k)) * aliquota(k + 1) / 100 + pieni_float(k));
    }
    if (v.modo == Modo::limite_piu_alto) {
        // Amounts within a unit above bound k taxed by bracket k.
        if (!(x <= tetto(k) + 1))
            return calcola_tassa(a);
        if (k == 0)
            return static_cast<float>(x * aliquota(0) / 100);
        return static_cast<float>((x - tetto(k - 1)) * aliquota(k) / 100 + pieni_float(k - 1));
    }
    const E r = aliquota(k);
    if (k == 0) {
        switch (v.modo) {
        case Modo::prodotto_float:
            return static_cast<float>(static_cast<E>(a * SCAGLIONI[0].aliquota) / 100);
        case Modo::frazione_float:
            return static_cast<float>(x * (SCAGLIONI[0].aliquota / 100.0f));
        case Modo::frazione_double:
            return static_cast<float>(x * (static_cast<double>(SCAGLIONI[0].aliquota) / 100.0));
        default:
            return static_cast<float>(x / 100 * r);
        }
    }
    const E l = tetto(k - 1);
    const float p = pieni_float(k - 1);
    const float rf = SCAGLIONI[k].aliquota;
    switch (v.modo) {
    case Modo::differenza_float:
        return static_cast<float>(static_cast<E>(a - SCAGLIONI[k - 1].tetto) * r / 100 + p);
    case Modo::prodotto_float:
        return static_cast<float>(static_cast<E>(static_cast<float>((x - l) * r)) / 100 + p);
    case Modo::quoziente_float:
        return static_cast<float>(static_cast<E>(static_cast<float>((x - l) * r / 100)) + p);
    case Modo::frazione_float:
        return static_cast<float>((x - l) * (rf / 100.0f) + p);
    case Modo::frazione_double:
        return static_cast<float>((x - l) * (static_cast<double>(rf) / 100.0) + p);
    case Modo::diviso_prima:
        return static_cast<float>((x - l) / 100 * r + p);
    case Modo::somma_prima:
        return static_cast<float>(((x - l) * r + static_cast<E>(p) * 100) / 100);
    case Modo::corrente_prima:
        return static_cast<float>(((x - l) * r + p) / 100);
    default:
        return static_cast<float>((x - l) * r / 100 + pieni_esteso(k - 1));
    }
}

constexpr std::size_t PER_VARIANTE = 2;
constexpr std::uint64_t CENTESIMI_DISTINTI = std::uint64_t{1} << 24;
constexpr std::uint64_t PEZZO = std::uint64_t{1} << 16;

// Walks the amounts importo(0) ... importo(n - 1) in order, a block of chunks at a time on all
// cores, while cerca says it wants more: cerca(i, a) looks at amount i, into the results of
// its chunk, which unisci then takes in order.
template <class Risultato, class Importo, class Cerca, class Unisci, class Ancora>
void percorri(std::uint64_t n, const Importo& importo, const Cerca& cerca, const Unisci& unisci,
              const Ancora& ancora)
{
    const unsigned n_fili = std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t per_blocco = std::uint64_t{4} * n_fili;
    for (std::uint64_t inizio = 0; inizio < n && ancora(); inizio += per_blocco * PEZZO) {
        const std::uint64_t pezzi = std::min(per_blocco, (n - inizio + PEZZO - 1) / PEZZO);
        std::vector<Risultato> risultati(pezzi);
        std::atomic<std::uint64_t> prossimo{0};
        std::vector<std::thread> fili;
        for (unsigned f = 0; f < n_fili; ++f) {
            fili.emplace_back([&] {
                for (std::uint64_t p = prossimo++; p < pezzi; p = prossimo++) {
                    const std::uint64_t da = inizio + p * PEZZO;
                    const std::uint64_t a = std::min(n, da + PEZZO);
                    for (std::uint64_t i = da; i < a; ++i)
                        cerca(risultati[p], importo(i));
                }
            });
        }
        for (std::thread& f : fili)
            f.join();
        for (const Risultato& r : risultati)
            unisci(r);
    }
}

// For each wrong way, the first PER_VARIANTE amounts whose tax it gets wrong: amounts in cents
// first, as a user types them, then any positive float. The walk compares with calcola_tassa,
// which esaustivo_tassa proves equal to the exact reference on every float, at a fraction of
// the reference's cost; righe checks each amount found against the reference itself.
std::vector<std::vector<std::uint32_t>> sbagliati(const std::vector<Variante>& vv)
{
    std::vector<std::vector<std::uint32_t>> trovati(vv.size());
    std::vector<std::vector<std::size_t>> per_scaglione(N); // the wrong ways of each bracket
    for (std::size_t j = 0; j < vv.size(); ++j)
        per_scaglione[vv[j].regola].push_back(j);
    using Parziale = std::vector<std::vector<std::uint32_t>>;
    auto cerca = [&](Parziale& r, float a) {
        if (r.empty())
            r.resize(vv.size());
        bool calcolata = false;
        float esatta = 0.0f;
        for (const std::size_t j : per_scaglione[scaglione(a)]) {
            if (trovati[j].size() >= PER_VARIANTE || r[j].size() >= PER_VARIANTE)
                continue;
            if (!calcolata) {
                esatta = calcola_tassa(a);
                calcolata = true;
            }
            if (bits(tassa_sbagliata(vv[j], a)) != bits(esatta))
                r[j].push_back(bits(a));
        }
    };
    auto unisci = [&](const Parziale& r) {
        for (std::size_t j = 0; j < r.size(); ++j) {
            for (const std::uint32_t b : r[j]) {
                if (trovati[j].size() < PER_VARIANTE &&
                    std::find(trovati[j].begin(), trovati[j].end(), b) == trovati[j].end())
                    trovati[j].push_back(b);
            }
        }
    };
    auto ancora = [&] {
        return std::any_of(trovati.begin(), trovati.end(),
                           [](const auto& t) { return t.size() < PER_VARIANTE; });
    };
    percorri<Parziale>(
        CENTESIMI_DISTINTI,
        [](std::uint64_t c) { return static_cast<float>(static_cast<E>(c + 1) / 100); }, cerca,
        unisci, ancora);
    percorri<Parziale>(
        0x7F800000u - 1, [](std::uint64_t b) { return da_bits(static_cast<std::uint32_t>(b + 1)); },
        cerca, unisci, ancora);
    return trovati;
}

// The first whole amount from 2^24 up, then the first positive float, whose exact tax is halfway
// between two floats; 0 when there is none.
std::uint32_t pareggio()
{
    std::uint32_t trovato = 0;
    using Parziale = std::uint32_t;
    auto cerca = [](Parziale& r, float a) {
        bool pari = false;
        if (r == 0 && !std::isnan(tassa_esatta(a, &pari)) && pari)
            r = bits(a);
    };
    auto unisci = [&](Parziale r) {
        if (trovato == 0)
            trovato = r;
    };
    auto ancora = [&] { return trovato == 0; };
    const std::uint32_t interi = bits(16777216.0f);
    percorri<Parziale>(
        0x7F800000u - interi,
        [interi](std::uint64_t i) { return da_bits(static_cast<std::uint32_t>(interi + i)); },
        cerca, unisci, ancora);
    percorri<Parziale>(
        interi - 1, [](std::uint64_t b) { return da_bits(static_cast<std::uint32_t>(b + 1)); },
        cerca, unisci, ancora);
    return trovato;
}

// The rows, as test_tassa.cpp has them, one line each and in the order of their amounts' bit
// patterns, after a comment line for each wrong way that gives the exact tax of every float;
// false if calcola_tassa misses a row's exact tax.
bool righe(std::string* testo)
{
    std::map<std::uint32_t, std::string> perche; // amount bits -> what the row is there for
    auto aggiungi = [&perche](float a, const std::string& motivo) {
        std::string& m = perche[bits(a)];
        m += (m.empty() ? "" : "; ") + motivo;
    };
    for (const float a : IMPORTI_FISSI)
        aggiungi(a, "an amount every law is tried on");
    for (std::size_t k = 0; k + 1 < N; ++k) {
        aggiungi(SCAGLIONI[k].tetto, "bound " + std::to_string(k + 1));
        aggiungi(std::nextafter(SCAGLIONI[k].tetto, FLT_MAX),
                 "just above bound " + std::to_string(k + 1));
    }
    std::ostringstream uscita;
    const std::uint32_t pari = pareggio();
    if (pari != 0)
        aggiungi(da_bits(pari), "its exact tax is halfway between two floats");
    else
        uscita << "    // no amount's exact tax is halfway between two floats\n";
    bool esatte = true;
    const std::vector<Variante> vv = varianti();
    const std::vector<std::vector<std::uint32_t>> trovati = sbagliati(vv);
    for (std::size_t j = 0; j < vv.size(); ++j) {
        // A way that gives the exact tax of every float is no fault, and needs no row.
        if (trovati[j].size() < PER_VARIANTE)
            uscita << "    // " << vv[j].nome << ": gives the exact tax of every float\n";
        for (const std::uint32_t b : trovati[j]) {
            if (bits(tassa_sbagliata(vv[j], da_bits(b))) == bits(tassa_esatta(da_bits(b)))) {
                std::fprintf(stderr, "%s gives the exact tax of %.9g, which it was found to miss\n",
                             vv[j].nome.c_str(), static_cast<double>(da_bits(b)));
                esatte = false;
            }
            aggiungi(da_bits(b), vv[j].nome);
        }
    }
    for (const auto& [b, motivo] : perche) {
        const float a = da_bits(b);
        const float t = tassa_esatta(a);
        if (bits(calcola_tassa(a)) != bits(t)) {
            std::fprintf(stderr, "calcola_tassa(%.9g) differs from the exact tax\n",
                         static_cast<double>(a));
            esatte = false;
        }
        char riga[1024];
        std::snprintf(riga, sizeof riga,
                      "    {0x%08" PRIX32 "u, 0x%08" PRIX32 "u}, // %.9g -> %.9g: %s\n", b, bits(t),
                      static_cast<double>(a), static_cast<double>(t), motivo.c_str());
        uscita << riga;
    }
    *testo = uscita.str();
    return esatte;
}

// Whether the hand-worked amounts of test_tassa.cpp (its array casi, "{20000.0f, 1350.0f},"
// a line) pin at least one amount in every bracket, so that a typo in a bound or a rate of any
// of them fails there, whatever the rows written from the law say; names each bracket that
// has none.
bool casi_in_ogni_scaglione(const std::string& file, const char* nome)
{
    const std::size_t inizio = file.find("const Caso casi[] = {");
    const std::size_t fine = file.find("};", inizio);
    if (inizio == std::string::npos || fine == std::string::npos) {
        std::fprintf(stderr, "%s: no array casi of hand-worked amounts\n", nome);
        return false;
    }
    std::vector<bool> pinti(N, false);
    std::istringstream elenco(file.substr(inizio, fine - inizio));
    for (std::string riga; std::getline(elenco, riga);) {
        float importo = 0.0f;
        if (std::sscanf(riga.c_str(), " {%ff,", &importo) == 1)
            pinti[scaglione(importo)] = true;
    }
    bool tutti = true;
    for (std::size_t k = 0; k < N; ++k) {
        if (pinti[k])
            continue;
        auto cifra = [](std::size_t i) { return std::to_string(static_cast<long long>(tetto(i))); };
        const std::string dove = k == 0       ? "up to " + cifra(0)
                                 : k + 1 == N ? "above " + cifra(k - 1)
                                              : "from " + cifra(k - 1) + " to " + cifra(k);
        std::fprintf(stderr,
                     "%s: no hand-worked amount of casi falls in bracket %zu (%s): add one, with "
                     "its tax worked out by hand\n",
                     nome, k + 1, dove.c_str());
        tutti = false;
    }
    return tutti;
}

// The lines that open and close the rows in test_tassa.cpp.
const char INIZIO[] = "    // Rows written by righe_tassa: begin.\n";
const char FINE[] = "    // Rows written by righe_tassa: end.\n";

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
    if (argc != 1 &&
        !(argc == 3 && (modo == "--write" || modo == "--check" || modo == "--cases"))) {
        std::fprintf(stderr, "usage: righe_tassa [--write FILE | --check FILE | --cases FILE]\n");
        return 2;
    }
    std::string parti[3];
    if (argc == 3) {
        // The file first, which takes no time, the rows then, which take minutes.
        std::ifstream dentro(argv[2], std::ios::binary);
        std::stringstream testo;
        testo << dentro.rdbuf();
        const std::string letto = testo.str();
        if (!dentro || !dividi(letto, parti)) {
            std::fprintf(stderr, "%s: no rows between \"%.*s\" and \"%.*s\"\n", argv[2],
                         static_cast<int>(std::strlen(INIZIO) - 1), INIZIO,
                         static_cast<int>(std::strlen(FINE) - 1), FINE);
            return 1;
        }
        if (!casi_in_ogni_scaglione(letto, argv[2]))
            return 1;
        if (modo == "--cases")
            return 0;
    }
    std::string nuove;
    const bool esatte = righe(&nuove);
    if (argc == 1) {
        std::fputs(nuove.c_str(), stdout);
        return esatte ? 0 : 1;
    }
    if (modo == "--check") {
        if (parti[1] == nuove) {
            std::printf("the rows of %s are the ones the law calls for\n", argv[2]);
            return esatte ? 0 : 1;
        }
        std::printf("FAIL the rows of %s are not the ones the law calls for; these are "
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
