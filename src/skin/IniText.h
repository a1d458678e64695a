#pragma once
#include <map>
#include <string_view>

#include "platform/ProfileText.h"

namespace skin {

// The skin's INI text, held in memory and read as written: lines end at line
// feeds only, a section line is a whole "[name]", and values keep their
// quotes and their length.
class IniText : public platform::ProfileText {
 public:
  explicit IniText(std::string_view text);

  // The values of the keys `prefix` + "0" to `prefix` + "count - 1" that are
  // present, by index. Absent keys are simply missing, so a huge count costs
  // nothing.
  std::map<int, std::string_view> IndexedValues(std::string_view section, std::string_view prefix,
                                                int count) const;
};

}  // namespace skin
