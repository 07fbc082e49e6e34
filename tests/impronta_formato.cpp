// SPDX-License-Identifier: MIT
// The formatter's text of a sample of floats reduced to one digest, which must be the one of
// the texts proven against printf: the proof for machines whose printf is not the reference.
#include <cstdint>
#include <cstdio>

#include "esaustivo.h"
#include "impronta.h"

int main()
{
    const std::uint64_t impronta = impronta_formato();
    std::printf("digest of the formatted sample %016llx, checked in %016llx\n",
                static_cast<unsigned long long>(impronta),
                static_cast<unsigned long long>(IMPRONTA_FORMATO_ATTESA));
    return riepilogo("formatter digest over every 1021st float", 1,
                     impronta == IMPRONTA_FORMATO_ATTESA ? 0 : 1);
}
