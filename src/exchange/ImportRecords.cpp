/*
 * Keeps the tallies an import reports. Records left out are merged by their reason text, so each
 * distinct reason keeps one running count, and Summary and Details turn the tallies and notes into
 * text. TNamedCategories gathers category names once each, ignoring letter case.
 */
#include "exchange/ImportRecords.h"

#include "platform/Text.h"

namespace exchange {

void TImportReport::LeaveOut(size_t count, const std::string& reason) {
  // A zero count adds no entry, so Details never shows a "left out 0" line.
  if (count == 0) return;
  for (TLeftOut& kind : left_out)
    if (kind.reason == reason) {
      kind.count += count;
      return;
    }
  left_out.push_back({count, reason});
}

size_t TImportReport::LeftOutCount() const {
  size_t total = 0;
  for (const TLeftOut& kind : left_out) total += kind.count;
  return total;
}

void TNamedCategories::Note(const std::string& name) {
  // A name met before in exactly this spelling returns here and skips the case-ignoring scan. A
  // spelling that differs only in case still reaches the scan and is dropped there.
  if (!met_.insert(name).second) return;
  for (const std::string& named : names_)
    if (platform::SameTextIgnoringCase(named, name)) return;
  names_.push_back(name);
}

std::string TImportReport::Summary() const {
  return "imported " + std::to_string(projects) + " projects, " + std::to_string(tasks) + " tasks, " +
         std::to_string(planned_hours) + " planned hours; left out " + std::to_string(LeftOutCount());
}

std::vector<std::string> TImportReport::Details() const {
  std::vector<std::string> lines;
  for (const TLeftOut& kind : left_out) lines.push_back("left out " + std::to_string(kind.count) + ": " + kind.reason);
  lines.insert(lines.end(), notes.begin(), notes.end());
  return lines;
}

}  // namespace exchange
