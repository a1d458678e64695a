/*
 * Exercises the TCP client against scripted loopback servers: line reads with their length limit
 * and terminators, exact and stream reads, batched writes, connect and bind failures with their
 * codes and texts, and waits guarded by TNetAntiFreeze. Each test builds a ScriptedServer whose
 * script plays the peer on every accepted connection, points a Client at its port, and checks what
 * reads, writes and status events give back. CountingHook installs a process-wide messages hook
 * that counts its calls and can run an action inside a wait, such as closing the connection or
 * aborting pending calls. HeldLookup plays a name resolver that blocks until released, to drive
 * connect timeouts and aborts during the lookup.
 */
#include "net/TNetTCPConnection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/ENetTransportExceptions.h"
#include "net/TNetAntiFreeze.h"
#include "net/TNetErrorCodes.h"
#include "net/TNetIOHandlerSocket.h"
#include "net/TNetStringStream.h"
#include "net/TNetTCPClient.h"
#include "platform/UniqueFd.h"
#include "support/ScriptedServer.h"

namespace {

using std::chrono::steady_clock;

// A port nothing listens on: bound but never listening, so no one else can
// take it while the test runs.
class ClosedPort {
 public:
  // Binding to port 0 on loopback lets the kernel pick a free port, and getsockname reads back
  // which one; since listen is never called, connects to it are refused while socket_ stays open.
  ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket_.Get(), reinterpret_cast<sockaddr*>(&address), &length);
    // sin_port is in network byte order, so ntohs turns it into the plain number the client takes.
    port_ = ntohs(address.sin_port);
  }
  int Port() const { return port_; }

 private:
  // Owns the bound socket, so the port stays reserved only as long as this object lives.
  platform::UniqueFd socket_;
  int port_ = 0;
};

// Only sets the inherited Host and Port fields, which OpenConnection then connects to.
class Client : public TNetTCPClient {
 public:
  explicit Client(int port, const std::string& host = "127.0.0.1") {
    Host = host;
    Port = port;
  }
};

// Sends `bytes` on every connection, then waits until the client is done.
ScriptedServer::Script Sends(std::string bytes, bool then_close = false) {
  // The lambda copies bytes and then_close, so the script stays valid after Sends returns.
  return [bytes, then_close](ScriptedPeer& peer) {
    peer.Send(bytes);
    // Without then_close the peer keeps its end open, reading until the client closes or 5000
    // passes; with it the script returns at once, which the tests use as the peer closing.
    if (!then_close) peer.ReadUntilClosed(5000);
  };
}

// 16383 bytes plus the CR make a 16384-byte line before the LF, which is accepted; 16384 b's plus
// the CR come to 16385, one byte too many.
TEST(TNetTCPConnection, LineLengthCountsEveryByteBeforeTheLineFeed) {
  const std::string accepted(16383, 'a');
  const std::string too_long(16384, 'b');
  ScriptedServer server(Sends(accepted + "\r\n" + too_long + "\r\n"));
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_EQ(client.ReadLine(), accepted);
  EXPECT_THROW(client.ReadLine(), ENetReadLnMaxLineLengthExceeded);
  // The over-long line stays buffered and the connection open.
  EXPECT_TRUE(client.IsConnected());
  // With maSplit, ReadLine hands back the first 16384 bytes of the over-long line instead of
  // raising, and LineSplit reports the cut.
  client.MaxLineAction = maSplit;
  EXPECT_EQ(client.ReadLine(), too_long);
  EXPECT_TRUE(client.LineSplit());
  // What was left of the split line: the CR before the LF.
  EXPECT_EQ(client.ReadLine(), "");
  EXPECT_FALSE(client.LineSplit());
}

// 16385 bytes with no terminator already exceed the limit, so the read raises without waiting for
// a line feed or for the peer to close.
TEST(TNetTCPConnection, UnterminatedDataBeyondTheLimitRaisesAsSoonAsBuffered) {
  ScriptedServer server(Sends(std::string(16385, 'x')));
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_THROW(client.ReadLine(), ENetReadLnMaxLineLengthExceeded);
}

