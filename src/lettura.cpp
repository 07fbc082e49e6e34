// SPDX-License-Identifier: MIT
#include "lettura.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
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

// Takes the run of exponent digits at p; the exponent stops growing at LIMITE.
const char* prendi_esponente(Scansione& s, const char* p, const char* fine)
{
    // Leading zeros add nothing, and digits past the limit change nothing: both are skipped
    // a word at a time, so that a long exponent costs no more than a long mantissa.
    if (s.esponente == 0)
        p = salta_zeri(p, fine);
    while (p != fine && s.esponente != LIMITE && cifra(*p)) {
        const int d = *p++ - '0';
        s.esponente = s.esponente > (LIMITE - 9) / 10 ? LIMITE : s.esponente * 10 + d;
    }
    if (s.esponente == LIMITE) {
        bool ignorato = false;
        p = salta_cifre(p, fine, &ignorato);
    }
    return p;
}

// The pending mark of an exponent, if c is one and a digit came before it.
bool segno_esponente(const Scansione& s, char c)
{
    return (c == 'e' || c == 'E') && s.cifre_viste;
}

// At most this many digits, scaled by at most 10^POTENZA_BREVE either way, make a number
// whose value is one exact float operation away: the digits and the power are both exact
// floats (below 2^24, and 10^10 = 2^10 * 5^10), so one product or quotient, rounded once, is
// the nearest float. (On x87 the quotient is rounded to 64 bits first; a quotient this short
// is never within 2^-58 of a float's midpoint unless it is one, so the result is the same.)
constexpr int CIFRE_BREVI = 7;
constexpr long long POTENZA_BREVE = 10;
constexpr float DIECI_ALLA[POTENZA_BREVE + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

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
        const float v = esp >= 0 ? m * DIECI_ALLA[esp] : m / DIECI_ALLA[-esp];
        return valore(s.negativo ? -v : v);
    }

    // A dropped nonzero rest becomes one more digit: it moves the value off any midpoint
    // between two floats without crossing one, since no midpoint needs more than
    // MAX_CIFRE digits.
    std::array<char, MAX_CIFRE + 24> testo{};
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
            } else if (segno_esponente(s, c)) {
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
