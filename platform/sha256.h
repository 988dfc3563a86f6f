#ifndef QT_RAVLIN_PLATFORM_SHA256_H
#define QT_RAVLIN_PLATFORM_SHA256_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace qt_ravlin_kernel {

// SHA-256 of a byte sequence; used to turn mutex names of any length and any
// characters into fixed, harmless file names.
std::array<std::uint8_t, 32> sha256(const void *data, std::size_t size);

} // namespace qt_ravlin_kernel

#endif