// The first send ends two lines with CRLF and LF and leaves "thr" pending; the rest arrives after
// the 50 pause in a separate send. The third line must be joined from two receives, and the lone
// CR inside it is kept as data.
TEST(TNetTCPConnection, LineEndingsAndPiecesJoinedAcrossReceives) {
  ScriptedServer server([](ScriptedPeer& peer) {
    peer.Send("one\r\ntwo\nthr");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peer.Send("ee\rstill\r\n");
    peer.ReadUntilClosed(5000);
  });
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_EQ(client.ReadLine(), "one");
  EXPECT_EQ(client.ReadLine(), "two");
  EXPECT_EQ(client.ReadLine(), "three\rstill");
}

// A custom terminator replaces the line endings, and then_close makes the peer close right after
// sending.
TEST(TNetTCPConnection, OtherTerminatorsAndTheTimedOutFlag) {
  ScriptedServer server(Sends("a;b;rest-without-end", true));
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_EQ(client.ReadLine(";"), "a");
  EXPECT_EQ(client.ReadLine(";"), "b");
  // The peer closed with an unterminated rest: an empty line, rest kept.
  EXPECT_EQ(client.ReadLine(";"), "");
  EXPECT_TRUE(client.LineTimedOut());
  EXPECT_EQ(client.InputBuffer().View(), "rest-without-end");
  // With the rest still buffered but the peer gone, the next read reports the close instead of
  // another empty line.
  EXPECT_THROW(client.ReadLine(";"), ENetConnClosedGracefully);
}

// Three reads against a peer that sends 40 bytes and closes: an exact read of 100 raises, reading
// to the peer's close keeps the 40 and disconnects, and a counted stream read raises after writing
// them.
TEST(TNetTCPConnection, PeerClosingAfter40Of100Bytes) {
  const std::string forty(40, 'z');
  {
    ScriptedServer server(Sends(forty, true));
    Client client(server.Port());
    client.OpenConnection();
    char buffer[100];
    EXPECT_THROW(client.ReadExact(buffer, sizeof buffer), ENetConnClosedGracefully);
  }
  {
    ScriptedServer server(Sends(forty, true));
    Client client(server.Port());
    client.OpenConnection();
    TNetStringStream stream;
    // Count -1 with AtPeerClose reads until the peer closes and ends without an exception.
    client.ReadToStream(stream, -1, TNetReadEnd::AtPeerClose);
    EXPECT_EQ(stream.Text(), forty);
    EXPECT_FALSE(client.IsConnected());
  }
  {
    // With a count, the bytes that did arrive are written before the close
    // is reported.
    ScriptedServer server(Sends(forty, true));
    Client client(server.Port());
    client.OpenConnection();
    TNetStringStream stream;
    EXPECT_THROW(client.ReadToStream(stream, 100, TNetReadEnd::AfterCount), ENetConnClosedGracefully);
    EXPECT_EQ(stream.Text(), forty);
  }
}

// The stream holds 11 bytes with its position at 4; the 3 received bytes are written there and
// everything after them is cut, leaving "old-" plus "NEW".
TEST(TNetTCPConnection, ReadToStreamWritesAtThePositionAndCutsTheOldTail) {
  ScriptedServer server(Sends("NEW"));
  Client client(server.Port());
  client.OpenConnection();
  TNetStringStream stream;
  stream.Write("old-content", 11);
  stream.SetPosition(4);
  client.ReadToStream(stream, 3, TNetReadEnd::AfterCount);
  EXPECT_EQ(stream.Text(), "old-NEW");
}

// received is filled only by the server script and is checked after the braces have destroyed both
// client and server.
TEST(TNetTCPConnection, WritesArriveInOrderAndBatchesAsOneBlock) {
  std::string received;
  {
    ScriptedServer server([&received](ScriptedPeer& peer) { received = peer.ReadUntilClosed(5000); });
    Client client(server.Port());
    client.OpenConnection();
    // An empty write adds nothing, so the data starts with the request line.
    client.WriteText("");
    client.WriteLine("GET / HTTP/1.1");
    // Writes inside the batch, whether lines, text or raw bytes, come out in the order given and
    // joined: "A: 1", then "B", ":" and " 2" with its CRLF.
    client.BeginWriteBatch(-1);
    client.WriteLine("A: 1");
    client.WriteText("B");
    client.SendBytes(":", 1);
    client.WriteLine(" 2");
    client.EndWriteBatch();
    client.CloseConnection();
  }
  EXPECT_EQ(received, "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\n");
}

