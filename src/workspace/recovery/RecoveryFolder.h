#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueFd.h"

namespace workspace::recovery {

// This program's recovery folder, `.tarvik-recovery/<pid>/` in the data
// folder, made when the first copy is written. A lock on its "lock" file,
// held while the program runs and let go by the system however it ends,
// tells other programs that the copy is still in use, whatever became of
// the process id since.
class TOwnRecoveryFolder {
 public:
  explicit TOwnRecoveryFolder(std::string data_folder);
  TOwnRecoveryFolder(const TOwnRecoveryFolder&) = delete;
  TOwnRecoveryFolder& operator=(const TOwnRecoveryFolder&) = delete;

  // Replaces the copy atomically: a kill at any moment leaves the previous
  // copy or this one.
  void WriteCopy(const std::vector<std::string>& pieces);
  // Removes the copy and the folder.
  void Remove();

 private:
  std::string root_;
  std::string folder_;
  platform::UniqueFd lock_;
};

// A copy a program left behind when it ended without saving; held locked
// while it is looked at, so that no other program takes it too.
struct TLeftCopy {
  std::string folder;
  std::string path;
  std::int64_t modified_nanoseconds = 0;
  platform::UniqueFd lock;
};

// The copies left in `data_folder` by programs that no longer run, newest
// first. Folders of ended programs that hold no copy are removed.
std::vector<TLeftCopy> FindLeftCopies(const std::string& data_folder);

// Whether the copy was written after every data file in `data_folder`, that
// is, the files were not saved since.
bool NewerThanDataFiles(const TLeftCopy& copy, const std::string& data_folder);

void RemoveLeftCopy(TLeftCopy& copy);

}  // namespace workspace::recovery
