// SPDX-License-Identifier: MIT
// The digests that machines without the exact references must reproduce. The tax table's:
// FNV-1a 64 over the four bytes of each result, for each
// chunk of 2^20 consecutive bit patterns in order, then FNV-1a 64 over the chunk digests in
// chunk order, so that how the chunks are shared among threads cannot change it. Every NaN
// result counts as one pattern, since which NaN comes out differs between machines.
#ifndef TEST_IMPRONTA_H
#define TEST_IMPRONTA_H

#include <cstddef>
#include <cstdint>
#include <numeric>

#include "bits.h"
#include "formato.h"

// The digest of the exact taxes, derived by the exhaustive check that compares every
// result with an integer reference: every other machine must reproduce it.
inline constexpr std::uint64_t IMPRONTA_ATTESA = 0xC980A38B1F0E1ECFULL;

inline constexpr int BIT_PEZZO = 20;
inline constexpr std::uint64_t DIM_PEZZO = std::uint64_t{1} << BIT_PEZZO;
inline constexpr std::size_t N_PEZZI = std::size_t{1} << (32 - BIT_PEZZO);

inline constexpr std::uint64_t FNV_BASE = 0xCBF29CE484222325ULL;
inline constexpr std::uint64_t FNV_PRIMO = 0x00000100000001B3ULL;
inline constexpr std::uint32_t NAN_UNICO = 0x7FC00000U;

// h with the n low bytes of v added, least significant first, whatever the machine's order.
inline std::uint64_t fnv(std::uint64_t h, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i) {
        h ^= (v >> (8 * i)) & 0xFFU;
        h *= FNV_PRIMO;
    }
    return h;
}

// A chunk's digest with one more result added.
inline std::uint64_t aggiungi_risultato(std::uint64_t h, float tassa)
{
    // A NaN told by its bits: on an x87 a floating-point test is one more instruction that an
    // emulator carries out in software, 2^32 times.
    const std::uint32_t b = bits(tassa);
    return fnv(h, (b & 0x7FFFFFFFU) > 0x7F800000U ? NAN_UNICO : b, 4);
}

// The digest of the table from its chunk digests, in chunk order.
template <class Pezzi>
std::uint64_t impronta_tabella(const Pezzi& pezzi)
{
    return std::accumulate(pezzi.begin(), pezzi.end(), FNV_BASE,
                           [](std::uint64_t h, std::uint64_t p) { return fnv(h, p, 8); });
}

// The formatter's text of every PASSO_FORMATO-th bit pattern, three exponent digits, reduced
// to one digest: FNV-1a 64 over the characters of each text and a line end after it, in the
// order of the patterns. The proof that checks every text against printf checks this digest
// of them too, and every other machine must reproduce it.
inline constexpr std::uint64_t PASSO_FORMATO = 1021;
inline constexpr std::uint64_t IMPRONTA_FORMATO_ATTESA = 0x236606A56B57E5AFULL;

inline std::uint64_t impronta_formato()
{
    std::uint64_t h = FNV_BASE;
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += PASSO_FORMATO) {
        char testo[DIM_NUMERO];
        const char* fine = formatta(testo, da_bits(static_cast<std::uint32_t>(b)), 3);
        for (const char* c = testo; c != fine; ++c)
            h = fnv(h, static_cast<unsigned char>(*c), 1);
        h = fnv(h, '\n', 1);
    }
    return h;
}

#endif
