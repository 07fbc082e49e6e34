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

// The law's worked example and the like, whole figures a person works out by hand: a typo in a
// constant of the law fails here, whatever the rows below say.
const Caso casi[] = {
    {20000.0f, 1350.0f},
    {10000.0f, 600.0f},
    {1000.0f, 50.0f},
    {-1000.0f, -50.0f},
};

// The rows that follow from the law, as stored bit patterns, amount then tax, each with what it
// is there for: amounts every law is tried on, each bound and the float just above it, an
// amount whose exact tax is halfway between two floats, and for each wrong way of computing
// the tax and each bracket it can touch, the first two amounts in cents it gets wrong, or the
// first two floats where no amount in cents shows it. tests/righe_tassa.cpp picks them with the
// exact integer reference, which establishes what each row is there for; tools/follow-law puts
// them here, and a proof checks that they are the ones the law calls for. They stay one a line,
// as righe_tassa writes them.
// clang-format off
const std::uint32_t righe_legge[][2] = {
    // Rows written by righe_tassa: begin.
    // bracket 1, product divided first: gives the exact tax of every float
    // bracket 2, difference rounded to float: gives the exact tax of every float
    // bracket 2, rate as a double fraction: gives the exact tax of every float
    // bracket 2, product divided first: gives the exact tax of every float
    // bracket 2, sum before the division: gives the exact tax of every float
    // bracket 2, full brackets' tax not stored in float: gives the exact tax of every float
    // bracket 3, rate as a double fraction: gives the exact tax of every float
    // bracket 3, product divided first: gives the exact tax of every float
    // bracket 3, sum before the division: gives the exact tax of every float
    // bracket 3, full brackets' tax not stored in float: gives the exact tax of every float
    {0x00000000u, 0x00000000u}, // 0 -> 0: an amount every law is tried on
    {0x00000001u, 0x00000000u}, // 1.40129846e-45 -> 0: an amount every law is tried on
    {0x0000000Au, 0x00000000u}, // 1.40129846e-44 -> 0: bracket 1, rate as a double fraction
    {0x00000032u, 0x00000002u}, // 7.00649232e-44 -> 2.80259693e-45: bracket 1, rate as a double fraction
    {0x3C23D70Au, 0x3A03126Eu}, // 0.00999999978 -> 0.000499999966: bracket 1, rate as a float fraction
    {0x3CA3D70Au, 0x3A83126Eu}, // 0.0199999996 -> 0.000999999931: bracket 1, rate as a float fraction
    {0x3CF5C28Fu, 0x3AC49BA6u}, // 0.0299999993 -> 0.00150000001: bracket 1, product rounded to float
    {0x3D75C28Fu, 0x3B449BA6u}, // 0.0599999987 -> 0.00300000003: bracket 1, product rounded to float
    {0x3DCCCCCDu, 0x3BA3D70Au}, // 0.100000001 -> 0.00499999989: an amount every law is tried on
    {0x40533333u, 0x3E28F5C2u}, // 3.29999995 -> 0.164999992: an amount every law is tried on
    {0x41400000u, 0x3F19999Au}, // 12 -> 0.600000024: an amount every law is tried on
    {0x41500000u, 0x3F266666u}, // 13 -> 0.649999976: an amount every law is tried on
    {0x459C3814u, 0x4379F353u}, // 4999.00977 -> 249.950485: bracket 1, its bound one unit lower
    {0x459C3829u, 0x4379F375u}, // 4999.02002 -> 249.951004: bracket 1, its bound one unit lower
    {0x459C4000u, 0x437A0000u}, // 5000 -> 250: bound 1
    {0x459C4001u, 0x437A0002u}, // 5000.00049 -> 250.000031: just above bound 1
    {0x459C4014u, 0x437A002Du}, // 5000.00977 -> 250.000687: bracket 1, its bound one unit higher; bracket 2, running tax added before the division
    {0x459C4029u, 0x437A005Cu}, // 5000.02002 -> 250.001404: bracket 1, its bound one unit higher; bracket 2, running tax added before the division
    {0x45AA89C3u, 0x438D00B1u}, // 5457.22021 -> 282.005402: bracket 2, quotient rounded to float
    {0x45AA8AA4u, 0x438D01ADu}, // 5457.33008 -> 282.013092: bracket 2, quotient rounded to float
    {0x45C0D43Du, 0x43A5F7F2u}, // 6170.52979 -> 331.937073: bracket 2, product rounded to float
    {0x45C0D51Fu, 0x43A5F8F0u}, // 6170.64014 -> 331.944824: bracket 2, product rounded to float
    {0x45DC40E1u, 0x43C4AF10u}, // 7048.10986 -> 393.367676: bracket 2, rate as a float fraction
    {0x45DC45C3u, 0x43C4B488u}, // 7048.72021 -> 393.4104: bracket 2, rate as a float fraction
    {0x466A5C0Au, 0x446D7B90u}, // 14999.0098 -> 949.930664: bracket 2, its bound one unit lower
    {0x466A5C14u, 0x446D7B9Cu}, // 14999.0195 -> 949.931396: bracket 2, its bound one unit lower
    {0x466A6000u, 0x446D8000u}, // 15000 -> 950: bound 2
    {0x466A6001u, 0x446D8001u}, // 15000.001 -> 950.000061: just above bound 2
    {0x466A600Au, 0x446D800Du}, // 15000.0098 -> 950.000793: bracket 2, its bound one unit higher; bracket 3, running tax added before the division
    {0x466A6014u, 0x446D801Au}, // 15000.0195 -> 950.001587: bracket 2, its bound one unit higher; bracket 3, running tax added before the division
    {0x46750B7Bu, 0x447B284Cu}, // 15682.8701 -> 1004.62964: bracket 3, rate as a float fraction
    {0x46750C5Cu, 0x447B296Cu}, // 15683.0898 -> 1004.64722: bracket 3, rate as a float fraction
    {0x4676E066u, 0x447D8083u}, // 15800.0996 -> 1014.008: bracket 3, quotient rounded to float
    {0x4676E07Bu, 0x447D809Du}, // 15800.1201 -> 1014.00958: bracket 3, quotient rounded to float
    {0x47F12064u, 0x46166A2Cu}, // 123456.781 -> 9626.54297: an amount every law is tried on
    {0x497423F0u, 0x479BC2F6u}, // 999999 -> 79749.9219: an amount every law is tried on
    {0x49742400u, 0x479BC300u}, // 1000000 -> 79750: an amount every law is tried on
    {0x4D0003AAu, 0x4B23DAC1u}, // 134232736 -> 10738369: bracket 3, difference rounded to float; bracket 3, product rounded to float
    {0x4D0003ABu, 0x4B23DAC2u}, // 134232752 -> 10738370: bracket 3, difference rounded to float; bracket 3, product rounded to float
    {0x4DC80064u, 0x4C000002u}, // 419433600 -> 33554440: its exact tax is halfway between two floats
    {0x7F7FFFFFu, 0x7DA3D70Au}, // 3.40282347e+38 -> 2.72225887e+37: an amount every law is tried on
    {0x7F800000u, 0x7F800000u}, // inf -> inf: an amount every law is tried on
    {0x80000000u, 0x80000000u}, // -0 -> -0: an amount every law is tried on
    {0xFF7FFFFFu, 0xFD4CCCCCu}, // -3.40282347e+38 -> -1.70141173e+37: an amount every law is tried on
    {0xFF800000u, 0xFF800000u}, // -inf -> -inf: an amount every law is tried on
    // Rows written by righe_tassa: end.
};
// clang-format on

