// SPDX-License-Identifier: MIT
// Why a read or a write failed, as the system told it: the one value that the standard
// streams give and the messages turn into words.
#ifndef CAUSA_H
#define CAUSA_H

// Where the code of a cause comes from: none at all (the transfer succeeded), errno, or the
// system's own codes (Windows' GetLastError) where no errno has the same cause.
enum class Origine { nessuna, errno_c, sistema };

struct Causa {
    Origine origine;
    unsigned long codice; // the errno value or the system's code; 0 when origine is nessuna
};

// A transfer that succeeded.
inline constexpr Causa NESSUNA_CAUSA = {Origine::nessuna, 0};

// The failure that the errno value e tells.
constexpr Causa da_errno(int e)
{
    return {Origine::errno_c, static_cast<unsigned long>(e)};
}

// The failure that the system's code c alone tells.
constexpr Causa di_sistema(unsigned long c)
{
    return {Origine::sistema, c};
}

// Whether c tells a failure.
constexpr bool fallita(Causa c)
{
    return c.origine != Origine::nessuna;
}

#endif
