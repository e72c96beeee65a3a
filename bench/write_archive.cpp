// Writes the benchmarks' archive of N seasons (default 120) into the folder given.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/archive_on_disk.h"
#include "files/disk.h"
#include "files/league_file.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [SEASONS]\n", argv[0]);
        return 2;
    }
    // Text that is no number gives 0 from atoi, so the loop writes nothing and the program still
    // returns 0.
    const int seasons = argc > 2 ? std::atoi(argv[2]) : 120;
    try {
        for (int s = 0; s < seasons; ++s) {
            char name[32];
            // Numbers start at 1 and are padded to three digits, so s = 0 gives "/season-001.vlm";
            // the leading slash joins the name to the folder argument.
            std::snprintf(name, sizeof name, "/season-%03d.vlm", s + 1);
            velmora::WriteFileSafely(argv[1] + std::string(name),
                                     velmora::WriteLeagueFile(velmora::bench::ArchiveSeason(s)));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