// Opening twice raises ENetAlreadyConnected, closing twice is allowed, and writing after the close
// raises ENetNotConnected.
TEST(TNetTCPConnection, ClosingTwiceAndWritingWhenClosed) {
  ScriptedServer server(Sends(""));
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_THROW(client.OpenConnection(), ENetAlreadyConnected);
  client.CloseConnection();
  client.CloseConnection();
  EXPECT_FALSE(client.IsConnected());
  EXPECT_THROW(client.WriteLine("x"), ENetNotConnected);
}

TEST(TNetTCPConnection, LocalhostInAnyCaseConnectsWithoutALookup) {
  ScriptedServer server(Sends("hi\n"));
  std::vector<std::string> statuses;
  Client client(server.Port(), "LocalHost");
  // Called for each status change; only the text is kept for the comparison.
  client.OnStatus = [&statuses](TNetStatus, const std::string& text) { statuses.push_back(text); };
  client.OpenConnection();
  EXPECT_EQ(client.ReadLine(), "hi");
  client.CloseConnection();
  const std::vector<std::string> expected = {
      "Resolving hostname LocalHost.", "Connecting to 127.0.0.1.", "Connected.",
      "Disconnecting.", "Disconnected."};
  EXPECT_EQ(statuses, expected);
}

// The error carries code 10061, and its message is "Socket Error # " plus the code, then CRLF,
// then the reason text.
TEST(TNetTCPConnection, RefusedConnectNamesTheSocketError) {
  const ClosedPort closed;
  Client client(closed.Port());
  try {
    client.OpenConnection();
    FAIL() << "connected to a closed port";
  } catch (const ENetSocketError& error) {
    EXPECT_EQ(error.Code(), 10061);
    EXPECT_STREQ(error.what(), "Socket Error # 10061\r\nConnection refused.");
  }
  // With a time limit the connect runs guarded and says the same.
  try {
    client.OpenConnection(5000);
    FAIL() << "connected to a closed port";
  } catch (const ENetConnectException& error) {
    EXPECT_STREQ(error.what(), "Socket Error # 10061\r\nConnection refused.");
  }
  EXPECT_FALSE(client.IsConnected());
}

TEST(TNetTCPConnection, UnknownHostIsReportedWithTheLookupError) {
  // A label longer than 63 bytes cannot be put into a query, so the
  // platform's lookup fails without asking any name server.
  Client client(80, std::string(64, 'x') + ".invalid");
  try {
    client.OpenConnection();
    FAIL() << "resolved an invalid name";
  } catch (const ENetSocketError& error) {
    // The failed lookup comes back with code 11001 in the same "Socket Error #" layout as a
    // refused connect.
    EXPECT_EQ(error.Code(), 11001);
    EXPECT_STREQ(error.what(), "Socket Error # 11001\r\nHost not found.");
  }
}

// Bytes 0, 0, 0, 5 lead the data; with count -1 and AfterCount they are read as the length 5, so
// "hello" goes to the stream and "rest" stays buffered for the exact read of 4.
TEST(TNetTCPConnection, ALengthFirstWhenNoCountIsGiven) {
  ScriptedServer server(Sends(std::string("\0\0\0\5hellorest", 13)));
  Client client(server.Port());
  client.OpenConnection();
  TNetStringStream stream;
  client.ReadToStream(stream, -1, TNetReadEnd::AfterCount);
  EXPECT_EQ(stream.Text(), "hello");
  EXPECT_EQ(client.ReadExact(4), "rest");
}

