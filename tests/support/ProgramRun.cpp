/*
 * Runs an external program to completion for a test and captures its output in temporary files
 * rather than pipes, so nothing has to drain them while the child runs. RunProgram spawns the
 * child with file actions that copy the two files onto descriptors 1 and 2, polls waitpid until
 * the child exits or the time limit passes, kills it on a timeout, and then reads both files back.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

extern char** environ;

namespace testsupport {
namespace {

// A file the program writes one of its streams to, read and removed
// afterwards: a pipe would need a reader while the program runs.
class CaptureFile {
 public:
  // The path is a mkostemp template; mkostemp rewrites the XXXXXX inside path_, so unlink and Read
  // later use the real file name.
  CaptureFile() : path_(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tarvik-run-XXXXXX") {
    fd_.Reset(::mkostemp(path_.data(), O_CLOEXEC));
  }
  ~CaptureFile() { ::unlink(path_.c_str()); }
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  int Fd() const { return fd_.Get(); }
  std::string Read() const { return platform::ReadWholeFile(path_); }

 private:
  std::string path_;
  platform::UniqueFd fd_;
};

}  // namespace

TProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds time_limit) {
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const CaptureFile out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out.Fd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.Fd(), STDERR_FILENO);
  pid_t pid = -1;
  const int started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  TProgramRun run;
  if (started != 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // Marking a timeout as -1 keeps exit_status at -1. A child that ends by any other signal
      // also fails WIFEXITED and leaves it at -1.
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (status != -1 && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  run.out = out.Read();
  run.err = err.Read();
  return run;
}

}  // namespace testsupport
