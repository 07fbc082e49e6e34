// SPDX-License-Identifier: MIT
#include <cfloat>
#include <cmath>
#include <cstdint>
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

// Rows that a wrong way of computing the tax gets wrong, as stored bit patterns, amount then
// tax. tests/righe_tassa.cpp picks them with the exact integer reference over every float:
// for each wrong way and bracket, the first two amounts in cents that it gets wrong, or the
// first two floats where no amount in cents shows it; a wrong way that gives the exact tax of
// every float needs no row. tools/follow-law puts them here; a proof checks that they are the ones
// the law calls for. They stay one a line, as righe_tassa writes them.
// clang-format off
const std::uint32_t righe_varianti[][2] = {
    // Rows picked by righe_tassa: begin.
    // rule 2, rate as a double fraction: gives the exact tax of every float
    // rule 2, sum before the division: gives the exact tax of every float
    // rule 3, rate as a double fraction: gives the exact tax of every float
    // rule 3, sum before the division: gives the exact tax of every float
    {0x0000000Au, 0x00000000u}, // 1.40129846e-44 -> 0: rule 1, rate as a double fraction
    {0x00000032u, 0x00000002u}, // 7.00649232e-44 -> 2.80259693e-45: rule 1, rate as a double fraction
    {0x3C23D70Au, 0x3A03126Eu}, // 0.00999999978 -> 0.000499999966: rule 1, rate as a float fraction
    {0x3CA3D70Au, 0x3A83126Eu}, // 0.0199999996 -> 0.000999999931: rule 1, rate as a float fraction
    {0x3CF5C28Fu, 0x3AC49BA6u}, // 0.0299999993 -> 0.00150000001: rule 1, product rounded to float
    {0x3D75C28Fu, 0x3B449BA6u}, // 0.0599999987 -> 0.00300000003: rule 1, product rounded to float
    {0x459C4014u, 0x437A002Du}, // 5000.00977 -> 250.000687: rule 2, running tax added before the division
    {0x459C4029u, 0x437A005Cu}, // 5000.02002 -> 250.001404: rule 2, running tax added before the division
    {0x45AA89C3u, 0x438D00B1u}, // 5457.22021 -> 282.005402: rule 2, quotient rounded to float
    {0x45AA8AA4u, 0x438D01ADu}, // 5457.33008 -> 282.013092: rule 2, quotient rounded to float
    {0x45C0D43Du, 0x43A5F7F2u}, // 6170.52979 -> 331.937073: rule 2, product rounded to float
    {0x45C0D51Fu, 0x43A5F8F0u}, // 6170.64014 -> 331.944824: rule 2, product rounded to float
    {0x45DC40E1u, 0x43C4AF10u}, // 7048.10986 -> 393.367676: rule 2, rate as a float fraction
    {0x45DC45C3u, 0x43C4B488u}, // 7048.72021 -> 393.4104: rule 2, rate as a float fraction
    {0x466A600Au, 0x446D800Du}, // 15000.0098 -> 950.000793: rule 3, running tax added before the division
    {0x466A6014u, 0x446D801Au}, // 15000.0195 -> 950.001587: rule 3, running tax added before the division
    {0x46750B7Bu, 0x447B284Cu}, // 15682.8701 -> 1004.62964: rule 3, rate as a float fraction
    {0x46750C5Cu, 0x447B296Cu}, // 15683.0898 -> 1004.64722: rule 3, rate as a float fraction
    {0x4676E066u, 0x447D8083u}, // 15800.0996 -> 1014.008: rule 3, quotient rounded to float
    {0x4676E07Bu, 0x447D809Du}, // 15800.1201 -> 1014.00958: rule 3, quotient rounded to float
    {0x4D0003AAu, 0x4B23DAC1u}, // 134232736 -> 10738369: rule 3, difference rounded to float; rule 3, product rounded to float
    {0x4D0003ABu, 0x4B23DAC2u}, // 134232752 -> 10738370: rule 3, difference rounded to float; rule 3, product rounded to float
    // Rows picked by righe_tassa: end.
};
// clang-format on

TEST(CalcolaTassa, RigheCheUnCalcoloSbagliatoSbaglia)
{
    for (const auto& r : righe_varianti)
        EXPECT_EQ(bits(calcola_tassa(da_bits(r[0]))), r[1])
            << "impo " << da_bits(r[0]) << " (0x" << std::hex << r[0] << ")";
}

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
