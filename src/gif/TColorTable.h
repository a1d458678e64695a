#pragma once
#include <array>
#include <cstdint>

#include "gif/GifColors.h"

namespace gif {

// A GIF colour table: `count` entries of red, green, blue in file order; the
// entries past the count are zero. Copied whole.
struct TColorTable {
  std::int32_t count = 0;
  std::array<std::uint8_t, 256 * 3> entries{};

  TColor Color(int index) const {
    const auto* rgb = &entries[static_cast<std::size_t>(index) * 3];
    return ColorFromRgb(rgb[0], rgb[1], rgb[2]);
  }
  void Clear() { *this = TColorTable{}; }
};

}  // namespace gif
