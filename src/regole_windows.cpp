// SPDX-License-Identifier: MIT
#include "regole_windows.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

// The system's codes that have an errno of the same cause.
struct Equivalente {
    unsigned long codice;
    int errore;
};
const Equivalente EQUIVALENTI[] = {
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

Causa causa_windows(unsigned long codice)
{
    const Equivalente* e =
        std::find_if(std::begin(EQUIVALENTI), std::end(EQUIVALENTI),
                     [codice](const Equivalente& v) { return v.codice == codice; });
    if (e != std::end(EQUIVALENTI))
        return da_errno(e->errore);
    // A call that failed without a code has still failed.
    if (codice == 0)
        return da_errno(EIO);
    return di_sistema(codice);
}

bool ingresso_finito(unsigned long codice)
{
    return codice == CODICE_BROKEN_PIPE;
}

bool fine_da_lettura_vuota(bool pipe_collegata, bool console_interrotta)
{
    return !pipe_collegata && !console_interrotta;
}

bool riga_conclusa(const char* letti, unsigned long n)
{
    return n == 0 || letti[n - 1] == '\n';
}

bool trattiene_finestra(unsigned long processi_della_console, bool flussi_alla_console)
{
    return processi_della_console == 1 && flussi_alla_console;
}