TEST(TNetTCPConnection, SendingToAPeerThatHasResetGivesTheShutdownError) {
  std::promise<void> closed;
  ScriptedServer server([&closed](ScriptedPeer& peer) {
    // The close goes out first; the client's data then meets a closed
    // socket, whose answer is a reset.
    peer.Close();
    closed.set_value();
  });
  Client client(server.Port());
  client.OpenConnection();
  // The client starts writing only after the script has closed its end.
  closed.get_future().wait();
  try {
    // The first sends still go out: the reset comes back in answer to them.
    for (int i = 0; i < 1000; ++i) {
      client.WriteText("ping");
      // The pause gives the reset time to come back between sends; up to 1000 tries are allowed
      // before the test gives up.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << "a reset peer took every send";
  } catch (const ENetSocketError& error) {
    EXPECT_EQ(error.Code(), 10058);
    EXPECT_STREQ(error.what(),
                 "Socket Error # 10058\r\nCannot send or receive after socket is closed.");
  }
  // The failed send also leaves the client disconnected.
  EXPECT_FALSE(client.IsConnected());
}

// taken keeps its port bound, so binding the client's local end to it fails, first as a single
// BoundPort and then as a range holding only that port.
TEST(TNetTCPConnection, BindingToAnAddressInUse) {
  const ClosedPort taken;
  ScriptedServer server(Sends(""));
  Client client(server.Port());
  client.BoundIP = "127.0.0.1";
  client.BoundPort = taken.Port();
  try {
    client.OpenConnection();
    FAIL() << "bound to a port in use";
  } catch (const ENetCouldNotBindSocket& error) {
    EXPECT_STREQ(error.what(), "Could not bind socket. Address and port are already in use.");
  }
  // BoundPort goes back to 0 so the range fields decide the bind, as the range exception below
  // shows.
  client.BoundPort = 0;
  client.BoundPortMin = taken.Port();
  client.BoundPortMax = taken.Port();
  try {
    client.OpenConnection();
    FAIL() << "bound in a range whose only port is in use";
  } catch (const ENetCanNotBindPortInRange& error) {
    const std::string port = std::to_string(taken.Port());
    EXPECT_EQ(error.what(), "Can not bind in port range (" + port + " - " + port + ")");
  }
  EXPECT_FALSE(client.IsConnected());
}

// An inverted range, minimum above maximum, raises with both numbers in the text; the proper range
// of 51 ports then connects.
TEST(TNetTCPConnection, LocalPortRanges) {
  ScriptedServer server(Sends(""));
  Client client(server.Port());
  client.BoundPortMin = 40000;
  client.BoundPortMax = 39000;
  try {
    client.OpenConnection();
    FAIL() << "accepted an inverted range";
  } catch (const ENetInvalidPortRange& error) {
    EXPECT_STREQ(error.what(), "Invalid Port Range (40000 - 39000)");
  }
  client.BoundPortMin = 41000;
  client.BoundPortMax = 41050;
  client.OpenConnection();
  EXPECT_TRUE(client.IsConnected());
}

// A hook that counts how often the window system got to run.
class CountingHook {
 public:
  // The hook captures this, so the object must stay in place while installed; calls grows by one
  // each time a wait hands control to the window system, and extra runs after the count.
  explicit CountingHook(std::function<void()> extra = {}) {
    TNetAntiFreeze::SetProcessMessagesHook([this, extra](TNetPendingMessages) {
      ++calls;
      if (extra) extra();
    });
  }
  // Clearing the hook keeps later waits from calling into a destroyed object.
  ~CountingHook() { TNetAntiFreeze::SetProcessMessagesHook({}); }
  int calls = 0;
};

// The peer sends nothing, so ReadLine waits out the whole ReadTimeout of 2000 ms, checked against
// 1900 ms below and a loose 30 s above.
TEST(TNetTCPConnection, ReadTimeoutKeepsTheWindowResponsive) {
  ScriptedServer server(Sends(""));
  TNetAntiFreeze anti_freeze;
  CountingHook hook;
  Client client(server.Port());
  client.ReadTimeout = 2000;
  client.OpenConnection();
  const auto started = steady_clock::now();
  EXPECT_THROW(client.ReadLine(), ENetReadTimeout);
  const auto waited = steady_clock::now() - started;
  EXPECT_GE(waited, std::chrono::milliseconds(1900));
  EXPECT_LT(waited, std::chrono::seconds(30));
  // 2000 ms in slices of 250 ms.
  EXPECT_GE(hook.calls, 8);
  // A read timeout leaves the connection open.
  EXPECT_TRUE(client.IsConnected());
}

// The line arrives after 300 ms while each round waits 50, so the read must keep waiting over
// several rounds instead of failing after the first.
TEST(TNetTCPConnection, AnExplicitTimeoutWaitsInRoundsUntilALineArrives) {
  ScriptedServer server([](ScriptedPeer& peer) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peer.Send("late\n");
    peer.ReadUntilClosed(5000);
  });
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_EQ(client.ReadLine("\n", 50), "late");
}

