// SPDX-License-Identifier: MIT
// What the Windows platform file decides that needs no Windows to decide: the system's codes
// are plain numbers here, so that every platform compiles these rules and tests them.
#ifndef REGOLE_WINDOWS_H
#define REGOLE_WINDOWS_H

#include "causa.h"

// The system's codes (winerror.h) that the rules below name.
inline constexpr unsigned long CODICE_ACCESS_DENIED = 5;
inline constexpr unsigned long CODICE_INVALID_HANDLE = 6;
inline constexpr unsigned long CODICE_GEN_FAILURE = 31;
inline constexpr unsigned long CODICE_HANDLE_DISK_FULL = 39;
inline constexpr unsigned long CODICE_BROKEN_PIPE = 109;
inline constexpr unsigned long CODICE_DISK_FULL = 112;
inline constexpr unsigned long CODICE_FILE_TOO_LARGE = 223;
inline constexpr unsigned long CODICE_NO_DATA = 232;
inline constexpr unsigned long CODICE_PIPE_NOT_CONNECTED = 233;

// The cause of a failure from the system's code: the errno of the same cause where there is
// one (ERROR_BROKEN_PIPE is EPIPE), otherwise the code itself; a failure the system gave no
// code for is EIO.
Causa causa_windows(unsigned long codice);

// Whether a read that failed with codice is the end of the input rather than a failure: the
// writer of a pipe has gone (ERROR_BROKEN_PIPE), and all it wrote has been read.
bool ingresso_finito(unsigned long codice);

// Whether a read that succeeded with nothing is the end of the input. On a pipe whose writer
// is still there (PeekNamedPipe succeeds) it was a write of nothing; on a console, a read that
// Ctrl+C cut short (ERROR_OPERATION_ABORTED), whose handler ends the program: both are read
// again. Anything else, a pipe that cannot be looked into among them, has ended.
bool fine_da_lettura_vuota(bool pipe_collegata, bool console_interrotta);

// Whether a console read that brought the n bytes at letti left nothing of their line unread:
// they end with its line feed. A line longer than a read is given a piece a read, the line end
// with the last. A read of nothing counts as the end: Ctrl+Z opening a line, or Ctrl+C, which
// give one, leave nothing of a line of ordinary length, and a read after them would take the
// next Enter typed.
bool riga_conclusa(const char* letti, unsigned long n);

// Whether the program must hold its console window open until the user has read it: only
// when the console is the program's own (it is the one process the console counts, as when
// started by a double-click) and all three standard streams are that console. Started from
// a console or with a stream redirected, it never waits.
bool trattiene_finestra(unsigned long processi_della_console, bool flussi_alla_console);

#endif
