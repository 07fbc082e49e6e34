// SPDX-License-Identifier: MIT
#include "regole_windows.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>

namespace {

// The system's codes that have an errno of the same cause.
struct Causa {
    unsigned long codice;
    int errore;
};
const Causa CAUSE[] = {
    {CODICE_BROKEN_PIPE, EPIPE},
    {CODICE_NO_DATA, EPIPE},
    {CODICE_PIPE_NOT_CONNECTED, EPIPE},
    {CODICE_ACCESS_DENIED, EACCES},
    {CODICE_INVALID_HANDLE, EBADF},
    {CODICE_HANDLE_DISK_FULL, ENOSPC},
    {CODICE_DISK_FULL, ENOSPC},
    {CODICE_FILE_TOO_LARGE, EFBIG},
    // "A device attached to the system is not functioning": Wine's code for a write past a
    // file-size limit, among others.
    {CODICE_GEN_FAILURE, EIO},
};

} // namespace

int causa_windows(unsigned long codice)
{
    const Causa* c = std::find_if(std::begin(CAUSE), std::end(CAUSE),
                                  [codice](const Causa& voce) { return voce.codice == codice; });
    if (c != std::end(CAUSE))
        return c->errore;
    // A call that failed without a code has still failed: 0 would read as success.
    if (codice == 0)
        return EIO;
    return -static_cast<int>(std::min<unsigned long>(codice, INT_MAX));
}

bool ingresso_finito(unsigned long codice)
{
    return codice == CODICE_BROKEN_PIPE;
}

bool trattiene_finestra(unsigned long processi_della_console, bool flussi_alla_console)
{
    return processi_della_console == 1 && flussi_alla_console;
}
