// SPDX-License-Identifier: MIT
// The reader's word-at-a-time primitives against the one-character predicates: every byte
// value in every position of a word, and runs that end at every offset of the four-word loops.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lettura_interna.h"

namespace {

// The eight bytes of a word as they lie in memory.
std::string byte_di(std::uint64_t w)
{
    std::string s(8, '\0');
    std::memcpy(&s[0], &w, sizeof w);
    return s;
}

std::uint64_t parola(const std::string& s)
{
    return otto(s.data());
}

bool in(const char* insieme, int b)
{
    return b != 0 && std::strchr(insieme, b) != nullptr;
}

TEST(Predicati, OgniByte)
{
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(cifra(c), in("0123456789", b)) << b;
        EXPECT_EQ(spazio(c), in(" \t\n\v\f\r", b)) << b;
    }
}

TEST(Otto, OgniAllineamento)
{
    const std::string testo = "0123456789abcdef";
    for (std::size_t i = 0; i + 8 <= testo.size(); ++i)
        EXPECT_EQ(byte_di(otto(testo.data() + i)), testo.substr(i, 8)) << i;
}

TEST(NonZeri, OgniByteInOgniPosizione)
{
    for (int pos = 0; pos < 8; ++pos) {
        for (int b = 0; b < 256; ++b) {
            std::string s(8, '0');
            s[static_cast<std::size_t>(pos)] = static_cast<char>(b);
            // Nonzero exactly in the byte that is not '0'.
            const std::string segnati = byte_di(non_zeri(parola(s)));
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(segnati[static_cast<std::size_t>(i)] != 0, i == pos && b != '0')
                    << "byte " << b << " at " << pos;
        }
    }
}

// non_cifre tells only the whole word: zero exactly when all eight bytes are digits.
TEST(NonCifre, OgniByteInOgniPosizione)
{
    for (char base = '0'; base <= '9'; ++base) {
        for (int pos = 0; pos < 8; ++pos) {
            for (int b = 0; b < 256; ++b) {
                std::string s(8, base);
                s[static_cast<std::size_t>(pos)] = static_cast<char>(b);
                EXPECT_EQ(non_cifre(parola(s)) == 0, cifra(static_cast<char>(b)))
                    << "byte " << b << " at " << pos << " among '" << base << "'";
            }
        }
    }
}

// Words made of base with two bytes of every value at every pair of positions, whose word
// test tutti must say whether both bytes pass uno: gives how many it gets wrong, for each pair.
template <class Tutti, class Uno>
void coppie(const char (&base)[8], Tutti tutti, Uno uno)
{
    for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
            int sbagliati = 0;
            for (int a = 0; a < 256; ++a) {
                for (int b = 0; b < 256; ++b) {
                    char s[8];
                    std::memcpy(s, base, sizeof s);
                    s[i] = static_cast<char>(a);
                    s[j] = static_cast<char>(b);
                    sbagliati += tutti(otto(s)) != (uno(s[i]) && uno(s[j]));
                }
            }
            EXPECT_EQ(sbagliati, 0) << "positions " << i << " and " << j;
        }
    }
}

TEST(NonCifre, DueByteInOgniCoppiaDiPosizioni)
{
    const char base[8] = {'7', '7', '7', '7', '7', '7', '7', '7'};
    coppie(
        base, [](std::uint64_t w) { return non_cifre(w) == 0; }, cifra);
}

TEST(NonSpazi, OgniByteInOgniPosizione)
{
    for (const char base : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        for (int pos = 0; pos < 8; ++pos) {
            for (int b = 0; b < 256; ++b) {
                std::string s(8, base);
                s[static_cast<std::size_t>(pos)] = static_cast<char>(b);
                // Nonzero exactly in the byte that is not white space.
                const std::string segnati = byte_di(non_spazi(parola(s)));
                for (int i = 0; i < 8; ++i)
                    EXPECT_EQ(segnati[static_cast<std::size_t>(i)] != 0,
                              i == pos && !spazio(static_cast<char>(b)))
                        << "byte " << b << " at " << pos << " among " << static_cast<int>(base);
            }
        }
    }
}

TEST(NonSpazi, DueByteInOgniCoppiaDiPosizioni)
{
    const char base[8] = {' ', '\t', '\n', '\v', '\f', '\r', ' ', ' '};
    coppie(
        base, [](std::uint64_t w) { return non_spazi(w) == 0; }, spazio);
}

