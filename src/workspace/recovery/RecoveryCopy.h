#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/DataFileFormats.h"
#include "model/UProjects.h"

namespace workspace::recovery {

// A recovery copy is one file holding the three data files' texts, each
// preceded by its name and length, so that it is written and replaced
// atomically as one. `between_pieces` runs after each piece of some hundred
// kilobytes, and may end the writing by throwing.
std::string CopyText(const TProjects& projects, const THours& hours, const std::function<void()>& between_pieces);

struct TRecoveredModel {
  std::unique_ptr<TProjects> projects;
  std::unique_ptr<THours> hours;
};

// The model a copy holds; none when the bytes are no whole copy.
std::optional<TRecoveredModel> ReadCopy(std::string_view bytes);

}  // namespace workspace::recovery
