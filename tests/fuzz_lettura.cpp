// SPDX-License-Identifier: MIT
// Differential fuzzing of the reader against the standard library's own extraction of a
// float from a stream, which follows the same pattern: the same value (bits), the same
// outcome and the same number of characters taken, white space included; and the same again
// when the text comes in two pieces.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "bits.h"
#include "lettura.h"

namespace {

[[noreturn]] void differenza(const std::string& testo, const char* cosa, long long ottenuto,
                             long long atteso)
{
    std::fprintf(stderr, "difference on \"%.200s\" (%zu bytes): %s %lld, stream gives %lld\n",
                 testo.c_str(), testo.size(), cosa, ottenuto, atteso);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const std::string testo(reinterpret_cast<const char*>(dati), n);

    const char* fermo = nullptr;
    const Lettura l = leggi_testo(testo.data(), testo.data() + n, &fermo);
    const auto consumati = static_cast<long long>(fermo - testo.data());

    // The stream leaves NaN when the input ends first, 0 when there is no number, and the
    // largest float with its sign when the number is out of range.
    std::istringstream in(testo);
    float v = std::numeric_limits<float>::quiet_NaN();
    in >> v;
    Esito atteso = Esito::valore;
    if (in.fail()) {
        if (std::isnan(v))
            atteso = Esito::nessun_importo;
        else if (v == 0.0f)
            atteso = Esito::non_valido;
        else if (std::fabs(v) == FLT_MAX)
            atteso = Esito::fuori_intervallo;
        else
            differenza(testo, "unexpected stream failure, value bits", bits(v), 0);
    }
    in.clear();
    const std::streamoff pos = in.tellg();
    const long long presi = pos < 0 ? static_cast<long long>(n) : static_cast<long long>(pos);

    if (l.esito != atteso)
        differenza(testo, "outcome", static_cast<long long>(l.esito),
                   static_cast<long long>(atteso));
    if (atteso == Esito::valore && bits(l.valore) != bits(v))
        differenza(testo, "value bits", bits(l.valore), bits(v));
    if (consumati != presi)
        differenza(testo, "characters taken", consumati, presi);

    // The same text in two pieces, cut where its first byte says: the stream may end a read
    // anywhere, and the outcome must not change.
    if (n > 0) {
        const std::size_t taglio = dati[0] * (n + 1) / 256;
        Scansione s = nuova_scansione();
        const char* fine = testo.data() + taglio;
        const char* fermo_a_pezzi = scansiona(s, testo.data(), fine);
        if (fermo_a_pezzi == fine)
            fermo_a_pezzi = scansiona(s, fine, testo.data() + n);
        const Lettura a_pezzi = converti(s);
        if (a_pezzi.esito != l.esito)
            differenza(testo, "outcome in two pieces", static_cast<long long>(a_pezzi.esito),
                       static_cast<long long>(l.esito));
        if (l.esito == Esito::valore && bits(a_pezzi.valore) != bits(l.valore))
            differenza(testo, "value bits in two pieces", bits(a_pezzi.valore), bits(l.valore));
        if (fermo_a_pezzi != fermo)
            differenza(testo, "characters taken in two pieces", fermo_a_pezzi - testo.data(),
                       consumati);
    }
    return 0;
}
