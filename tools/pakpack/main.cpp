// pakpack <input-folder> <output.pak>
// Packs every regular file below the folder, named by its relative path with "/". The same
// input always gives the same bytes, so the data build stays reproducible.
#include <cstdio>
#include <string>

#include "framework/resources/PakWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input-folder> <output.pak>\n", argc > 0 ? argv[0] : "pakpack");
        return 2;
    }
    std::string error;
    if (!Sexy::PakWriter::PackFolder(argv[1], argv[2], &error)) {
        std::fprintf(stderr, "pakpack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
