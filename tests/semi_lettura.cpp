// SPDX-License-Identifier: MIT
// Writes the inputs of the reader's tables, one file each, as the fuzzer's seed corpus.
#include <cstdio>
#include <string>

#include "casi_lettura.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: semi_lettura DIRECTORY\n", stderr);
        return 2;
    }
    int i = 0;
    for (const casi_lettura::Caso& c : casi_lettura::tutti()) {
        if (c.testo.size() > 4096)
            continue; // beyond the fuzzer's input length
        const std::string nome = std::string(argv[1]) + "/seme_" + std::to_string(i++);
        std::FILE* f = std::fopen(nome.c_str(), "wb");
        if (f == nullptr || std::fwrite(c.testo.data(), 1, c.testo.size(), f) != c.testo.size() ||
            std::fclose(f) != 0) {
            std::perror(nome.c_str());
            return 1;
        }
    }
    return 0;
}
