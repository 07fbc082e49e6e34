// SPDX-License-Identifier: MIT
// The Windows platform file's rules, with the system's codes as numbers: which cause each
// code is, when a console read has ended its line, and when a console window is held open.
#include <cerrno>
#include <string_view>

#include <gtest/gtest.h>

#include "causa_uguale.h"
#include "regole_windows.h"

namespace {

TEST(RegoleWindows, CausaDalCodice)
{
    const struct {
        unsigned long codice;
        Causa causa;
    } casi[] = {
        {5, da_errno(EACCES)},   // ERROR_ACCESS_DENIED
        {6, da_errno(EBADF)},    // ERROR_INVALID_HANDLE
        {31, da_errno(EIO)},     // ERROR_GEN_FAILURE
        {39, da_errno(ENOSPC)},  // ERROR_HANDLE_DISK_FULL
        {109, da_errno(EPIPE)},  // ERROR_BROKEN_PIPE
        {112, da_errno(ENOSPC)}, // ERROR_DISK_FULL
        {223, da_errno(EFBIG)},  // ERROR_FILE_TOO_LARGE
        {232, da_errno(EPIPE)},  // ERROR_NO_DATA
        {233, da_errno(EPIPE)},  // ERROR_PIPE_NOT_CONNECTED
        {0, da_errno(EIO)},      // a failure the system gave no code for
        {1, di_sistema(1)},      // ERROR_INVALID_FUNCTION: told by its number
        {87, di_sistema(87)},    // ERROR_INVALID_PARAMETER
        {4294967295UL, di_sistema(4294967295UL)},
    };
    for (const auto& c : casi)
        EXPECT_EQ(causa_windows(c.codice), c.causa) << c.codice;
}

TEST(RegoleWindows, FineDellIngresso)
{
    // The writer of a pipe has gone: the end of the input, as Windows reports it.
    EXPECT_TRUE(ingresso_finito(109));
    // Every other code of the table of causes, and none at all: failures.
    for (const unsigned long codice : {0UL, 5UL, 6UL, 31UL, 39UL, 112UL, 223UL, 232UL, 233UL})
        EXPECT_FALSE(ingresso_finito(codice)) << codice;
}

TEST(RegoleWindows, LetturaVuota)
{
    // A read of nothing ends the input, but a pipe's write of nothing and Ctrl+C at a console.
    EXPECT_TRUE(fine_da_lettura_vuota(false, false));
    EXPECT_FALSE(fine_da_lettura_vuota(true, false));
    EXPECT_FALSE(fine_da_lettura_vuota(false, true));
}

TEST(RegoleWindows, RigaConclusa)
{
    const struct {
        std::string_view letti;
        bool conclusa;
    } casi[] = {
        {"20000\r\n", true},
        {"\n", true},
        {"20000\x1a\r\n", true}, // a Ctrl+Z in the line: cut later, it still ended
        {"", true},              // Ctrl+Z opening a line, or Ctrl+C
        {"20000 xxxx", false},   // the first piece of a line longer than the read
        {"xxxx\r", false},       // the line feed of its CRLF still to come
        {"20000\n ", false},     // a line feed that is not the last byte
        {"\n\x1a", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(riga_conclusa(c.letti.data(), static_cast<unsigned long>(c.letti.size())),
                  c.conclusa)
            << c.letti;
    // Only the n bytes read count, not whatever lies after them.
    EXPECT_FALSE(riga_conclusa("20000\n", 5));
}

TEST(RegoleWindows, FinestraTrattenuta)
{
    // Started by a double-click: the console counts this process alone.
    EXPECT_TRUE(trattiene_finestra(1, true));
    // Started from a console, which counts its shell too; or with no console at all.
    EXPECT_FALSE(trattiene_finestra(2, true));
    EXPECT_FALSE(trattiene_finestra(3, true));
    EXPECT_FALSE(trattiene_finestra(0, true));
    // A stream redirected to a file or a pipe: what is read or written is a script's.
    EXPECT_FALSE(trattiene_finestra(1, false));
}

} // namespace