// The hook aborts pending calls from inside the first wait, so the read raises
// ENetOperationAborted and the connection ends closed.
TEST(TNetTCPConnection, ClosingTheProgramEndsAWaitingRead) {
  ScriptedServer server(Sends(""));
  TNetAntiFreeze anti_freeze;
  CountingHook hook([&anti_freeze] { anti_freeze.AbortPendingCalls(); });
  Client client(server.Port());
  client.OpenConnection();
  EXPECT_THROW(client.ReadLine(), ENetOperationAborted);
  EXPECT_FALSE(client.IsConnected());
  // No new connection keeps the closing program waiting either.
  EXPECT_THROW(client.OpenConnection(), ENetOperationAborted);
}

// The poll starts with unread data buffered; OnlyWhenIdle is false here, and the hook below must
// still run at least once.
TEST(TNetTCPConnection, PollingForACloseNeverRaisesForOne) {
  ScriptedServer server(Sends("unread"));
  TNetAntiFreeze anti_freeze;
  anti_freeze.OnlyWhenIdle = false;
  Client client(server.Port());
  client.OpenConnection();
  // Waits up to 5000 for "unread" to arrive, so the data is there before the poll starts.
  ASSERT_TRUE(client.IOHandler()->Readable(5000));
  // A window handler closes the connection while the poll waits, with data
  // still to read.
  CountingHook hook([&client] { client.CloseConnection(); });
  // Although the handler closes the connection during the poll, PollPeerClosed returns normally.
  EXPECT_NO_THROW(client.PollPeerClosed());
  EXPECT_GE(hook.calls, 1);
  EXPECT_FALSE(client.IsConnected());
}

// The hook closes the connection from inside the read's wait; ReadLine then raises
// ENetConnClosedGracefully, not an abort.
TEST(TNetTCPConnection, AHandlerMayCloseTheConnectionInsideAWait) {
  ScriptedServer server(Sends(""));
  TNetAntiFreeze anti_freeze;
  Client client(server.Port());
  CountingHook hook([&client] { client.CloseConnection(); });
  client.OpenConnection();
  EXPECT_THROW(client.ReadLine(), ENetConnClosedGracefully);
  EXPECT_FALSE(client.IsConnected());
}

// A listener whose backlog is full: the kernel drops further connection
// attempts, so the next connect hangs.
class HangingListener {
 public:
  // The fillers each connect with a 300 limit until one times out, which marks the queue as full,
  // or until four have connected.
  HangingListener() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_.Get(), 0);
    ::getsockname(listener_.Get(), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    for (int i = 0; i < 4; ++i) {
      fillers_.push_back(std::make_unique<Client>(port_));
      try {
        fillers_.back()->OpenConnection(300);
      } catch (const ENetConnectTimeout&) {
        return;  // full
      }
    }
  }
  int Port() const { return port_; }

 private:
  platform::UniqueFd listener_;
  int port_ = 0;
  // The fillers stay connected for the listener's lifetime, so the backlog stays full while a test
  // runs.
  std::vector<std::unique_ptr<Client>> fillers_;
};

// The connect to the full queue never completes, so OpenConnection(600) must give up by its own
// limit; two or more hook calls show the wait let the window system run.
TEST(TNetTCPConnection, GuardedConnectGivesUpAtItsTimeLimit) {
  const HangingListener hanging;
  TNetAntiFreeze anti_freeze;
  CountingHook hook;
  Client client(hanging.Port());
  const auto started = steady_clock::now();
  EXPECT_THROW(client.OpenConnection(600), ENetConnectTimeout);
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_GE(hook.calls, 2);
  EXPECT_FALSE(client.IsConnected());
}

