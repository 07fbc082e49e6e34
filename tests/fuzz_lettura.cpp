// SPDX-License-Identifier: MIT
// Differential fuzzing of the reader against the standard library's own extraction of a
// float from a stream, which follows the same pattern: the same value (bits), the same
// outcome and the same number of characters taken, white space included.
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
        differenza(testo, "outcome", static_cast<long long>(l.esito), static_cast<long long>(atteso));
    if (atteso == Esito::valore && bits(l.valore) != bits(v))
        differenza(testo, "value bits", bits(l.valore), bits(v));
    if (consumati != presi)
        differenza(testo, "characters taken", consumati, presi);
    return 0;
}
