// SPDX-License-Identifier: MIT
// Reading an amount from text: a scan that decides which characters form the number, then a
// conversion that decides which float they denote. Pure standard C++: where the text comes
// from is the business of importo.h.
#ifndef LETTURA_H
#define LETTURA_H

enum class Esito {
    valore,           // a number was read
    nessun_importo,   // the input ended before a number began
    non_valido,       // the characters do not form a number
    fuori_intervallo, // the number is beyond the range of float
    errore_lettura,   // the input could not be read
    // Told by the reader of a stream (importo.h), which judges where the number ends:
    virgola, // the number ends at a comma, as a decimal comma would
    utf16,   // the input opens with UTF-16's byte-order mark
};

struct Lettura {
    Esito esito;
    float valore; // meaningful only when esito is Esito::valore
};

// Enough significant digits to tell apart every pair of floats and their midpoint.
inline constexpr int MAX_CIFRE = 120;

enum class Fase { spazi, inizio, intera, frazione, esp_inizio, esp_segno, esp_cifre };

// Where a scan stands; it holds a bounded amount of the number whatever its length.
struct Scansione {
    Fase fase;
    bool chiusa; // a character that does not fit has been met
    bool negativo;
    bool cifre_viste; // the mantissa has at least one digit
    bool resto;       // a nonzero digit beyond MAX_CIFRE was dropped
    bool esp_negativo;
    int n_cifre;           // significant digits kept in cifre
    long long spostamento; // power of ten implied by where the kept digits stand
    long long esponente;   // magnitude of the written exponent, saturated
    char cifre[MAX_CIFRE];
};

// A scan that has seen nothing yet.
Scansione nuova_scansione();

// Takes the characters of [inizio, fine) that continue the number; returns where it stopped,
// which is fine when all of them fitted and the number may go on in the next piece.
const char* scansiona(Scansione& s, const char* inizio, const char* fine);

// The outcome of a scan that stopped, or whose input has ended.
Lettura converti(const Scansione& s);

// Reads a number at the start of [inizio, fine), which holds the whole input; *fermo
// receives where the reading stopped.
Lettura leggi_testo(const char* inizio, const char* fine, const char** fermo);

#endif
