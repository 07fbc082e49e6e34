// SPDX-License-Identifier: MIT
#include "lettura.h"

#include "ingresso.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

// Counters stop here, so that no input, however long, can overflow them.
constexpr long long LIMITE = 1'000'000'000'000'000'000LL;

// A decimal exponent of the leading digit beyond these gives infinity or zero for sure:
// 1e40 exceeds the largest float, and 1e-46 is below half the smallest one.
constexpr long long GUIDA_MAX = 39;
constexpr long long GUIDA_MIN = -46;

constexpr std::uint64_t OTTO_ZERI = 0x3030303030303030ULL;
constexpr std::uint64_t NIBBLE_ALTI = 0xF0F0F0F0F0F0F0F0ULL;
constexpr std::uint64_t OTTO_SEI = 0x0606060606060606ULL;

// One read of standard input; large enough to keep system calls rare on a long amount.
constexpr int DIM_BLOCCO = 1 << 16;

// White space as the C locale has it.
bool spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool cifra(char c)
{
    return c >= '0' && c <= '9';
}

// x + d, kept within [-LIMITE, LIMITE].
long long somma_saturata(long long x, long long d)
{
    if (d > 0)
        return d > LIMITE - x ? LIMITE : x + d;
    return d < -LIMITE - x ? -LIMITE : x + d;
}

// The eight bytes at p as one word, whatever their alignment.
std::uint64_t otto(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Bytes of a word that are not '0', as nonzero bits.
std::uint64_t non_zeri(std::uint64_t w)
{
    return w ^ OTTO_ZERI;
}

// Bytes of a word that are not digits, as nonzero bits: a byte is a digit when its high
// nibble is 3 both as it is and after adding 6.
std::uint64_t non_cifre(std::uint64_t w)
{
    return ((w & NIBBLE_ALTI) ^ OTTO_ZERI) | (((w + OTTO_SEI) & NIBBLE_ALTI) ^ OTTO_ZERI);
}

// End of the run of '0' that starts at p.
const char* salta_zeri(const char* p, const char* fine)
{
    // Four words a turn: a long run costs little more than the read that brought it.
    while (fine - p >= 32 &&
           (non_zeri(otto(p)) | non_zeri(otto(p + 8)) | non_zeri(otto(p + 16)) |
            non_zeri(otto(p + 24))) == 0)
        p += 32;
    while (fine - p >= 8 && non_zeri(otto(p)) == 0)
        p += 8;
    while (p != fine && *p == '0')
        ++p;
    return p;
}

// End of the run of digits that starts at p; *non_zero is set if one of them is not '0'.
const char* salta_cifre(const char* p, const char* fine, bool* non_zero)
{
    std::uint64_t diversi = 0;
    while (fine - p >= 32) {
        const std::uint64_t a = otto(p), b = otto(p + 8), c = otto(p + 16), d = otto(p + 24);
        if ((non_cifre(a) | non_cifre(b) | non_cifre(c) | non_cifre(d)) != 0)
            break;
        diversi |= non_zeri(a) | non_zeri(b) | non_zeri(c) | non_zeri(d);
        p += 32;
    }
    while (fine - p >= 8 && non_cifre(otto(p)) == 0) {
        diversi |= non_zeri(otto(p));
        p += 8;
    }
    while (p != fine && cifra(*p)) {
        diversi |= static_cast<unsigned char>(*p ^ '0');
        ++p;
    }
    if (diversi != 0)
        *non_zero = true;
    return p;
}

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
const char* cifre_esponente(Scansione& s, const char* p, const char* fine)
{
    while (p != fine && cifra(*p)) {
        const int d = *p++ - '0';
        s.esponente = s.esponente > (LIMITE - 9) / 10 ? LIMITE : s.esponente * 10 + d;
    }
    return p;
}

// The pending mark of an exponent, if c is one and a digit came before it.
bool segno_esponente(const Scansione& s, char c)
{
    return (c == 'e' || c == 'E') && s.cifre_viste;
}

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
        // The library reports underflow to zero and overflow alike.
        if (guida > 0)
            return {Esito::fuori_intervallo, 0.0f};
        return valore(zero);
    }
    return valore(s.negativo ? -v : v);
}

} // namespace

// A scan that has seen nothing yet.
Scansione nuova_scansione()
{
    Scansione s{};
    s.fase = Fase::spazi;
    return s;
}

// Takes the characters of [inizio, fine) that continue the number; returns where it stopped,
// which is fine when all of them fitted and the number may go on in the next piece.
const char* scansiona(Scansione& s, const char* inizio, const char* fine)
{
    const char* p = inizio;
    while (p != fine && !s.chiusa) {
        const char c = *p;
        switch (s.fase) {
        case Fase::spazi:
            if (spazio(c))
                ++p;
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
                p = cifre_esponente(s, p, fine);
            } else {
                s.chiusa = true;
            }
            break;
        }
    }
    return p;
}

// The outcome of a scan that stopped, or whose input has ended.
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

// Reads a number at the start of [inizio, fine), which holds the whole input; *fermo, if
// given, receives where the reading stopped.
Lettura leggi_testo(const char* inizio, const char* fine, const char** fermo)
{
    Scansione s = nuova_scansione();
    const char* p = scansiona(s, inizio, fine);
    if (fermo != nullptr)
        *fermo = p;
    return converti(s);
}

namespace {

// Where each read of standard input lands; the scan looks at it in place.
char blocco[DIM_BLOCCO];

} // namespace

// Reads a number from standard input as it arrives, answering as soon as the character
// that ends it has come; where standard input can be moved back, what follows the number
// is left unread.
Lettura leggi_importo()
{
    Scansione s = nuova_scansione();
    for (;;) {
        const int n = leggi_ingresso(blocco, DIM_BLOCCO);
        if (n < 0)
            return {Esito::errore_lettura, 0.0f};
        if (n == 0)
            return converti(s);
        const char* fine = blocco + n;
        const char* fermo = scansiona(s, blocco, fine);
        if (fermo != fine) {
            restituisci_ingresso(static_cast<int>(fine - fermo));
            return converti(s);
        }
    }
}
