// SPDX-License-Identifier: MIT
#include "formato.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int CIFRE_SIGNIFICATIVE = 6;
// The six digits of a number, from 10^5 to 10^6 - 1.
constexpr std::uint32_t SEI_MIN = 100000;
constexpr std::uint32_t SEI_FINE = 1000000;
// Seven digits: the six and the one that rounds them.
constexpr std::uint32_t SETTE_FINE = 10000000;

constexpr std::uint32_t POTENZE[] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int MAX_POTENZA = 9;

// A nonnegative integer in 32-bit limbs, lowest first: wide enough for the exact value of any
// float times the power of ten that brings it to seven digits, 2^24 * 10^51 < 2^194.
constexpr int LIMBI = 8;
struct Grande {
    std::uint32_t limbo[LIMBI];
    int n; // the limbs in use
};

// Multiplies g by k.
void moltiplica(Grande& g, std::uint32_t k)
{
    std::uint64_t riporto = 0;
    for (int i = 0; i < g.n; ++i) {
        const std::uint64_t x = std::uint64_t{g.limbo[i]} * k + riporto;
        g.limbo[i] = static_cast<std::uint32_t>(x);
        riporto = x >> 32;
    }
    if (riporto != 0)
        g.limbo[g.n++] = static_cast<std::uint32_t>(riporto);
}

// Divides g by k; gives the remainder.
std::uint32_t dividi(Grande& g, std::uint32_t k)
{
    std::uint64_t resto = 0;
    for (int i = g.n; i-- > 0;) {
        const std::uint64_t x = (resto << 32) | g.limbo[i];
        g.limbo[i] = static_cast<std::uint32_t>(x / k);
        resto = x % k;
    }
    while (g.n > 1 && g.limbo[g.n - 1] == 0)
        --g.n;
    return static_cast<std::uint32_t>(resto);
}

// Multiplies g by 10^k.
void per_dieci(Grande& g, int k)
{
    for (; k > MAX_POTENZA; k -= MAX_POTENZA)
        moltiplica(g, POTENZE[MAX_POTENZA]);
    moltiplica(g, POTENZE[k]);
}

// Divides g by 10^k; says whether the division left a remainder.
bool fra_dieci(Grande& g, int k)
{
    std::uint32_t resti = 0;
    for (; k > MAX_POTENZA; k -= MAX_POTENZA)
        resti |= dividi(g, POTENZE[MAX_POTENZA]);
    return (resti | dividi(g, POTENZE[k])) != 0;
}

// Limb i of g, 0 beyond the limbs in use.
std::uint32_t limbo(const Grande& g, int i)
{
    return i < g.n ? g.limbo[i] : 0;
}

// The bits of g from s up, which must fit in 32 bits; *resto receives whether a bit below s
// was set.
std::uint32_t sopra(const Grande& g, int s, bool* resto)
{
    const int parola = s / 32;
    const int bit = s % 32;
    *resto = (limbo(g, parola) & ((std::uint32_t{1} << bit) - 1)) != 0;
    for (int i = 0; i < parola; ++i)
        *resto = *resto || limbo(g, i) != 0;
    const std::uint64_t due = (std::uint64_t{limbo(g, parola + 1)} << 32) | limbo(g, parola);
    return static_cast<std::uint32_t>(due >> bit);
}

// The position of the highest set bit of m, which is not 0.
int bit_alto(std::uint32_t m)
{
    int p = 0;
    while ((m >> p) > 1)
        ++p;
    return p;
}

// The powers of two a float's highest set bit can weigh: 2^-149 to 2^127.
constexpr int P_MIN = -149;
constexpr int P_MAX = 127;
// Where log10_due is exact.
constexpr int LOG10_DUE_DOMINIO = 1650;
static_assert(-LOG10_DUE_DOMINIO < P_MIN && P_MAX < LOG10_DUE_DOMINIO,
              "log10_due is exact over a float's exponents");

// floor(p * log10(2)), for |p| < LOG10_DUE_DOMINIO.
constexpr int log10_due(int p)
{
    constexpr int LOG10_2 = 78913; // log10(2) * 2^18, rounded down
    return p >= 0 ? (p * LOG10_2) >> 18 : -((-p * LOG10_2 + (1 << 18) - 1) >> 18);
}
// Spot checks at the ends of the domain and where floor(p log10 2) steps: 10 = 2^3.32...
static_assert(log10_due(P_MIN) == -45 && log10_due(P_MAX) == 38 && log10_due(3) == 0 &&
                  log10_due(4) == 1 && log10_due(-1) == -1 && log10_due(-4) == -2 &&
                  log10_due(1649) == 496 && log10_due(-1649) == -497,
              "log10_due is floor(p * log10(2))");

// A number m * 10^(esponente - 5) with m of six digits, SEI_MIN <= m < SEI_FINE.
struct Decimale {
    std::uint32_t cifre;
    int esponente;
};

// The first stage: mantissa * 2^esp2 (mantissa > 0, its highest set bit alto) scaled by
// 10^-k, where k = x - 6 for the decimal exponent x of that highest bit's weight: the integer
// part, of seven or eight digits, and in *resto whether a nonzero fraction was dropped. Exact:
// the value lives in a big integer.
std::uint32_t scala(std::uint32_t mantissa, int esp2, int k, bool* resto)
{
    Grande g{};
    *resto = false;
    if (esp2 >= 0) {
        // An integer from 2^23 up to 2^128: at least seven digits, so k >= 0, and it is divided
        // by 10^k, or left as it is.
        const std::uint64_t w = std::uint64_t{mantissa} << (esp2 % 32);
        g.n = esp2 / 32 + 2;
        g.limbo[esp2 / 32] = static_cast<std::uint32_t>(w);
        g.limbo[esp2 / 32 + 1] = static_cast<std::uint32_t>(w >> 32);
        if (k > 0)
            *resto = fra_dieci(g, k);
        return limbo(g, 0);
    }
    // Below 2^23 < 10^7, so k <= 0: the value times 10^-k, then the binary point.
    g.limbo[0] = mantissa;
    g.n = 1;
    per_dieci(g, -k);
    return sopra(g, -esp2, resto);
}

