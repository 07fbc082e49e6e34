// SPDX-License-Identifier: MIT
// Causes compared and shown by the unit tables, which expect one cause or another.
#ifndef TEST_CAUSA_UGUALE_H
#define TEST_CAUSA_UGUALE_H

#include <ostream>

#include "causa.h"

inline bool operator==(Causa a, Causa b)
{
    return a.origine == b.origine && a.codice == b.codice;
}

// How a failed expectation shows a cause.
inline void PrintTo(const Causa& c, std::ostream* os)
{
    switch (c.origine) {
    case Origine::nessuna:
        *os << "no failure";
        break;
    case Origine::errno_c:
        *os << "errno " << c.codice;
        break;
    case Origine::sistema:
        *os << "system code " << c.codice;
        break;
    }
}

#endif
