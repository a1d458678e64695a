// Any bytes in the data files give a model, less the lines that could not be
// read, and whatever was read writes out to bytes that read back to the same
// model with nothing left out.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DataFileFormats.h"
#include "model/FieldEncoding.h"
#include "model/LineFormat.h"
#include "model/UUtils.h"

namespace {

template <typename Collection, typename Read, typename Write>
void CheckRoundTrip(std::string_view bytes, Read read, Write write) {
  Collection first;
  read(bytes, first);
  const std::string written = write(first);
  Collection second;
  if (read(written, second).Count() != 0) __builtin_trap();  // the program's own output is never damaged
  if (write(second) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> parts;
  SplitDelimited('^', bytes, parts);
  std::vector<std::string_view> fields;
  std::string unquoted;
  datafiles::SplitTaskLine(bytes, fields, unquoted);
  const std::string decoded = DecodeField(bytes);
  if (DecodeField(EncodeField(decoded, Caret::kEscaped)) != decoded) __builtin_trap();
  if (DecodeField(EncodeField(decoded, Caret::kKept)) != decoded) __builtin_trap();

  CheckRoundTrip<TProjects>(bytes, datafiles::ReadProjects, datafiles::ProjectsText);
  CheckRoundTrip<THours>(bytes, datafiles::ReadHours, datafiles::HoursText);
  CheckRoundTrip<TTextList>(
      bytes,
      [](std::string_view text, TTextList& categories) {
        datafiles::ReadCategories(text, categories);
        return datafiles::TLeftOutLines();
      },
      datafiles::CategoriesText);
  return 0;
}
