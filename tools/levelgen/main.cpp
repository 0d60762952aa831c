// levelgen: writes assets/Map and assets/Stages from the level descriptions in tools/levelgen.
//   levelgen [--descriptions DIR] [--assets DIR] [--check] [--stats]
// --check compares instead of writing and exits 1 when a generated file differs.
#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "content/levelgen/LevelGen.h"
#include "engine/resources/Resources.h"

// Exits with 0 on success, 1 when generating or writing fails or --check finds a difference, and 2
// for a bad command line. WriteAll is reached only after GenerateAll has succeeded, and never
// under --check.
int main(int argc, char** argv) {
    std::string descriptions = "tools/levelgen";
    std::string assets = "assets";
    bool check = false, stats = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A path option given last has no value, fails the i + 1 test and falls through to the
        // usage message: "levelgen --assets" exits with 2.
        if (a == "--descriptions" && i + 1 < argc)
            descriptions = argv[++i];
        else if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--check")
            check = true;
        else if (a == "--stats")
            stats = true;
        else {
            fmt::print(stderr, "usage: levelgen [--descriptions DIR] [--assets DIR] [--check] [--stats]\n");
            return 2;
        }
    }
    // The stats read the amounts from the template tables of the same assets.
    Resources::SetRoots({assets});
    std::vector<LevelGen::GeneratedFile> files;
    std::vector<std::pair<std::string, LevelGen::Stats>> table;
    std::string error;
    if (!LevelGen::GenerateAll(descriptions, files, error, &table)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // Printed before the compare or the write, so --stats combines with either.
    if (stats) {
        fmt::print("{:<14} {:>7} {:>7} {:>6} {:>5} {:>4} {:>7} {:>7}\n", "description", "money", "bad", "atm",
                   "hot", "haz", "length", "records");
        for (const auto& [name, s] : table)
            fmt::print("{:<14} {:>7} {:>7} {:>6} {:>5} {:>4} {:>7.1f} {:>7}\n", name, s.moneyItems,
                       s.badItems, s.cashMachines, s.temptations, s.hazards, s.length, s.records);
    }
    // The loop goes on after a difference, so one run lists every stale file.
    if (check) {
        int stale = 0;
        for (const auto& f : files) {
            // Binary mode keeps the comparison byte for byte; text mode on Windows would hide a
            // difference in line endings.
            std::ifstream in(assets + "/" + f.path, std::ios::binary);
            std::stringstream buf;
            buf << in.rdbuf();
            // A missing file reads as empty text, which would match an empty generated file, so
            // the open is tested too.
            if (!in.is_open() || buf.str() != f.text) {
                fmt::print(stderr, "out of date: {}\n", f.path);
                ++stale;
            }
        }
        // The count is reduced to 1 because POSIX keeps only the low 8 bits of an exit status: 256
        // stale files would otherwise report 0.
        return stale ? 1 : 0;
    }
    if (!LevelGen::WriteAll(files, assets, error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    fmt::print("levelgen: wrote {} files under {}\n", files.size(), assets);
    return 0;
}
