/*
 * Tests update::TUpdateCheck end to end against scripted HTTP servers on loopback. UpdateServer
 * answers every request with one fixed status and body. FakeWindow replays scripted yes/no answers
 * and records each message shown. The UpdateCheck fixture runs checks against a temporary folder
 * whose files the check reads and writes. The cases cover version comparison, the two confirmation
 * questions, starting a stub updater, failed, oversized and stalled downloads, a refused release
 * in settings.ini, a check started during a download and a folder the user may not write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "VendorAddresses.h"

#include "net/TNetHTTP.h"
#include "platform/FileSystem.h"
#include "platform/ProcessStart.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryFolder.h"
#include "update/UpdateCheck.h"

namespace {

const std::string kNoUpdates = "There are no new updates for this application!";
const std::string kUnreachable = "The update server could not be reached. Please try again later.";
const std::string kCheckRunning =
    "The program is already checking for updates. Please wait for that check to finish.";

// Each answer closes the connection and states an exact Content-Length; every status other than
// 200 is labelled Not Found.
std::string Answer(int status, const std::string& body) {
  const std::string reason = status == 200 ? "OK" : "Not Found";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Serves one answer to every request and counts them.
class UpdateServer {
 public:
  // A connection that closes before sending a head gets no answer and adds nothing to Requests.
  UpdateServer(int status, std::string body)
      : server_([this, status, body = std::move(body)](ScriptedPeer& peer) {
          const std::string head = peer.ReadHead();
          if (head.empty()) return;
          peer.Send(Answer(status, body));
        }) {}
  std::string BaseUrl() const { return server_.Url("/liveupdate/project_tarvik/"); }
  size_t Requests() const { return server_.Requests().size(); }
  std::string FirstRequestLine() const {
    // at(0) throws when no request arrived, which fails the test instead of reading past the end.
    const std::string head = server_.Requests().at(0);
    return head.substr(0, head.find("\r\n"));
  }

 private:
  ScriptedServer server_;
};

// The main window as the check sees it: answers questions from a script and
// records what was shown.
class FakeWindow : public update::TUpdateHost {
 public:
  TNetCustomHTTP& HttpClient() override { return *http_; }
  // The check calls this while it downloads; tests use the hook to start a nested check or to mark
  // the window as closing.
  void ProcessPendingMessages() override {
    if (during_download) during_download();
  }
  // Answers are used front to back; once they run out, every further question is answered no.
  bool AskInformation(const std::string& text) override {
    shown.push_back("ask: " + text);
    const bool ok = answers.empty() ? false : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return ok;
  }
  void ShowInformation(const std::string& text) override { shown.push_back("info: " + text); }
  void ShowWarning(const std::string& text) override { shown.push_back("warning: " + text); }
  void StartProgram(const std::vector<std::string>& arguments) override { platform::StartProcess(arguments); }
  void CloseMainWindow() override { closed = true; }
  bool Closing() const override { return closing; }

  std::vector<bool> answers;
  std::vector<std::string> shown;
  std::function<void()> during_download;
  bool closed = false;
  bool closing = false;

 private:
  // Each window owns its HTTP client, so settings the check changes on it can be inspected
  // afterwards, as the stall test does.
  std::unique_ptr<TNetHTTP> http_ = CreateNetHTTP1();
};

class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("LC_ALL", "C.UTF-8", 1); }
  void TearDown() override { ::unsetenv("LC_ALL"); }

  // Serves a description holding `version_line` and also asserts the exact request path.
  // window.shown is not cleared here, so callers clear it between runs.
  std::vector<std::string> Run(const std::string& version_line, bool silent, std::vector<bool> answers = {}) {
    UpdateServer server(200, "[APPLICATION]\r\n" + version_line + "\r\n");
    window.answers = std::move(answers);
    update::TUpdateCheck check(window, server.BaseUrl());
    check.CheckForUpdate(silent);
    EXPECT_EQ(server.FirstRequestLine(), "GET /liveupdate/project_tarvik/mainappupdate.inf HTTP/1.1");
    return window.shown;
  }

  std::vector<std::string> Run(const UpdateServer& server, bool silent) {
    window.shown.clear();
    update::TUpdateCheck check(window, server.BaseUrl());
    check.CheckForUpdate(silent);
    return window.shown;
  }

  void InstallUpdaterStub() {
    // The stub is a shell script that writes each argument on its own line to Updater.exe.args
    // beside itself, so the test can read how it was started.
    folder.Write("Updater.exe", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    ::chmod(folder.File("Updater.exe").c_str(), 0755);
  }

  std::string UpdaterArgumentsSeen() {
    // Polls for the file up to 500 × 20 ms = 10 s, then waits another 50 ms so the script can
    // finish writing it.
    for (int i = 0; i < 500 && !folder.Has("Updater.exe.args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return folder.Has("Updater.exe.args") ? folder.Read("Updater.exe.args") : "<never started>";
  }

  TemporaryAppFolder folder;
  FakeWindow window;
};

TEST_F(UpdateCheck, SameReleaseIsNoUpdateAndAnUnreadableOneNoDescription) {
  // Only lines beginning with Version=1.02 parse to the running version and mean no update. Every
  // other line, such as a comma decimal, an overflow or a missing key, is an unreadable
  // description and is reported like an unreachable server.
  for (const char* line : {"Version=1.02", "Version=1.020", "Version=1.0200000001", "Version=", "Version=1,03",
                           "Other=1.03", "Version=abc", "Version=1e39"}) {
    const bool readable = std::string(line).starts_with("Version=1.02");
    window.shown.clear();
    EXPECT_EQ(Run(line, false), std::vector<std::string>{"info: " + (readable ? kNoUpdates : kUnreachable)}) << line;
    window.shown.clear();
    EXPECT_TRUE(Run(line, true).empty()) << line << ": a silent check says nothing";
  }
}

TEST_F(UpdateCheck, NewerReleaseIsOfferedWithTheTextAsWritten) {
  // Spaces around '=' are accepted and the version is shown as written (1.030, not 1.03).
  // Answering no leaves the window open and the downloaded description in place.
  const auto shown = Run("Version = 1.030", true, {false});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "ask: There is a new update: (version 1.030) available for your application!. Do you want download "
            "this update now?");
  EXPECT_FALSE(window.closed);
  EXPECT_TRUE(folder.Has("mainappupdate.inf")) << "the description stays after the check";
}

TEST_F(UpdateCheck, MissingUpdaterIsWarnedAbout) {
  const auto shown = Run("Version=1.03", false, {true});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "warning: The updater module is missing. Please reinstall again the current version!");
  EXPECT_FALSE(window.closed);
}

TEST_F(UpdateCheck, CancellingTheSecondQuestionChangesNothing) {
  InstallUpdaterStub();
  // The answers are yes, then no. The 100 ms sleep gives a stub that was started anyway time to
  // write its file.
  const auto shown = Run("Version=1.03", false, {true, false});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1],
            "ask: To update your software the application will close to\n\rreplace some files. Do you want to "
            "update now?");
  EXPECT_FALSE(window.closed);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(folder.Has("Updater.exe.args"));
}

TEST_F(UpdateCheck, AcceptingStartsTheUpdaterWithThreeArgumentsAndCloses) {
  InstallUpdaterStub();
  UpdateServer server(200, "[APPLICATION]\r\nVersion=1.03\r\n");
  window.answers = {true, true};
  update::TUpdateCheck check(window, server.BaseUrl());
  check.CheckForUpdate(false);
  EXPECT_TRUE(window.closed);
  // The updater receives the base URL, then the running version as a single printed to 15
  // significant digits (1.02 becomes 1.01999998092651), then A.
  EXPECT_EQ(UpdaterArgumentsSeen(), server.BaseUrl() + "\n1.01999998092651\nA\n");
}

TEST_F(UpdateCheck, FailedDownloadLeavesNoFileAndSaysTheServerCouldNotBeReached) {
  folder.Write("mainappupdate.inf", "[APPLICATION]\r\nVersion=9\r\n");  // from an earlier check
  {
    UpdateServer server(404, "<html>gone</html>");
    update::TUpdateCheck check(window, server.BaseUrl());
    // A silent failure shows nothing but still deletes the stale description; the check that is
    // not silent reports the server as unreachable.
    check.CheckForUpdate(true);
    EXPECT_TRUE(window.shown.empty());
    EXPECT_FALSE(folder.Has("mainappupdate.inf"));
    check.CheckForUpdate(false);
    EXPECT_EQ(window.shown, std::vector<std::string>{"info: " + kUnreachable});
  }
  // A host that redirects for ever gives no description either.
  window.shown.clear();
  // Every request on the connection gets a redirect back to the same path, until the client gives
  // up.
  ScriptedServer looping([](ScriptedPeer& peer) {
    while (!peer.ReadHead().empty())
      peer.Send(
          "HTTP/1.1 302 Found\r\nLocation: /liveupdate/project_tarvik/mainappupdate.inf\r\n"
          "Content-Length: 0\r\n\r\n");
  });
  update::TUpdateCheck redirected(window, looping.Url("/liveupdate/project_tarvik/"));
  redirected.CheckForUpdate(false);
  EXPECT_EQ(window.shown, std::vector<std::string>{"info: " + kUnreachable});
  EXPECT_FALSE(folder.Has("mainappupdate.inf"));
  // The test pins how many requests the client makes before it abandons the redirect loop.
  EXPECT_EQ(looping.Requests().size(), 15u);

  window.shown.clear();
  update::TUpdateCheck unreachable(window, "http://127.0.0.1:1/liveupdate/project_tarvik/");
  unreachable.CheckForUpdate(false);
  EXPECT_EQ(window.shown, std::vector<std::string>{"info: " + kUnreachable});
  EXPECT_FALSE(folder.Has("mainappupdate.inf"));
}

TEST_F(UpdateCheck, DescriptionThatCannotBeCreatedIsAnErrorNotNoUpdate) {
  // A folder in the description's place: it cannot be removed or created,
  // whoever runs the test.
  std::filesystem::create_directories(folder.File("mainappupdate.inf") + "/in-the-way");
  UpdateServer server(200, "[APPLICATION]\r\nVersion=1.03\r\n");
  update::TUpdateCheck check(window, server.BaseUrl());
  // The silent check neither throws nor shows anything; only the check that is not silent lets the
  // FileError escape.
  check.CheckForUpdate(true);
  EXPECT_FALSE(check.Running());
  try {
    check.CheckForUpdate(false);
    ADD_FAILURE() << "the check went on without its file";
  } catch (const platform::FileError& error) {
    // rfind with position 0 checks that the message starts with this text, and further detail may
    // follow.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + folder.File("mainappupdate.inf") + "\".", 0),
              0u)
        << error.what();
  }
  EXPECT_FALSE(check.Running()) << "the next check may run";
  EXPECT_TRUE(window.shown.empty());
  // The file fails before any download, so no request reaches the server.
  EXPECT_EQ(server.Requests(), 0u);
}

// What a check shows, run by a user who may not write the program's folder
// (root may write any folder, so the check runs in a child as "nobody").
std::string ShownToAUserWhoMayNotWrite(const std::string& folder, bool silent) {
  ::chmod(folder.c_str(), 0555);
  // The child reports what it showed through the pipe, because its FakeWindow exists only in its
  // own address space.
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    // Privileges are dropped only when running as root, and the group goes before the user because
    // setgid is refused once root is given up. On any failure the child exits with 1 and the
    // parent reads an empty string.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
    FakeWindow window;
    // The expected output names only the folder, so the check has to stop there without reporting
    // the unreachable server.
    update::TUpdateCheck check(window, "http://127.0.0.1:1/liveupdate/project_tarvik/");
    check.CheckForUpdate(silent);
    std::string shown;
    for (const std::string& line : window.shown) shown += line + "\n";
    if (::write(pipe_ends[1], shown.data(), shown.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string shown;
  char buffer[1024];
  // Reads until every write end is closed. The parent closed its own write end first; otherwise
  // this would never see end of file.
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  ::chmod(folder.c_str(), 0700);
  return shown;
}

TEST_F(UpdateCheck, AFolderNobodyMayWriteIsNamedOnlyWhenTheUserAsks) {
  EXPECT_EQ(ShownToAUserWhoMayNotWrite(folder.Path(), true), "");
  EXPECT_EQ(
      ShownToAUserWhoMayNotWrite(folder.Path(), false),
      "info: The program's folder \"" + folder.Path() + "\" is not writable, so updates cannot be installed there.\n");
}

TEST_F(UpdateCheck, ARefusedReleaseIsOfferedAgainOnlyWhenAskedForUntilANewerOne) {
  // A stored refusal of 1.03 hides the silent offer but not a requested one. A newer 1.04 is
  // offered silently and clears RefusedRelease from settings.ini, leaving the other sections as
  // they were.
  folder.Write("settings.ini", "[Update]\r\nRefusedRelease=1.03\r\n[Window]\r\nLeft=1\r\n");
  EXPECT_TRUE(Run("Version=1.03", true).empty());
  EXPECT_EQ(Run("Version=1.03", false, {false}).size(), 1u) << "Check Updates offers it";
  window.shown.clear();
  EXPECT_EQ(Run("Version=1.04", true, {false}).size(), 1u);
  EXPECT_EQ(folder.Read("settings.ini"), "[Update]\r\n[Window]\r\nLeft=1\r\n");
}

TEST_F(UpdateCheck, ASecondCheckDuringTheDownloadOnlySaysOneIsRunning) {
  UpdateServer server(200, "[APPLICATION]\r\nVersion=1.02\r\n");
  update::TUpdateCheck check(window, server.BaseUrl());
  int nested = 0;
  // This runs inside the download. Both nested calls must be refused, the silent one without a
  // message and the other with kCheckRunning, before the outer check reports no updates.
  window.during_download = [&] {
    ++nested;
    EXPECT_TRUE(check.Running());
    check.CheckForUpdate(true);   // the start-up timer: says nothing
    check.CheckForUpdate(false);  // the user presses the Update button again
  };
  check.CheckForUpdate(false);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(server.Requests(), 1u);
  EXPECT_FALSE(check.Running());
  EXPECT_EQ(window.shown, (std::vector<std::string>{"info: " + kCheckRunning, "info: " + kNoUpdates}));
}

TEST_F(UpdateCheck, DescriptionBeyondItsLimitIsNoUpdateAndLeavesNoFile) {
  const std::string offer = "[APPLICATION]\r\nVersion=1.03\r\n;";
  // Pads the body with a comment line of x so that its length equals kDescriptionByteLimit
  // exactly; one byte more must be rejected.
  const std::string at_limit = offer + std::string(update::kDescriptionByteLimit - offer.size(), 'x');
  {
    UpdateServer server(200, at_limit);
    EXPECT_EQ(Run(server, false).size(), 1u) << "a description of exactly the limit is read";
  }
  {
    UpdateServer announced(200, at_limit + "x");
    EXPECT_EQ(Run(announced, false), std::vector<std::string>{"info: " + kUnreachable});
    EXPECT_FALSE(folder.Has("mainappupdate.inf"));
  }
  // Without a length the body is cut off at the limit, however long it runs.
  ScriptedServer endless([](ScriptedPeer& peer) {
    if (peer.ReadHead().empty()) return;
    peer.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    // Sends up to 1024 × 64 KiB = 64 MiB with no Content-Length; the client has to stop reading at
    // the limit.
    for (int i = 0; i < 1024; ++i) peer.Send(std::string(64 * 1024, 'x'));
  });
  window.shown.clear();
  update::TUpdateCheck check(window, endless.Url("/liveupdate/project_tarvik/"));
  check.CheckForUpdate(false);
  EXPECT_EQ(window.shown, std::vector<std::string>{"info: " + kUnreachable});
  EXPECT_FALSE(folder.Has("mainappupdate.inf"));
}

TEST_F(UpdateCheck, AServerThatStallsEndsTheCheckAsAFailedDownload) {
  // Accepts, reads the request and never answers.
  ScriptedServer silent([](ScriptedPeer& peer) {
    peer.ReadHead();
    peer.ReadUntilClosed(10000);
  });
  // Sends a byte now and then, never a whole answer.
  ScriptedServer trickling([](ScriptedPeer& peer) {
    peer.ReadHead();
    // Sends one byte roughly every 50 ms while the client sends nothing, for at most 200 rounds.
    for (int i = 0; i < 200 && peer.ReadUntilClosed(50).empty(); ++i) peer.Send("H");
  });
  // The silent server never sends a byte, and its second value is 10 s, so only its 300 ms value
  // can end that check within the 5 s bound below.
  const std::pair<ScriptedServer*, update::TUpdateTimeLimits> cases[] = {
      {&silent, {std::chrono::milliseconds(300), std::chrono::seconds(10)}},
      {&trickling, {std::chrono::milliseconds(300), std::chrono::milliseconds(600)}},
  };
  for (const auto& [server, limits] : cases) {
    window.shown.clear();
    update::TUpdateCheck check(window, server->Url("/liveupdate/project_tarvik/"), limits);
    const auto started = std::chrono::steady_clock::now();
    check.CheckForUpdate(false);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(window.shown, std::vector<std::string>{"info: " + kUnreachable});
    EXPECT_FALSE(folder.Has("mainappupdate.inf"));
    // After each case, ReadTimeout and Deadline must be back at the client's defaults, whichever
    // limit ended the check.
    EXPECT_EQ(window.HttpClient().ReadTimeout, 0) << "the client's own settings come back";
    EXPECT_FALSE(window.HttpClient().Deadline);
  }
}

TEST_F(UpdateCheck, ClosingDuringTheDownloadEndsTheCheckSilently) {
  UpdateServer server(200, "[APPLICATION]\r\nVersion=1.03\r\n");
  update::TUpdateCheck check(window, server.BaseUrl());
  // The window starts closing during the download, so the check must stop without asking about the
  // newer release.
  window.during_download = [&] { window.closing = true; };
  check.CheckForUpdate(false);
  EXPECT_TRUE(window.shown.empty());
}

TEST(UpdateVersions, ConversionFollowsTheSeparatorAndSinglePrecision) {
  // OfferedVersion reads the text as a single with the given decimal separator. The wrong
  // separator, or a value outside the range of a single, gives 0, and 1.0200000001 rounds to the
  // same single as the running version.
  EXPECT_GT(update::OfferedVersion("1.03", '.'), update::AppVersion);
  EXPECT_EQ(update::OfferedVersion("1,03", '.'), 0.0f);
  EXPECT_GT(update::OfferedVersion("1,03", ','), update::AppVersion);
  EXPECT_EQ(update::OfferedVersion("1.03", ','), 0.0f);
  EXPECT_EQ(update::OfferedVersion("1.0200000001", '.'), update::AppVersion);
  EXPECT_EQ(update::OfferedVersion("1e39", '.'), 0.0f) << "beyond the range of a single";
  EXPECT_EQ(update::OfferedVersion("-1e39", '.'), 0.0f);
  EXPECT_GT(update::OfferedVersion("3.4e38", '.'), update::AppVersion);
  EXPECT_EQ(update::UpdaterArguments("u", ',').at(1), "1,01999998092651");
  EXPECT_EQ(update::UpdateBaseUrl(), std::string("http://") + TARVIK_UPDATE_HOST + "/liveupdate/project_tarvik/");
}

}  // namespace
