// SPDX-License-Identifier: MIT
// What the reader's scan is made of, apart from the scan itself: the counters' limit and the
// word-at-a-time skips over long runs. Only the readers (of text and of standard input) and
// their tests include this header.
#ifndef LETTURA_INTERNA_H
#define LETTURA_INTERNA_H

#include <cstdint>
#include <cstring>

// Counters stop here, so that no input, however long, can overflow them.
inline constexpr long long SATURAZIONE = 1'000'000'000'000'000'000LL;

inline constexpr std::uint64_t OTTO_ZERI = 0x3030303030303030ULL;
inline constexpr std::uint64_t NIBBLE_ALTI = 0xF0F0F0F0F0F0F0F0ULL;
inline constexpr std::uint64_t OTTO_SEI = 0x0606060606060606ULL;
inline constexpr std::uint64_t OTTO_UNO = 0x0101010101010101ULL;
inline constexpr std::uint64_t OTTO_7F = 0x7F7F7F7F7F7F7F7FULL;
inline constexpr std::uint64_t OTTO_80 = 0x8080808080808080ULL;

// White space as the C locale has it: blank, \t, \n, \v, \f, \r.
inline bool spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One of '0' to '9'.
inline bool cifra(char c)
{
    return c >= '0' && c <= '9';
}

// x + d, kept within [-SATURAZIONE, SATURAZIONE]; x must already be within it.
inline long long somma_saturata(long long x, long long d)
{
    if (d > 0)
        return d > SATURAZIONE - x ? SATURAZIONE : x + d;
    return d < -SATURAZIONE - x ? -SATURAZIONE : x + d;
}

// The eight bytes at p as one word, whatever their alignment.
inline std::uint64_t otto(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Nonzero bits exactly in the bytes of w that are not '0'.
inline std::uint64_t non_zeri(std::uint64_t w)
{
    return w ^ OTTO_ZERI;
}

// Zero exactly when every byte of w is a digit. Only the whole word is told: a byte above
// 0xF9 carries into the next one when 6 is added, so which bytes are flagged is not said.
inline std::uint64_t non_cifre(std::uint64_t w)
{
    // A digit is a byte whose high nibble is 3 both as it is and after adding 6.
    return ((w & NIBBLE_ALTI) ^ OTTO_ZERI) | (((w + OTTO_SEI) & NIBBLE_ALTI) ^ OTTO_ZERI);
}

// The high bit of each byte of w set exactly where the byte is white space.
inline std::uint64_t spazi(std::uint64_t w)
{
    // Each sum below adds to the low seven bits of a byte less than 0x80, so it sets that
    // byte's high bit or not and carries into no other byte.
    const std::uint64_t basso = w & OTTO_7F;
    const std::uint64_t da_tab = basso + (0x80 - '\t') * OTTO_UNO;        // at least '\t'
    const std::uint64_t oltre_cr = basso + (0x80 - '\r' - 1) * OTTO_UNO;  // beyond '\r'
    const std::uint64_t non_blank = (basso ^ (' ' * OTTO_UNO)) + OTTO_7F; // not ' '
    // A byte with its own high bit set is none of them.
    return ((da_tab & ~oltre_cr) | ~non_blank) & ~w & OTTO_80;
}

// Nonzero bits exactly in the bytes of w that are not white space.
inline std::uint64_t non_spazi(std::uint64_t w)
{
    return spazi(w) ^ OTTO_80;
}

// End of the run of white space that starts at p, at most fine.
inline const char* salta_spazi(const char* p, const char* fine)
{
    // Four words a turn: a long run costs little more than the read that brought it.
    while (fine - p >= 32 && (spazi(otto(p)) & spazi(otto(p + 8)) & spazi(otto(p + 16)) &
                              spazi(otto(p + 24))) == OTTO_80)
        p += 32;
    while (fine - p >= 8 && non_spazi(otto(p)) == 0)
        p += 8;
    while (p != fine && spazio(*p))
        ++p;
    return p;
}

// End of the run of '0' that starts at p, at most fine.
inline const char* salta_zeri(const char* p, const char* fine)
{
    // Four words a turn: a long run costs little more than the read that brought it.
    while (fine - p >= 32 && (non_zeri(otto(p)) | non_zeri(otto(p + 8)) | non_zeri(otto(p + 16)) |
                              non_zeri(otto(p + 24))) == 0)
        p += 32;
    while (fine - p >= 8 && non_zeri(otto(p)) == 0)
        p += 8;
    while (p != fine && *p == '0')
        ++p;
    return p;
}

// End of the run of digits that starts at p, at most fine; sets *non_zero if one of them is
// not '0', and leaves it as it was otherwise.
inline const char* salta_cifre(const char* p, const char* fine, bool* non_zero)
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

#endif