TEST(SommaSaturata, Limiti)
{
    const struct {
        long long x, d, somma;
    } casi[] = {
        {0, 0, 0},
        {0, 5, 5},
        {7, -9, -2},
        {SATURAZIONE - 5, 5, SATURAZIONE},
        {SATURAZIONE - 5, 6, SATURAZIONE},
        {SATURAZIONE - 5, 4, SATURAZIONE - 1},
        {SATURAZIONE, 1, SATURAZIONE},
        {SATURAZIONE, SATURAZIONE, SATURAZIONE},
        {SATURAZIONE, -1, SATURAZIONE - 1},
        {-SATURAZIONE + 5, -5, -SATURAZIONE},
        {-SATURAZIONE + 5, -6, -SATURAZIONE},
        {-SATURAZIONE + 5, -4, -SATURAZIONE + 1},
        {-SATURAZIONE, -SATURAZIONE, -SATURAZIONE},
        {-SATURAZIONE, 1, -SATURAZIONE + 1},
        {-SATURAZIONE, 2 * SATURAZIONE, SATURAZIONE},
    };
    for (const auto& c : casi)
        EXPECT_EQ(somma_saturata(c.x, c.d), c.somma) << c.x << " + " << c.d;
}

// The three skips, each with the characters it takes and the runs it is tried on: each run
// repeats its pattern, so that a mixed one mixes every kind of white space.
struct Salto {
    const char* nome;
    // Skips from p towards fine; *non_zero as salta_cifre sets it (the others leave it).
    const char* (*salta)(const char* p, const char* fine, bool* non_zero);
    bool (*prende)(char c);
    std::vector<std::string> corse;
    bool segna_non_zero; // whether the skip says if it passed a nonzero digit
};

const Salto SALTI[] = {
    {"salta_zeri",
     [](const char* p, const char* fine, bool*) { return salta_zeri(p, fine); },
     [](char c) { return c == '0'; },
     {"0"},
     false},
    {"salta_cifre", salta_cifre, cifra, {"0", "8", "09"}, true},
    {"salta_spazi",
     [](const char* p, const char* fine, bool*) { return salta_spazi(p, fine); },
     spazio,
     {" ", "\n", "\r", " \t\n\v\f\r"},
     false},
};

// n characters of the pattern, repeated.
std::string corsa(const std::string& modello, std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += modello[i % modello.size()];
    return s;
}

// A run of n characters, then byte b, then more of the run: the four-word loops, the one-word
// loop and the last bytes each meet the byte that ends the run, at every offset. And a run that
// ends where the piece ends.
TEST(Salti, CorseCheFinisconoAOgniPosizione)
{
    for (const Salto& salto : SALTI) {
        for (const std::string& modello : salto.corse) {
            for (std::size_t n = 0; n <= 97; ++n) {
                const std::string prima = corsa(modello, n);
                const bool non_zero_atteso = prima.find_first_of("123456789") != std::string::npos;
                for (int b = -1; b < 256; ++b) {
                    // b == -1: no byte ends the run but the end of the piece.
                    if (b >= 0 && salto.prende(static_cast<char>(b)))
                        continue;
                    const std::string s =
                        b < 0 ? prima : prima + static_cast<char>(b) + corsa(modello, 40);
                    bool non_zero = false;
                    const char* fermo = salto.salta(s.data(), s.data() + s.size(), &non_zero);
                    EXPECT_EQ(fermo - s.data(), static_cast<long>(n))
                        << salto.nome << ": " << n << " of \"" << modello << "\" then byte " << b;
                    if (salto.segna_non_zero) {
                        EXPECT_EQ(non_zero, non_zero_atteso) << salto.nome << ": " << n << " of \""
                                                             << modello << "\" then byte " << b;
                    }
                }
            }
        }
    }
}

// One nonzero digit among zeros, at every offset of a long run, is seen; a flag already set
// stays set over a run of zeros.
TEST(SaltaCifre, UnaCifraNonZeroAOgniPosizione)
{
    for (std::size_t k = 0; k < 128; ++k) {
        for (const char d : {'1', '5', '9'}) {
            std::string s(128, '0');
            s[k] = d;
            bool non_zero = false;
            EXPECT_EQ(salta_cifre(s.data(), s.data() + s.size(), &non_zero), s.data() + s.size());
            EXPECT_TRUE(non_zero) << "'" << d << "' at " << k;
        }
    }
    const std::string zeri(128, '0');
    bool non_zero = true;
    salta_cifre(zeri.data(), zeri.data() + zeri.size(), &non_zero);
    EXPECT_TRUE(non_zero);
}

} // namespace
