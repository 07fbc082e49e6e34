// SPDX-License-Identifier: MIT
#include "lettura.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "lettura_interna.h"

namespace {

// A decimal exponent of the leading digit beyond these gives infinity or zero for sure:
// 1e40 exceeds the largest float, and 1e-46 is below half the smallest one.
constexpr long long GUIDA_MAX = 39;
constexpr long long GUIDA_MIN = -46;

// Takes the run of mantissa digits at p, in the integer part or in the fraction.
const char* cifre_mantissa(Scansione& s, const char* p, const char* fine, bool frazione)
{
    s.cifre_viste = true;
    if (s.n_cifre == 0) {
        // Leading zeros carry no digit, only a place in the fraction.
        const char* q = salta_zeri(p, fine);
        if (frazione)
            s.spostamento = somma_saturata(s.spostamento, -(q - p));
        p = q;
    }
    while (p != fine && s.n_cifre < MAX_CIFRE && cifra(*p)) {
        s.cifre[s.n_cifre++] = *p++;
        if (frazione)
            s.spostamento = somma_saturata(s.spostamento, -1);
    }
    if (s.n_cifre == MAX_CIFRE) {
        // Digits past those kept only tell whether the rest is zero, and their number.
        const char* q = salta_cifre(p, fine, &s.resto);
        if (!frazione)
            s.spostamento = somma_saturata(s.spostamento, q - p);
        p = q;
    }
    return p;
}

// Takes the run of exponent digits at p; the exponent stops growing at SATURAZIONE.
const char* prendi_esponente(Scansione& s, const char* p, const char* fine)
{
    // Leading zeros add nothing, and digits past the limit change nothing: both are skipped
    // a word at a time, so that a long exponent costs no more than a long mantissa.
    if (s.esponente == 0)
        p = salta_zeri(p, fine);
    while (p != fine && s.esponente != SATURAZIONE && cifra(*p)) {
        const int d = *p++ - '0';
        s.esponente = s.esponente > (SATURAZIONE - 9) / 10 ? SATURAZIONE : s.esponente * 10 + d;
    }
    if (s.esponente == SATURAZIONE) {
        bool ignorato = false;
        p = salta_cifre(p, fine, &ignorato);
    }
    return p;
}

// Whether c opens an exponent: an 'e' or 'E' after at least one digit of the mantissa.
bool apre_esponente(const Scansione& s, char c)
{
    return (c == 'e' || c == 'E') && s.cifre_viste;
}

// Clinger's fast path: digits that form an integer exact in a float, times or over a power of
// ten exact in a float, give the nearest float with one operation, rounded once. A float's
// significand has BIT_FLOAT bits: every integer below 2^BIT_FLOAT is exact, so up to
// CIFRE_BREVI digits are; 10^k = 2^k * 5^k is exact while 5^k is below 2^BIT_FLOAT, so up to
// POTENZA_BREVE. (On x87 the quotient is rounded to 64 bits first; a quotient this short is
// never within 2^-58 of a float's midpoint unless it is one, so the result is the same.)
constexpr int BIT_FLOAT = std::numeric_limits<float>::digits;

// The largest n with base^n below 2^BIT_FLOAT.
constexpr int esponente_esatto(long long base)
{
    int n = 0;
    for (long long p = base; p < (1LL << BIT_FLOAT); p *= base)
        ++n;
    return n;
}

constexpr int CIFRE_BREVI = esponente_esatto(10);
constexpr long long POTENZA_BREVE = esponente_esatto(5);

// 10^0 to 10^POTENZA_BREVE, each exact, so each product below is exact too.
constexpr std::array<float, POTENZA_BREVE + 1> potenze_brevi()
{
    std::array<float, POTENZA_BREVE + 1> p{};
    p[0] = 1.0f;
    for (std::size_t k = 1; k < p.size(); ++k)
        p[k] = p[k - 1] * 10.0f;
    return p;
}
constexpr std::array<float, POTENZA_BREVE + 1> DIECI_ALLA = potenze_brevi();

// The text handed to the library: the digits kept, one more for a dropped rest, then 'e' and
// the exponent, a long long with its sign.
constexpr int DIM_TESTO = MAX_CIFRE + 1 + 1 + 1 + std::numeric_limits<long long>::digits10 + 1;

// A reading that gave v.
Lettura valore(float v)
{
    return {Esito::valore, v};
}

// The float nearest to the digits kept, scaled by esp.
Lettura converti_cifre(const Scansione& s, long long esp)
{
    const float zero = s.negativo ? -0.0f : 0.0f;
    const long long guida = esp + s.n_cifre - 1;
    if (guida > GUIDA_MAX)
        return {Esito::fuori_intervallo, 0.0f};
    if (guida < GUIDA_MIN)
        return valore(zero);

    if (s.n_cifre <= CIFRE_BREVI && esp >= -POTENZA_BREVE && esp <= POTENZA_BREVE) {
        std::int32_t n = 0;
        for (int i = 0; i < s.n_cifre; ++i)
            n = n * 10 + (s.cifre[i] - '0');
        const auto m = static_cast<float>(n);
        const float v = esp >= 0 ? m * DIECI_ALLA[static_cast<std::size_t>(esp)]
                                 : m / DIECI_ALLA[static_cast<std::size_t>(-esp)];
        return valore(s.negativo ? -v : v);
    }

    // A dropped nonzero rest becomes one more digit: it moves the value off any midpoint
    // between two floats without crossing one, since no midpoint needs more than
    // MAX_CIFRE digits.
    std::array<char, DIM_TESTO> testo{};
    char* q = std::copy(s.cifre, s.cifre + s.n_cifre, testo.data());
    if (s.resto) {
        *q++ = '1';
        --esp;
    }
    *q++ = 'e';
    q = std::to_chars(q, testo.data() + testo.size(), esp).ptr;

    float v = 0.0f;
    const auto r = std::from_chars(testo.data(), q, v);
    if (r.ec == std::errc::result_out_of_range) {
        // The library reports overflow and underflow to zero alike. (libstdc++ before 12
        // reports a subnormal result so too, and would read 1e-40 as 0: a test says so.)
        if (guida > 0)
            return {Esito::fuori_intervallo, 0.0f};
        return valore(zero);
    }
    return valore(s.negativo ? -v : v);
}

} // namespace