// The second stage: t * 10^(esponente - 6), t of seven or eight digits and resto whether a
// nonzero fraction was dropped below it, rounded to six significant digits, to nearest, ties
// to even.
Decimale arrotonda(std::uint32_t t, bool resto, int esponente)
{
    if (t >= SETTE_FINE) {
        resto = resto || t % 10 != 0;
        t /= 10;
        ++esponente;
    }
    std::uint32_t cifre = t / 10;
    const std::uint32_t ultima = t % 10;
    if (ultima > 5 || (ultima == 5 && (resto || cifre % 2 != 0))) {
        if (++cifre == SEI_FINE) {
            cifre = SEI_MIN;
            ++esponente;
        }
    }
    return {cifre, esponente};
}

// mantissa * 2^esp2 (mantissa > 0, as a float's fields give it, its highest set bit alto)
// rounded to six significant digits, to nearest, ties to even, from its exact value.
Decimale sei_cifre(std::uint32_t mantissa, int esp2, int alto)
{
    // The value lies in [2^p, 2^(p+1)), so its decimal exponent is x or x + 1.
    const int p = esp2 + alto;
    assert(p >= P_MIN && p <= P_MAX); // GCOVR_EXCL_BR_LINE: a float's fields keep p in range
    const int x = log10_due(p);
    bool resto = false;
    const std::uint32_t t = scala(mantissa, esp2, x - CIFRE_SIGNIFICATIVE, &resto);
    return arrotonda(t, resto, x);
}

// Writes the n digits of d, as many as it has, with leading zeros up to n.
char* scrivi_cifre(char* fine, std::uint32_t d, int n)
{
    for (int i = n; i-- > 0;) {
        fine[i] = static_cast<char>('0' + d % 10);
        d /= 10;
    }
    return fine + n;
}

// Writes the n digits of d (not 0) but its trailing zeros.
char* senza_zeri(char* fine, std::uint32_t d, int n)
{
    for (; d % 10 == 0; d /= 10)
        --n;
    return scrivi_cifre(fine, d, n);
}

// Writes the fraction of n digits f as the decimal point and its digits but their trailing
// zeros; nothing when they are all zeros.
char* frazione(char* fine, std::uint32_t f, int n)
{
    if (f == 0)
        return fine;
    *fine++ = '.';
    return senza_zeri(fine, f, n);
}

// ddd.ddd, or ddd: d in fixed notation, for a decimal exponent from 0 to 5.
char* scrivi_fissa(char* fine, Decimale d)
{
    const int dopo = CIFRE_SIGNIFICATIVE - 1 - d.esponente;
    fine = scrivi_cifre(fine, d.cifre / POTENZE[dopo], d.esponente + 1);
    return frazione(fine, d.cifre % POTENZE[dopo], dopo);
}

// 0.000ddd: d in fixed notation, for a decimal exponent from -4 to -1.
char* scrivi_piccolo(char* fine, Decimale d)
{
    *fine++ = '0';
    *fine++ = '.';
    for (int i = -1; i > d.esponente; --i)
        *fine++ = '0';
    return senza_zeri(fine, d.cifre, CIFRE_SIGNIFICATIVE);
}

// d.ddde+XX: d in scientific notation, the exponent with at least cifre_esp digits.
char* scrivi_scientifica(char* fine, Decimale d, int cifre_esp)
{
    const int x = d.esponente;
    fine = scrivi_cifre(fine, d.cifre / SEI_MIN, 1);
    fine = frazione(fine, d.cifre % SEI_MIN, CIFRE_SIGNIFICATIVE - 1);
    *fine++ = 'e';
    *fine++ = x < 0 ? '-' : '+';
    // A float's decimal exponent has at most two digits.
    return scrivi_cifre(fine, static_cast<std::uint32_t>(x < 0 ? -x : x), std::max(cifre_esp, 2));
}

} // namespace

int cifre_esponente()
{
    const char* v = std::getenv("PRINTF_EXPONENT_DIGITS");
    return v != nullptr && v[0] >= '0' && v[0] <= '2' ? 2 : 3;
}

char* formatta(char* inizio, float v, int cifre_esp)
{
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    char* fine = inizio;
    if ((b >> 31) != 0)
        *fine++ = '-';
    const std::uint32_t campo = (b >> 23) & 0xFF;
    std::uint32_t mantissa = b & 0x7FFFFF;
    if (campo == 0xFF) {
        const char* nome = mantissa == 0 ? "inf" : "nan";
        return std::copy(nome, nome + 3, fine);
    }
    if (campo == 0 && mantissa == 0) {
        *fine++ = '0';
        return fine;
    }
    int esp2 = -149;
    int alto = 23;
    if (campo != 0) {
        mantissa |= 0x800000;
        esp2 = static_cast<int>(campo) - 150;
    } else {
        alto = bit_alto(mantissa);
    }
    const Decimale d = sei_cifre(mantissa, esp2, alto);
    // The third stage: the text, in the notation the decimal exponent calls for.
    if (d.esponente >= 0 && d.esponente < CIFRE_SIGNIFICATIVE)
        return scrivi_fissa(fine, d);
    if (d.esponente < 0 && d.esponente >= -4)
        return scrivi_piccolo(fine, d);
    return scrivi_scientifica(fine, d, cifre_esp);
}
