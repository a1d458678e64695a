/*
 * Turns the model into one recovery text and back. The text is the header line, then the
 * categories, projects and hours sections in that order, each a line "<name> <length>\n" followed
 * by exactly that many bytes of the data files' own text. ReadCopy accepts only that whole layout
 * and hands each section to its data file reader.
 */
#include "workspace/recovery/RecoveryCopy.h"

#include <charconv>

namespace workspace::recovery {

namespace {

constexpr std::string_view kHeader = "Project Tarvik recovery copy 1\n";
constexpr std::string_view kSections[] = {"categories", "projects", "hours"};

template <typename Write>
void AppendSection(std::string_view name, Write write, const std::function<void()>& between_pieces,
                   std::vector<std::string>& copy) {
  // The heading's slot is taken before the text because its length is known only once every piece
  // is written. It is filled in last, so pieces of 3 and 5 bytes give "projects 8\n".
  const size_t heading = copy.size();
  copy.emplace_back();
  size_t length = 0;
  write([&](std::string_view piece) {
    copy.emplace_back(piece);
    length += piece.size();
    // A throw here unwinds AppendSection and CopyPieces, and the partly built vector goes with
    // them.
    between_pieces();
  });
  copy[heading].append(name).append(" ").append(std::to_string(length)).append("\n");
}

// Takes the section `name` off the front of `bytes`; none when it is not
// there whole.
std::optional<std::string_view> TakeSection(std::string_view name, std::string_view& bytes) {
  const size_t line_end = bytes.find('\n');
  if (line_end == std::string_view::npos) return std::nullopt;
  const std::string_view line = bytes.substr(0, line_end);
  // The name must be followed by a space, so a longer name that merely starts with it does not
  // match.
  if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ' ') return std::nullopt;
  size_t length = 0;
  const char* first = line.data() + name.size() + 1;
  const char* last = line.data() + line.size();
  const auto [end, error] = std::from_chars(first, last, length);
  // The rest of the line must be all digits; a sign, a space or a number too large for size_t ends
  // the read.
  if (error != std::errc() || end != last) return std::nullopt;
  bytes.remove_prefix(line_end + 1);
  // A length past the end means the copy was cut short.
  if (length > bytes.size()) return std::nullopt;
  const std::string_view section = bytes.substr(0, length);
  bytes.remove_prefix(length);
  return section;
}

}  // namespace

std::vector<std::string> CopyPieces(const TProjects& projects, const THours& hours,
                                    const std::function<void()>& between_pieces) {
  std::vector<std::string> copy{std::string(kHeader)};
  AppendSection(
      kSections[0], [&](const datafiles::TextSink& sink) { datafiles::WriteCategoriesText(projects.Categories, sink); },
      between_pieces, copy);
  AppendSection(
      kSections[1], [&](const datafiles::TextSink& sink) { datafiles::WriteProjectsText(projects, sink); },
      between_pieces, copy);
  AppendSection(
      kSections[2], [&](const datafiles::TextSink& sink) { datafiles::WriteHoursText(hours, sink); }, between_pieces,
      copy);
  return copy;
}

std::string CopyText(const TProjects& projects, const THours& hours) {
  std::string joined;
  for (const std::string& piece : CopyPieces(projects, hours, [] {})) joined += piece;
  return joined;
}

std::optional<TRecoveredModel> ReadCopy(std::string_view bytes) {
  if (bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  bytes.remove_prefix(kHeader.size());
  std::optional<std::string_view> texts[3];
  for (size_t s = 0; s < 3; ++s)
    if (!(texts[s] = TakeSection(kSections[s], bytes))) return std::nullopt;
  // Bytes after the hours section also mean the text is no whole copy.
  if (!bytes.empty()) return std::nullopt;
  TRecoveredModel model{std::make_unique<TProjects>(), std::make_unique<THours>()};
  try {
    datafiles::ReadCategories(*texts[0], model.projects->Categories);
    datafiles::ReadProjects(*texts[1], *model.projects);
    datafiles::ReadHours(*texts[2], *model.hours);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return model;
}

}  // namespace workspace::recovery