TEST(CalcolaTassa, RigheDellaLegge)
{
    for (const auto& r : righe_legge)
        EXPECT_EQ(bits(calcola_tassa(da_bits(r[0]))), r[1])
            << "impo " << da_bits(r[0]) << " (0x" << std::hex << r[0] << ")";
}

TEST(CalcolaTassa, EsempiDellaLegge)
{
    for (const Caso& c : casi)
        EXPECT_EQ(bits(calcola_tassa(c.impo)), bits(c.tassa)) << "impo " << c.impo;
}

// At each bound the tax goes on from where the bracket below left it: the float just above
// owes no less, and no more than the tax of its slice above the bound, rounding aside.
TEST(CalcolaTassa, ContinuaAiLimiti)
{
    for (std::size_t k = 0; k + 1 < N_SCAGLIONI; ++k) {
        const float tetto = SCAGLIONI[k].tetto;
        const float sopra = std::nextafter(tetto, FLT_MAX);
        const float t = calcola_tassa(tetto);
        const float t_sopra = calcola_tassa(sopra);
        const float fetta = (sopra - tetto) * SCAGLIONI[k + 1].aliquota / 100;
        EXPECT_LE(t, t_sopra) << tetto;
        EXPECT_LE(t_sopra - t, fetta + (std::nextafter(t_sopra, FLT_MAX) - t_sopra)) << tetto;
    }
}

} // namespace