Scansione nuova_scansione()
{
    Scansione s{};
    s.fase = Fase::spazi;
    return s;
}

const char* scansiona(Scansione& s, const char* inizio, const char* fine)
{
    const char* p = inizio;
    while (p != fine && !s.chiusa) {
        const char c = *p;
        // The compiler's jump for a phase outside the seven cannot be taken.
        switch (s.fase) { // GCOVR_EXCL_BR_LINE: no eighth phase
        case Fase::spazi:
            if (spazio(c))
                p = salta_spazi(p, fine);
            else
                s.fase = Fase::inizio;
            break;
        case Fase::inizio:
            s.fase = Fase::intera;
            if (c == '+' || c == '-') {
                s.negativo = c == '-';
                ++p;
            }
            break;
        case Fase::intera:
        case Fase::frazione:
            if (cifra(c)) {
                p = cifre_mantissa(s, p, fine, s.fase == Fase::frazione);
            } else if (c == '.' && s.fase == Fase::intera) {
                s.fase = Fase::frazione;
                ++p;
            } else if (apre_esponente(s, c)) {
                s.fase = Fase::esp_inizio;
                ++p;
            } else {
                s.chiusa = true;
            }
            break;
        case Fase::esp_inizio:
            if (c == '+' || c == '-') {
                s.esp_negativo = c == '-';
                s.fase = Fase::esp_segno;
                ++p;
            } else if (cifra(c)) {
                s.fase = Fase::esp_cifre;
            } else {
                s.chiusa = true;
            }
            break;
        case Fase::esp_segno:
        case Fase::esp_cifre:
            if (cifra(c)) {
                s.fase = Fase::esp_cifre;
                p = prendi_esponente(s, p, fine);
            } else {
                s.chiusa = true;
            }
            break;
        }
    }
    return p;
}

Lettura converti(const Scansione& s)
{
    if (s.fase == Fase::spazi)
        return {Esito::nessun_importo, 0.0f};
    if (!s.cifre_viste || s.fase == Fase::esp_inizio || s.fase == Fase::esp_segno)
        return {Esito::non_valido, 0.0f};
    if (s.n_cifre == 0)
        return valore(s.negativo ? -0.0f : 0.0f);
    const long long scritto = s.esp_negativo ? -s.esponente : s.esponente;
    return converti_cifre(s, s.spostamento + scritto);
}

Lettura leggi_testo(const char* inizio, const char* fine, const char** fermo)
{
    Scansione s = nuova_scansione();
    *fermo = scansiona(s, inizio, fine);
    return converti(s);
}
