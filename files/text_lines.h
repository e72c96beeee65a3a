// Lines of the league file and both reports: each ended by CR LF, the last one included.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kLineEnd = "\r\n";

inline void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append(kLineEnd);
}

}  // namespace velmora
