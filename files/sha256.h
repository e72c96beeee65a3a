// SHA-256 (FIPS 180-4), for checksums that other programs must be able to recompute.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The digest of `bytes` as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace velmora
