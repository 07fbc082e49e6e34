// SPDX-License-Identifier: MIT
// Comparing floats bit for bit, so that -0 differs from 0 and the last bit counts.
#ifndef TEST_BITS_H
#define TEST_BITS_H

#include <cstdint>
#include <cstring>

inline std::uint32_t bits(float v)
{
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

inline float da_bits(std::uint32_t b)
{
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

#endif
