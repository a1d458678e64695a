#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/UProjects.h"

namespace exchange {

// Input that cannot be imported. The message names the file and the line,
// so that the user can find what to mend.
class TImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Records of one kind that an import did not take, and why.
struct TLeftOut {
  size_t count = 0;
  std::string reason;
};

struct TImportReport {
  size_t projects = 0;
  size_t tasks = 0;
  size_t planned_hours = 0;
  std::vector<TLeftOut> left_out;
  // Said once, not counted: columns nobody reads and the like.
  std::vector<std::string> notes;

  void LeaveOut(size_t count, const std::string& reason);
  size_t LeftOutCount() const;
  // "imported N projects, M tasks, K planned hours; left out L"
  std::string Summary() const;
  // One line per kind of record left out and per note.
  std::vector<std::string> Details() const;
};

// The categories a file names, each once, in the order first named: a name
// that differs only in letter case is the same category.
class TNamedCategories {
 public:
  void Note(const std::string& name);
  std::vector<std::string> Take() { return std::move(names_); }

 private:
  std::vector<std::string> names_;
  // Records name the same few categories over and over: the names met so
  // far spare most of the comparisons that ignore case.
  std::unordered_set<std::string> met_;
};

// What a file offers to add to the model, in the order it is to be added.
// Categories that the model already has are not added again; see
// ApplyImport.
struct TImportRecords {
  std::vector<std::string> categories;
  std::vector<std::unique_ptr<TProject>> projects;
  std::vector<std::unique_ptr<TToDoHour>> hours;
  TImportReport report;  // what reading left out
};

}  // namespace exchange
