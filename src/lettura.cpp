#include "lettura.h"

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

// One read from the stream; large enough to keep system calls rare on long input.
constexpr int DIM_BLOCCO = 1 << 16;

// Characters read one at a time before reading turns to whole blocks: more than any amount
// a person types.
constexpr int PRIMI_A_UNO = 4096;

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

// End of the run of '0' that starts at p.
const char* salta_zeri(const char* p, const char* fine)
{
    while (fine - p >= 8 && otto(p) == OTTO_ZERI)
        p += 8;
    while (p != fine && *p == '0')
        ++p;
    return p;
}

// End of the run of digits that starts at p; *non_zero is set if one of them is not '0'.
const char* salta_cifre(const char* p, const char* fine, bool* non_zero)
{
    std::uint64_t diversi = 0;
    while (fine - p >= 8) {
        const std::uint64_t w = otto(p);
        // Every byte is a digit when its high nibble is 3 both as it is and after adding 6.
        if ((w & NIBBLE_ALTI) != OTTO_ZERI || ((w + OTTO_SEI) & NIBBLE_ALTI) != OTTO_ZERI)
            break;
        diversi |= w ^ OTTO_ZERI;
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

// Filled with line ends, never with NUL: after a read the first NUL past the one that ends
// the text shows that the text itself held a NUL.
constexpr std::array<char, DIM_BLOCCO> blocco_vuoto() noexcept
{
    std::array<char, DIM_BLOCCO> b{};
    // std::fill becomes constexpr only in C++20.
    for (char& c : b)
        c = '\n'; // cppcheck-suppress useStlAlgorithm
    return b;
}

std::array<char, DIM_BLOCCO> blocco = blocco_vuoto();
char memoria_stream[DIM_BLOCCO];

// Number of characters the last fgets put into blocco, a NUL among them counted as one.
std::size_t lunghezza_letta(std::FILE* ingresso)
{
    const std::size_t n = std::strlen(blocco.data());
    // fgets stops early only after a line end or at the end of the input; anywhere
    // else, the first NUL was read from the input.
    if (n == blocco.size() - 1 || (n > 0 && blocco[n - 1] == '\n'))
        return n;
    if (std::feof(ingresso) == 0)
        return n + 1;
    const bool altro_nul = std::memchr(blocco.data() + n + 1, '\0', blocco.size() - n - 1) != nullptr;
    return altro_nul ? n + 1 : n;
}

// The outcome when the stream has no more to give: a read error, or the end of the input.
Lettura fine_flusso(std::FILE* ingresso, const Scansione& s)
{
    return std::ferror(ingresso) != 0 ? Lettura{Esito::errore_lettura, 0.0f} : converti(s);
}

} // namespace

// Reads a number from a stream on which nothing has been done yet (it sets the stream's
// buffer); the stream is left past the line that holds the end of the number.
Lettura leggi_importo(std::FILE* ingresso)
{
    // Should this fail, the stream's own buffer serves as well, only in smaller reads.
    (void)std::setvbuf(ingresso, memoria_stream, _IOFBF, sizeof memoria_stream);
    Scansione s = nuova_scansione();

    // The first characters one at a time: the number ends at the first character that does
    // not fit, so "20000 " is answered at once even if no line end follows.
    for (int i = 0; i < PRIMI_A_UNO; ++i) {
        const int c = std::getc(ingresso);
        if (c == EOF)
            return fine_flusso(ingresso, s);
        const char carattere = static_cast<char>(c);
        if (scansiona(s, &carattere, &carattere + 1) == &carattere)
            return converti(s);
    }

    // Past them, whole blocks: fgets hands over a block in one call, yet returns at a line
    // end, so a long input costs little more than copying it.
    for (;;) {
        if (std::fgets(blocco.data(), DIM_BLOCCO, ingresso) == nullptr)
            return fine_flusso(ingresso, s);
        const std::size_t n = lunghezza_letta(ingresso);
        const char* fine = blocco.data() + n;
        if (scansiona(s, blocco.data(), fine) != fine)
            return converti(s);
        // Keeps the block free of NUL for the next read.
        blocco[n] = '\n';
    }
}
