// SPDX-License-Identifier: MIT
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "formato.h"

namespace {

std::string testo(float v, int cifre_esp)
{
    char buf[DIM_NUMERO];
    char* fine = formatta(buf, v, cifre_esp);
    // The length comes from the returned end pointer, so the check needs no terminating zero in
    // buf.
    return std::string(buf, fine);
}

struct Caso {
    float v;
    const char* tre; // with three exponent digits
    const char* due; // with two
};

TEST(Formatta, Tabella)
{
    // Six significant digits are kept, and exact ties go to the even digit: 123456.5 gives 123456,
    // while 123457.5 gives 123458. Rounding comes before the choice of notation, so 999999.5
    // becomes 1000000, which has seven digits, and is written as 1e+006.
    const Caso casi[] = {
        {20000.0f, "20000", "20000"},
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {0.6f, "0.6", "0.6"},
        {250.035003662109375f, "250.035", "250.035"},
        {-50.0f, "-50", "-50"},
        {123456.78125f, "123457", "123457"},
        {79749.921875f, "79749.9", "79749.9"},
        {999999.0f, "999999", "999999"},
        {1000000.0f, "1e+006", "1e+06"},
        {999999.5f, "1e+006", "1e+06"},
        {123456.5f, "123456", "123456"},
        {123457.5f, "123458", "123458"},
        {1234565.0f, "1.23456e+006", "1.23456e+06"},
        {0.0001f, "0.0001", "0.0001"},
        {0.00001f, "1e-005", "1e-05"},
        {5e-7f, "5e-007", "5e-07"},
        {FLT_MAX, "3.40282e+038", "3.40282e+38"},
        {-FLT_MAX, "-3.40282e+038", "-3.40282e+38"},
        {27222588745202788967519855876123918336.0f, "2.72226e+037", "2.72226e+37"},
        {std::nextafter(0.0f, 1.0f), "1.4013e-045", "1.4013e-45"},
        {-FLT_MIN, "-1.17549e-038", "-1.17549e-38"},
        // The program never writes these, but the formatter does as printf does.
        {INFINITY, "inf", "inf"},
        {-INFINITY, "-inf", "-inf"},
        {NAN, "nan", "nan"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(testo(c.v, 3), c.tre);
        EXPECT_EQ(testo(c.v, 2), c.due);
    }
}

// A null valore removes the variable. On Windows an empty value removes it too, so there the null
// and "" cases test the same state.
void imposta(const char* valore)
{
#ifdef _WIN32
    _putenv_s("PRINTF_EXPONENT_DIGITS", valore == nullptr ? "" : valore);
#else
    if (valore == nullptr)
        unsetenv("PRINTF_EXPONENT_DIGITS");
    else
        setenv("PRINTF_EXPONENT_DIGITS", valore, 1);
#endif
}

TEST(CifreEsponente, VariabileDAmbiente)
{
    // The expected counts follow the first character alone: '0', '1' or '2' gives 2, and anything
    // else, or nothing, gives 3. So "10" gives 2, and " 2" gives 3 because of its leading space.
    const struct {
        const char* valore;
        int cifre;
    } casi[] = {
        {nullptr, 3}, {"", 3},   {"0", 2},  {"1", 2}, {"2", 2}, {"10", 2},
        {"2x", 2},    {"-1", 3}, {" 2", 3}, {"3", 3}, {"9", 3}, {"x", 3},
    };
    for (const auto& c : casi) {
        imposta(c.valore);
        // Streaming a null char pointer is undefined, hence the substitute text.
        EXPECT_EQ(cifre_esponente(), c.cifre) << (c.valore ? c.valore : "(unset)");
    }
    // Otherwise "x" would stay set for tests that run later in this process.
    imposta(nullptr);
}

} // namespace
