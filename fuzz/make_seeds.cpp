// Writes small generated inventory files into the folder given as the only argument, as seeds for
// the fuzz targets.

#include "bench/inventory_generator.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (int scale : {2, 5, 12}) {
        for (uint64_t seed : {1u, 2u}) {
            const std::string path =
                std::string(argv[1]) + "/generated-" + std::to_string(scale) + "-" + std::to_string(seed) + ".iff";
            std::ofstream(path, std::ios::binary) << tarvane::GenerateInventoryFile(
                tarvane::InventoryShapeOfScale(scale, seed));
        }
    }
    return 0;
}
