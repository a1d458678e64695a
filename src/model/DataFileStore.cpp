// Loading and saving the three data files whole.
#include <optional>
#include <stdexcept>

#include "model/DataFileFormats.h"
#include "model/LineFormat.h"
#include "model/UProjects.h"
#include "model/UserFiles.h"
#include "platform/FileSystem.h"

namespace {

// The line a byte offset lies on, counting from 1, with the line breaks the
// reader knows.
size_t LineOfOffset(std::string_view bytes, size_t offset) {
  datafiles::LineReader lines(bytes.substr(0, offset));
  size_t count = 0;
  for (std::string_view line; lines.Next(line);) ++count;
  const bool starts_line = offset == 0 || bytes[offset - 1] == '\n' || bytes[offset - 1] == '\r';
  return starts_line ? count + 1 : count;
}

// The text of a data file ends at a NUL, as it always has; anything other
// than NUL after it is the user's all the same, and is reported like a line
// that could not be read. None when there is no such text.
std::optional<std::string> TextAfterNul(const std::string& path, std::string_view bytes) {
  const size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos || bytes.find_first_not_of('\0', nul) == std::string_view::npos)
    return std::nullopt;
  return "File \"" + path + "\" holds a NUL byte on line " + std::to_string(LineOfOffset(bytes, nul)) +
         ". What comes before it was read and is in the window; what follows it was not read and is missing from "
         "the window.";
}

// Called when a load left part of its file out. A later save writes only
// what was read, so the whole file is set aside beside it first, and the
// message goes on to say where the copy is. An earlier copy that holds
// something else is never overwritten. When no copy can be made the user is
// told why, and `unread` keeps every save off the file.
[[noreturn]] void ReportKeepingCopy(const std::string& path, std::string_view bytes,
                                    const std::string& what_was_left_out, bool& unread) {
  std::string note;
  try {
    std::string copy = userfiles::DamagedCopyPath(path, 1);
    for (int n = 2; platform::FileExists(copy); ++n) {
      if (platform::ReadWholeFile(copy) == bytes) break;
      copy = userfiles::DamagedCopyPath(path, n);
    }
    platform::WriteWholeFileAtomically(copy, bytes);
    note = "The whole file was copied to \"" + copy +
           "\" first. Save Changes writes only what the window shows, so the rest is in that copy.";
  } catch (const std::exception& copy_error) {
    unread = true;
    note = "No copy of the file could be kept (" + std::string(copy_error.what()) +
           "), so Save Changes will not write over it.";
  }
  throw std::runtime_error(what_was_left_out + "\r\n" + note);
}

// Loads the file at `path`, if there is one, with `read`, and notes which
// version of it was read. A file that is there but cannot be read sets
// `unread`: the model gets nothing of it, and a save would replace
// everything the file holds with nothing.
template <typename Read>
void LoadFile(const std::string& path, TDataFileState& state, Read read) {
  state = TDataFileState{.seen = true, .stamp = std::nullopt};
  // A save that was killed half-way left its temporary file; the data file
  // itself is whole, old or new, and the leftover is of no use to anyone.
  platform::RemoveAbandonedTemporaries(path);
  if (!platform::FileExists(path)) return;
  std::string bytes;
  try {
    platform::FileStamp stamp;
    bytes = platform::ReadWholeFile(path, stamp);
    state.stamp = stamp;
  } catch (const platform::FileError& error) {
    state.unread = true;
    throw platform::FileError(std::string(error.what()) + "\r\nSave Changes will not write over this file.",
                              error.ErrorNumber());
  } catch (...) {
    state.unread = true;
    throw;
  }
  // Every line that can be read is; the ones that cannot are named once,
  // after the whole file is in the model.
  const datafiles::TLeftOutLines left_out = read(bytes);
  std::string report;
  if (left_out.Count() > 0) report = path + ": " + left_out.Summary();
  if (const std::optional<std::string> after_nul = TextAfterNul(path, bytes))
    report += (report.empty() ? "" : "\r\n") + *after_nul;
  if (!report.empty()) ReportKeepingCopy(path, bytes, report, state.unread);
}

// Whether the save may write over the file at `path`: not when another
// writer changed it since this program last read or saved it, unless
// `overwrite_changed` says so. A file that is gone since holds nothing to
// lose.
bool MayOverwrite(const std::string& path, const TDataFileState& state, const TOverwriteQuery& overwrite_changed) {
  if (!state.seen) return true;
  const std::optional<platform::FileStamp> now = platform::StampOf(path);
  if (!now || now == state.stamp) return true;
  if (!overwrite_changed)
    throw std::runtime_error("File \"" + path +
                             "\" was not written: it changed on disk after it was last read or saved, and writing "
                             "over it would destroy that change.");
  return overwrite_changed(path);
}

// Writes the text `write` gives over the file at `path`, unless the load
// found that file and could not read it: it is still there and holds what
// the model never got. Once the file is gone (moved away by the user), the
// save goes ahead and the file is the program's again. A file another
// writer changed is written over only as MayOverwrite says.
template <typename Write>
void SaveFile(const std::string& path, TDataFileState& state, const TOverwriteQuery& overwrite_changed, Write write) {
  if (state.unread && platform::FileExists(path))
    throw std::runtime_error("File \"" + path +
                             "\" was not written: it could not be read when the program started, and writing "
                             "over it would destroy what it holds. Make it readable and start the program again, "
                             "or move it elsewhere and save again.");
  platform::TAtomicFileWriter file(path);
  write([&file](std::string_view piece) { file.Write(piece); });
  // Looked at after the slow part of the save, so that a change made while
  // it wrote is seen too.
  file.Flush();
  if (!MayOverwrite(path, state, overwrite_changed)) return;
  state = TDataFileState{.seen = true, .stamp = file.Commit()};
}

}  // namespace

void TProjects::LoadCategories() {
  LoadFile(userfiles::DataFilePath(userfiles::kCategoriesFile), categories_file_, [this](std::string_view bytes) {
    datafiles::ReadCategories(bytes, Categories);
    AddMissingCategories();
    return datafiles::TLeftOutLines();
  });
}

void TProjects::LoadProjects() {
  LoadFile(userfiles::DataFilePath(userfiles::kProjectsFile), projects_file_, [this](std::string_view bytes) {
    datafiles::TLeftOutLines left_out = datafiles::ReadProjects(bytes, *this);
    AddMissingCategories();
    return left_out;
  });
}

void THours::LoadHours() {
  LoadFile(userfiles::DataFilePath(userfiles::kHoursFile), hours_file_,
           [this](std::string_view bytes) { return datafiles::ReadHours(bytes, *this); });
}

void TProjects::SaveCategories(const TOverwriteQuery& overwrite_changed) {
  SaveFile(userfiles::DataFilePath(userfiles::kCategoriesFile), categories_file_, overwrite_changed,
           [this](const datafiles::TextSink& sink) { datafiles::WriteCategoriesText(Categories, sink); });
}

void TProjects::SaveProjects(const TOverwriteQuery& overwrite_changed) {
  SaveFile(userfiles::DataFilePath(userfiles::kProjectsFile), projects_file_, overwrite_changed,
           [this](const datafiles::TextSink& sink) { datafiles::WriteProjectsText(*this, sink); });
}

void THours::SaveHours(const TOverwriteQuery& overwrite_changed) {
  SaveFile(userfiles::DataFilePath(userfiles::kHoursFile), hours_file_, overwrite_changed,
           [this](const datafiles::TextSink& sink) { datafiles::WriteHoursText(*this, sink); });
}
