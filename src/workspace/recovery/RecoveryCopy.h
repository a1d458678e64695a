#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataFileFormats.h"
#include "model/UProjects.h"

namespace workspace::recovery {

// A recovery copy is one file holding the three data files' texts, each
// preceded by its name and length, so that it is written and replaced
// atomically as one. It is made in pieces of some hundred kilobytes, kept
// apart so that no step copies the whole: `between_pieces` runs after each,
// and may end the making by throwing.
std::vector<std::string> CopyPieces(const TProjects& projects, const THours& hours,
                                    const std::function<void()>& between_pieces);
// The same pieces joined.
std::string CopyText(const TProjects& projects, const THours& hours);

struct TRecoveredModel {
  std::unique_ptr<TProjects> projects;
  std::unique_ptr<THours> hours;
};

// The model a copy holds; none when the bytes are no whole copy.
std::optional<TRecoveredModel> ReadCopy(std::string_view bytes);

}  // namespace workspace::recovery
