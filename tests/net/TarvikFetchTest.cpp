// tarvik-fetch as a user runs it: its exit status, standard output and
// standard error.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"
#include "support/LocalNginx.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

// The fetch tool with `arguments`, as a script would run it.
testsupport::TProgramRun RunFetch(std::vector<std::string> arguments) {
  // TARVIK_FETCH_PROGRAM goes in front of the arguments as the program to run.
  arguments.insert(arguments.begin(), TARVIK_FETCH_PROGRAM);
  return testsupport::RunProgram(arguments);
}

// Bound to a kernel-chosen loopback port without listen, so the connect is refused; the tool exits
// with 1 and prints the exception class, a colon and its message on standard error.
TEST(TarvikFetch, ARefusedConnectionExitsWithTheSocketError) {
  // Bound but not listening: connects to it are refused.
  platform::UniqueFd closed(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(closed.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(closed.Get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
  const TemporaryFolder folder;
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
  const testsupport::TProgramRun run = RunFetch({url, folder.File("body")});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ENetSocketError: Socket Error # 10061\r\nConnection refused.\n");
}

// Two URL and output pairs in one run: the first saves a file, the second writes to standard
// output through "-"; the cookie echoed by the second request shows a session carried over from
// the first, and each status line goes to standard error.
TEST(TarvikFetch, ConnectionAndCookiesCarryOverBetweenUrls) {
  const TemporaryFolder site;
  std::filesystem::create_directory(site.File("cookie"));
  site.Write("cookie/a.txt", "first\n");
  const LocalNginx nginx(site.Path());
  const TemporaryFolder folder;
  const testsupport::TProgramRun run =
      RunFetch({nginx.Url("/cookie/a.txt"), folder.File("a.txt"), nginx.Url("/echo-cookie"), "-"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "HTTP/1.1 200 OK\nHTTP/1.1 200 OK\n");
  EXPECT_EQ(folder.Read("a.txt"), "first\n");
  EXPECT_EQ(run.out, "cookie=[session=42]");
}

// A 404 answer makes the tool exit with 1, with the status line as the exception message.
TEST(TarvikFetch, AMissingDocumentNamesTheStatusLine) {
  const TemporaryFolder site;
  const LocalNginx nginx(site.Path());
  const testsupport::TProgramRun run = RunFetch({nginx.Url("/none.inf"), "-"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ENetHTTPProtocolException: HTTP/1.1 404 Not Found\n");
}

// A URL without its output file, a timeout that is not a number and a negative byte limit each
// exit with 2; only the first checks the usage text.
TEST(TarvikFetch, WrongArgumentsShowTheUsage) {
  const testsupport::TProgramRun run = RunFetch({"http://127.0.0.1/only-a-url"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.err, "usage: tarvik-fetch [--timeout SECONDS] [--max-bytes N] URL OUTFILE [URL OUTFILE ...]\n");
  EXPECT_EQ(RunFetch({"--timeout", "soon", "http://127.0.0.1/x", "-"}).exit_status, 2);
  EXPECT_EQ(RunFetch({"--max-bytes", "-1", "http://127.0.0.1/x", "-"}).exit_status, 2);
}

TEST(TarvikFetch, TimeoutMaxBytesAndDevNull) {
  const TemporaryFolder site;
  site.Write("hello.txt", "0123456789");
  const LocalNginx nginx(site.Path());
  const TemporaryFolder folder;
  // A redirect on the way makes the body start over, which a device must take too.
  testsupport::TProgramRun run = RunFetch({"--timeout", "5", "--max-bytes", "10", nginx.Url("/moved"), "/dev/null"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  // With --max-bytes 10 the 10-byte body just fits; with 9 the fetch fails with ENetBodyTooLarge
  // and the output file is left empty.
  run = RunFetch({"--max-bytes", "9", nginx.Url("/hello.txt"), folder.File("cut")});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ENetBodyTooLarge: The server sent more than the 9 bytes expected.\n");
  EXPECT_EQ(folder.Read("cut"), "");

  // Listening, so the connect succeeds, but never answering.
  platform::UniqueFd silent(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(silent.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The kernel completes the connect into the backlog although nothing accepts, so no answer ever
  // comes and --timeout 1 ends the read.
  ASSERT_EQ(::listen(silent.Get(), 1), 0);
  ASSERT_EQ(::getsockname(silent.Get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
  run = RunFetch({"--timeout", "1", url, "-"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ENetReadTimeout: Read Timeout\n");
}

}  // namespace
