// SPDX-License-Identifier: MIT
// The reader's table of cases, shared by its unit test and the fuzzer's seed corpus.
#ifndef TEST_CASI_LETTURA_H
#define TEST_CASI_LETTURA_H

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "lettura.h"

namespace casi_lettura {

struct Caso {
    std::string testo;
    Esito esito;
    float valore;          // compared bit for bit when esito is Esito::valore
    std::size_t consumati; // characters taken, white space included
};

inline std::string ripeti(char c, std::size_t n)
{
    return std::string(n, c);
}

// 1 + 2^-24, exactly halfway between 1 and the next float.
inline const std::string META_UNO = "1.000000059604644775390625";
// 2^-150, exactly halfway between 0 and the smallest float.
inline const std::string META_ZERO =
    "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319"
    "094181060791015625e-46";
// 2^128 - 2^103, exactly halfway between the largest float and 2^128.
inline const std::string META_MAX = "340282356779733661637539395458142568448";

inline const std::string MILIONE_ZERI = ripeti('0', 1000000);

inline std::vector<Caso> casi()
{
    const Esito V = Esito::valore;
    const Esito N = Esito::non_valido;
    const Esito F = Esito::fuori_intervallo;
    const Esito X = Esito::nessun_importo;
    return {
        {"20000", V, 20000.0f, 5},
        {"20000\n", V, 20000.0f, 5},
        {" \t\n\v\f\r\n\n20000\n", V, 20000.0f, 13},
        {"5000.00", V, 5000.0f, 7},
        {"12.5", V, 12.5f, 4},
        {"1e5", V, 100000.0f, 3},
        {"1E+5", V, 100000.0f, 4},
        {"25e-1", V, 2.5f, 5},
        {"123456.78", V, 123456.78125f, 9},
        {"-1000", V, -1000.0f, 5},
        {"+7", V, 7.0f, 2},
        {".5", V, 0.5f, 2},
        {"5.", V, 5.0f, 2},
        {"5.e3", V, 5000.0f, 4},
        {"0.001", V, 0.001f, 5},
        {"00012300", V, 12300.0f, 8},
        {"1e0010", V, 1e10f, 6},
        {"1234,56", V, 1234.0f, 4},
        {"12abc", V, 12.0f, 2},
        {"1.2.3", V, 1.2f, 3},
        {"1e5e5", V, 100000.0f, 3},
        {"0x10", V, 0.0f, 1},
        {"7\r\n", V, 7.0f, 1},
        {"-0", V, -0.0f, 2},
        {"0.000", V, 0.0f, 5},
        {"3.4028235e38", V, FLT_MAX, 12},
        {"-3.4028235e38", V, -FLT_MAX, 13},
        {"340282356779733661637539395458142568447", V, FLT_MAX, 39},
        {"1e-40", V, 1e-40f, 5},
        {"1e-45", V, std::nextafter(0.0f, 1.0f), 5},
        {"1e-50", V, 0.0f, 5},
        {"-1e-50", V, -0.0f, 6},
        // Below half the smallest float, found so by the conversion rather than beforehand.
        {"-1e-46", V, -0.0f, 6},
        {"-7e-46", V, -0.0f, 6},
        {"0e99999999999", V, 0.0f, 13},
        {"1e-99999999999", V, 0.0f, 14},
        {META_UNO, V, 1.0f, META_UNO.size()},
        {META_UNO + MILIONE_ZERI + "1", V, std::nextafter(1.0f, 2.0f), META_UNO.size() + 1000001},
        {META_ZERO, V, 0.0f, META_ZERO.size()},
        {"0."
         "0000000000000000000000000000000000000000000007006492321624085354618647916449580656401309"
         "709382578858785341419448955413429303007433190941810607910156250001",
         V, std::nextafter(0.0f, 1.0f), 156},
        {"0." + MILIONE_ZERI + "1e1000001", V, 1.0f, 1000011},
        {"1" + MILIONE_ZERI + "e-1000000", V, 1.0f, 1000010},
        {"abc", N, 0.0f, 0},
        {"", X, 0.0f, 0},
        {" \n\n\t ", X, 0.0f, 5},
        {std::string(1, '\0'), N, 0.0f, 0},
        {std::string(" \0", 2), N, 0.0f, 1},
        {"-", N, 0.0f, 1},
        {".", N, 0.0f, 1},
        {"+.", N, 0.0f, 2},
        {".e3", N, 0.0f, 1},
        {"--1", N, 0.0f, 1},
        {"1.5e", N, 0.0f, 4},
        {"1e+x", N, 0.0f, 3},
        {"1e-", N, 0.0f, 3},
        {"inf", N, 0.0f, 0},
        {"nan", N, 0.0f, 0},
        {",5", N, 0.0f, 0},
        {"1e40", F, 0.0f, 4},
        {"-1e40", F, 0.0f, 5},
        {META_MAX, F, 0.0f, META_MAX.size()},
        {"1e999999999999999999", F, 0.0f, 20},
        {"1" + ripeti('0', 3000000), F, 0.0f, 3000001},
        {"1e" + ripeti('9', 30), F, 0.0f, 32},
        // Exponents that wrap around to -1 and to the most negative value in 64 bits.
        {"1e18446744073709551615", F, 0.0f, 22},
        {"1e9223372036854775808", F, 0.0f, 21},
        {"1e-18446744073709551615", V, 0.0f, 23},
        {"1e-" + ripeti('9', 30), V, 0.0f, 33},
        {"-1e+" + ripeti('0', 100) + "5", V, -100000.0f, 105},
        {"0e" + ripeti('9', 30), V, 0.0f, 32},
    };
}

// Runs that the word-at-a-time skips take in strides of 8 and 32 bytes, each ended by a
// character at every offset of those strides: a loop that checks one word too few, or one
// too many, takes or drops a character.
inline std::vector<Caso> casi_lunghi()
{
    const Esito V = Esito::valore;
    const Esito N = Esito::non_valido;
    const Esito F = Esito::fuori_intervallo;
    // 1 + 2^-24, written out to MAX_CIFRE significant digits: exactly halfway between 1 and
    // the next float, so whatever digit follows decides.
    const std::string meta_lunga = META_UNO + ripeti('0', MAX_CIFRE - 25);
    std::vector<Caso> v;
    for (std::size_t n = 31; n <= 97; ++n) {
        // Leading zeros, then the number.
        v.push_back({ripeti('0', n) + "5 ", V, 5.0f, n + 1});
        // Zeros in the fraction before the first significant digit.
        v.push_back({"0." + ripeti('0', n) + "x", V, 0.0f, n + 2});
        // Digits past those kept, ended by a stray character, zero or not.
        v.push_back({"0.1" + ripeti('0', MAX_CIFRE + n) + ",", V, 0.1f, MAX_CIFRE + n + 3});
        v.push_back({"0.1" + ripeti('7', MAX_CIFRE + n) + "e", N, 0.0f, MAX_CIFRE + n + 4});
        v.push_back({"1" + ripeti('0', n) + "e-" + std::to_string(n) + "|", V, 1.0f,
                     n + 3 + std::to_string(n).size()});
        // White space before the number.
        v.push_back({ripeti(' ', n) + "\t\n7;", V, 7.0f, n + 3});
        v.push_back({ripeti('\n', n) + "\x1c", N, 0.0f, n});
        // Leading zeros of an exponent, and digits past the exponent's limit.
        v.push_back({"1e" + ripeti('0', n) + "5 ", V, 100000.0f, n + 3});
        v.push_back({"1e-" + ripeti('9', n) + ":", V, 0.0f, n + 3});
        v.push_back({"1e+" + ripeti('9', n) + "e", F, 0.0f, n + 3});
    }
    // A nonzero digit at every offset after the kept digits lifts a midpoint to the upper
    // float; without it the midpoint goes to the even one.
    for (std::size_t k = 0; k < 64; ++k) {
        const std::string coda = ripeti('0', k) + "1" + ripeti('0', 64 - k);
        v.push_back({meta_lunga + coda + " ", V, std::nextafter(1.0f, 2.0f),
                     meta_lunga.size() + coda.size()});
    }
    v.push_back({meta_lunga + ripeti('0', 200) + " ", V, 1.0f, meta_lunga.size() + 200});
    return v;
}

// Every case of both tables.
inline std::vector<Caso> tutti()
{
    std::vector<Caso> v = casi();
    const std::vector<Caso> lunghi = casi_lunghi();
    v.insert(v.end(), lunghi.begin(), lunghi.end());
    return v;
}

} // namespace casi_lettura

#endif
