// Writes the full league (full_league.h) as a league file to the path given.
#include <cstdio>
#include <exception>

#include "bench/full_league.h"
#include "files/disk.h"
#include "files/league_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.vlm\n", argv[0]);
        return 2;
    }
    try {
        velmora::WriteFileSafely(argv[1], velmora::WriteLeagueFile(velmora::bench::FullLeague()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
