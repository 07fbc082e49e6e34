// SPDX-License-Identifier: MIT
#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "bits.h"
#include "scaglioni.h"

namespace {

struct Caso {
    float impo;
    float tassa; // the exact tax rounded once to float
};

// Beyond the worked examples, 3.3, 9999.99, 0.1, 13 and 123456.78 come out one bit off
// when intermediates are floats or a rate is a fraction such as 0.05; 419434400 has an
// exact tax halfway between two floats.
const Caso casi[] = {
    {0.0f, 0.0f},
    {-0.0f, -0.0f},
    {1000.0f, 50.0f},
    {12.0f, 0.60000002384185791015625f},
    {5000.0f, 250.0f},
    {5000.5f, 250.035003662109375f},
    {10000.0f, 600.0f},
    {15000.0f, 950.0f},
    {15001.0f, 950.08001708984375f},
    {20000.0f, 1350.0f},
    {123456.78125f, 9626.54296875f},
    {999999.0f, 79749.921875f},
    {1000000.0f, 79750.0f},
    {-1000.0f, -50.0f},
    {FLT_MAX, 27222588745202788967519855876123918336.0f},
    {-FLT_MAX, -17014117331926442990585209174225846272.0f},
    {3.3f, 0.1649999916553497314453125f},
    {9999.99f, 599.99932861328125f},
    {0.1f, 0.004999999888241291046142578f},
    {13.0f, 0.64999997615814208984375f},
    {419434400.0f, 33554504.0f},
    {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
    {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
};

TEST(CalcolaTassa, TabellaBitPerBit)
{
    for (const Caso& c : casi)
        EXPECT_EQ(bits(calcola_tassa(c.impo)), bits(c.tassa)) << "impo " << c.impo;
}

TEST(CalcolaTassa, ContinuaAiLimiti)
{
    for (const float limite : {SCA1, SCA2}) {
        const float sopra = std::nextafter(limite, FLT_MAX);
        EXPECT_LT(calcola_tassa(limite), calcola_tassa(sopra));
        EXPECT_LT(calcola_tassa(sopra) - calcola_tassa(limite), 0.01f);
    }
}

} // namespace
