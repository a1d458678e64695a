// Any bytes in a recovery copy give a model or none, and a model read back
// from a copy gives the same copy again.
#include <cstdint>
#include <string>
#include <string_view>

#include "workspace/recovery/RecoveryCopy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto model = workspace::recovery::ReadCopy(bytes);
  if (!model) return 0;
  const std::string copy = workspace::recovery::CopyText(*model->projects, *model->hours);
  const auto again = workspace::recovery::ReadCopy(copy);
  if (!again || workspace::recovery::CopyText(*again->projects, *again->hours) != copy) __builtin_trap();
  return 0;
}
