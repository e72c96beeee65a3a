// The process's resident memory as the kernel counts it (VmRSS in /proc/self/status).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmora::bench {

// One field of /proc/self/status in kB ("VmRSS:", "RssAnon:", "RssFile:"); 0 where the kernel
// does not tell.
inline long StatusKilobytes(const char* field) {
    long kilobytes = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, field, length) == 0) {
                kilobytes = std::strtol(line + length, nullptr, 10);
                break;
            }
        }
        std::fclose(status);
    }
    return kilobytes;
}

inline long ResidentKilobytes() {
    return StatusKilobytes("VmRSS:");
}

// "<stage>: VmRSS <kB> (anonymous <kB>, files <kB>)" on standard error, to see where memory goes.
inline void ReportStage(const char* stage) {
    std::fprintf(stderr, "%-28s VmRSS %6ld kB (anonymous %6ld kB, files %6ld kB)\n", stage,
                 ResidentKilobytes(), StatusKilobytes("RssAnon:"), StatusKilobytes("RssFile:"));
}

}  // namespace velmora::bench
