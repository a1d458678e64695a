#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// How a program a test started ended, and what it wrote.
struct TProgramRun {
  int exit_status = -1;  // -1: it could not start, was killed, or ran out of time
  std::string out;
  std::string err;
};

// Runs `arguments` (the first a path, or a name looked for on PATH) with its
// standard output and error captured, and waits for it at most
// `time_limit`; a program still running then is killed, so that a hanging
// tool fails its test instead of holding up the whole run.
TProgramRun RunProgram(const std::vector<std::string>& arguments,
                       std::chrono::milliseconds time_limit = std::chrono::seconds(60));

}  // namespace testsupport