// Aborting pending calls from the hook ends the connect that has no limit of its own, well within
// 30 s.
TEST(TNetTCPConnection, ClosingTheProgramEndsAHangingConnect) {
  const HangingListener hanging;
  TNetAntiFreeze anti_freeze;
  CountingHook hook([&anti_freeze] { anti_freeze.AbortPendingCalls(); });
  Client client(hanging.Port());
  const auto started = steady_clock::now();
  // Without a limit of its own the connect would wait 120 s.
  EXPECT_THROW(client.OpenConnection(), ENetOperationAborted);
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_FALSE(client.IsConnected());
}

}  // namespace

namespace {

// A name lookup that answers only when the test lets it, as a resolver that
// hangs would; the state is shared because the lookup may outlive the test.
struct HeldLookup {
  // Shared by the test and any lookup still running; mutex guards released, and the condition
  // variable wakes waiters when it changes.
  struct State {
    std::mutex mutex;
    std::condition_variable released_changed;
    bool released = false;
  };
  std::shared_ptr<State> state = std::make_shared<State>();

  TNetHostLookupFunction Function() const {
    return [state = state](const std::string&) -> std::optional<std::string> {
      std::unique_lock lock(state->mutex);
      state->released_changed.wait(lock, [&state] { return state->released; });
      return "127.0.0.1";
    };
  }
  // Sets released under the mutex and wakes every waiting lookup; once it is set, later lookups
  // return at once.
  void Release() const {
    std::lock_guard lock(state->mutex);
    state->released = true;
    state->released_changed.notify_all();
  }
};

// A client whose socket handler looks names up with `lookup`.
std::shared_ptr<TNetIOHandlerSocket> HandlerWithLookup(TNetHostLookupFunction lookup) {
  // Builds a socket handler that resolves names through the given function, for SetIOHandler.
  auto handler = std::make_shared<TNetIOHandlerSocket>();
  handler->HostLookup = std::move(lookup);
  return handler;
}

// The first two statuses show the name reported as it was written and the connect going to the
// address the lookup produced.
TEST(TNetTCPConnection, ANameIsLookedUpWhileTheWindowKeepsRunning) {
  ScriptedServer server(Sends("hi\n"));
  TNetAntiFreeze anti_freeze;
  CountingHook hook;
  // Not a literal of four numbers, so the platform's lookup reads it, on
  // the connect's own thread.
  Client client(server.Port(), "127.1");
  std::vector<std::string> statuses;
  client.OnStatus = [&statuses](TNetStatus, const std::string& text) { statuses.push_back(text); };
  client.OpenConnection();
  EXPECT_EQ(client.ReadLine(), "hi");
  // At least three statuses are required before the first two are indexed.
  ASSERT_GE(statuses.size(), 3u);
  EXPECT_EQ(statuses[0], "Resolving hostname 127.1.");
  EXPECT_EQ(statuses[1], "Connecting to 127.0.0.1.");
}

// Port 1 is never reached: the held lookup blocks, and the 600 limit must end the connect while
// the hook keeps running.
TEST(TNetTCPConnection, AHangingLookupEndsAtTheTimeLimit) {
  const HeldLookup held;
  TNetAntiFreeze anti_freeze;
  CountingHook hook;
  Client client(1, "127.1");
  client.SetIOHandler(HandlerWithLookup(held.Function()));
  const auto started = steady_clock::now();
  EXPECT_THROW(client.OpenConnection(600), ENetConnectTimeout);
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_GE(hook.calls, 2);
  EXPECT_FALSE(client.IsConnected());
  // Releasing after the checks lets the blocked lookup return; the shared State keeps it valid.
  held.Release();
}

// The first hook call aborts, so exactly one call is expected before the connect raises.
TEST(TNetTCPConnection, ClosingTheProgramEndsAHangingLookup) {
  const HeldLookup held;
  ScriptedServer server(Sends(""));
  TNetAntiFreeze anti_freeze;
  CountingHook hook([&anti_freeze] { anti_freeze.AbortPendingCalls(); });
  Client client(server.Port(), "127.1");
  client.SetIOHandler(HandlerWithLookup(held.Function()));
  // Without a limit of its own the wait would last 120 s.
  EXPECT_THROW(client.OpenConnection(), ENetOperationAborted);
  EXPECT_EQ(hook.calls, 1);
  EXPECT_FALSE(client.IsConnected());
  // The lookup finishes on its own thread after the caller has gone.
  held.Release();
}

}  // namespace
