/*
 * Drives the client from CreateNetHTTP1 against a ScriptedServer, a local listener whose script
 * reads each request head and sends fixed answer bytes, and checks request bytes, bodies,
 * connection reuse, redirects, cookies, authentication and errors. Each test fetches into a
 * TNetStringStream, then reads the client's StatusLine, IsConnected, Response, Request or
 * CurrentUri and the server's Requests, RequestLine and Connections. Answers and
 * AnswersPerConnection turn lists of raw answers into scripts, so a test states what each
 * connection sends and the connection count shows whether one was reused. The last tests put a
 * process-messages hook on TNetAntiFreeze that aborts pending waits.
 */
#include "net/TNetHTTP.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "net/ENetHTTPExceptions.h"
#include "net/ENetTransportExceptions.h"
#include "net/TNetAntiFreeze.h"
#include "net/TNetIOHandlerSocket.h"
#include "net/TNetStringStream.h"
#include "support/ScriptedServer.h"

namespace {

// Answers the requests of each connection with the given answers in turn;
// an answer "CLOSE" closes the connection instead.
ScriptedServer::Script Answers(std::vector<std::string> answers) {
  // Each answer waits for a request head; an empty head means the client closed. After the list
  // the connection is held open until the client closes it or 5000 passes, so a close the client
  // sees is its own.
  return [answers](ScriptedPeer& peer) {
    for (const std::string& answer : answers) {
      if (peer.ReadHead().empty() || answer == "CLOSE") return;
      peer.Send(answer);
    }
    peer.ReadUntilClosed(5000);
  };
}

// Like Answers, with a list of answers for each connection in turn.
ScriptedServer::Script AnswersPerConnection(std::vector<std::vector<std::string>> connections) {
  return [connections](ScriptedPeer& peer) {
    // Peer.Index() counts connections from 0; one beyond the list is closed at once.
    if (static_cast<std::size_t>(peer.Index()) >= connections.size()) return;
    Answers(connections[static_cast<std::size_t>(peer.Index())])(peer);
  };
}

// Content-Length is the body size, so Ok("abc") gives "HTTP/1.1 200 OK\r\nContent-Length:
// 3\r\n\r\nabc"; each extra line must end in \r\n as it goes before the blank line.
std::string Ok(std::string_view body, std::string_view extra_lines = "") {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         std::string(extra_lines) + "\r\n" + std::string(body);
}

// The five-byte "moved" page lets tests see whether the client reads a redirect's body before
// reusing the connection.
std::string Redirect(std::string_view location, int status = 302) {
  return "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " +
         std::string(location) + "\r\nContent-Length: 5\r\n\r\nmoved";
}

// The whole head is compared, so header order and spelling matter; Host carries the port because
// the server's port is not 80.
TEST(TNetHTTP, TheLiveUpdateRequestHeadByteForByte) {
  ScriptedServer server(Answers({Ok("Version=1.03")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/liveupdate/project_tarvik/mainappupdate.inf"), body);
  EXPECT_EQ(body.Text(), "Version=1.03");
  EXPECT_EQ(http->StatusLine(), "HTTP/1.1 200 OK");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0],
            "GET /liveupdate/project_tarvik/mainappupdate.inf HTTP/1.1\r\n"
            "Content-Type: text/html\r\n"
            "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Tarvik HTTP Client)\r\n"
            "\r\n");
}

TEST(TNetHTTP, KeepsTheConnectionUnlessTheAnswerSaysClose) {
  // The Connection value has extra spaces and mixed case and must still count as close.
  ScriptedServer server(Answers({Ok("12345"), Ok("abc", "Connection:  cLoSe \r\n")}));
  auto http = CreateNetHTTP1();
  TNetStringStream first;
  http->FetchUrl(server.Url("/one"), first);
  EXPECT_EQ(first.Text(), "12345");
  EXPECT_TRUE(http->IsConnected());
  TNetStringStream second;
  http->FetchUrl(server.Url("/two"), second);
  EXPECT_EQ(second.Text(), "abc");
  EXPECT_FALSE(http->IsConnected());
  // One connection for both fetches shows the first answer kept it open.
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(server.RequestLine(1), "GET /two HTTP/1.1");
}

// An HTTP/1.0 answer with no length has a body that runs to the close, after which the client is
// disconnected.
TEST(TNetHTTP, ABodyWithoutLengthIsReadUntilTheServerCloses) {
  ScriptedServer server([](ScriptedPeer& peer) {
    peer.ReadHead();
    peer.Send("HTTP/1.0 200 OK\r\n\r\nall of it");
  });
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/x"), body);
  EXPECT_EQ(body.Text(), "all of it");
  EXPECT_FALSE(http->IsConnected());
}

// "1a" is hex for the 26 bytes of chunk; "3 ignored" reads as size 3 with the text after the space
// skipped, giving xyz, and 0 ends the body.
TEST(TNetHTTP, ChunkedBodies) {
  const std::string chunk(26, 'c');
  ScriptedServer server(Answers({
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a\r\n" + chunk +
          "\r\n3 ignored\r\nxyz\r\n0\r\n\r\n",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a;x=1\r\n" + chunk + "\r\n0\r\n\r\n",
  }));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/chunks"), body);
  EXPECT_EQ(body.Text(), chunk + "xyz");
  // A size line with an extension counts as the last chunk.
  TNetStringStream with_extension;
  http->FetchUrl(server.Url("/extension"), with_extension);
  EXPECT_EQ(with_extension.Text(), "");
}

// "Chunked" with a capital is not taken as chunked, so with no length the raw chunk text is read
// as the body until the close.
TEST(TNetHTTP, ChunkedIsRecognisedOnlyInLowerCase) {
  ScriptedServer server([](ScriptedPeer& peer) {
    peer.ReadHead();
    peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
  });
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/x"), body);
  EXPECT_EQ(body.Text(), "3\r\nabc\r\n0\r\n\r\n");
}

// Nine hex digits cannot fit 32 bits; the client throws and drops the connection.
TEST(TNetHTTP, AChunkSizeBeyond32BitsIsAnError) {
  ScriptedServer server(Answers({"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFF0\r\n"}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  EXPECT_THROW(http->FetchUrl(server.Url("/x"), body), ENetInvalidChunkSize);
  EXPECT_FALSE(http->IsConnected());
}

// The 100 Continue answer is skipped and the 200 after it is the answer to the same single
// request.
TEST(TNetHTTP, AHundredContinueBeforeTheAnswerIsOneRequest) {
  ScriptedServer server(Answers({"HTTP/1.1 100 Continue\r\n\r\n" + Ok("done")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/x"), body);
  EXPECT_EQ(body.Text(), "done");
  EXPECT_EQ(http->StatusCode(), 200);
  EXPECT_EQ(server.Requests().size(), 1u);
}

// A hundred interim answers, each setting a cookie, are still accepted; the second connection
// sends a hundred and first, which ends the fetch with ENetTooManyInterimAnswers and a closed
// connection.
TEST(TNetHTTP, InterimAnswersAreBounded) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "HTTP/1.1 100 Continue\r\nSet-Cookie: c" + std::to_string(i) + "=1\r\n\r\n";
  ScriptedServer server(AnswersPerConnection({
      {hundred + Ok("fine")},
      {hundred + "HTTP/1.1 100 Continue\r\n\r\n" + Ok("never")},
  }));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/x"), body);
  EXPECT_EQ(body.Text(), "fine");
  // Closing here makes the next fetch open the second connection with its own script.
  http->CloseConnection();
  try {
    http->FetchUrl(server.Url("/x"), body);
    FAIL() << "endless interim answers passed";
  } catch (const ENetTooManyInterimAnswers& error) {
    EXPECT_STREQ(error.what(), "Too many interim answers.");
  }
  EXPECT_FALSE(http->IsConnected());
}

// "/new/doc.inf" replaces the path; "sub/doc.inf" resolves against the folder of /new/doc.inf,
// giving /new/sub/doc.inf, all on one connection.
TEST(TNetHTTP, RelativeRedirectsMergeIntoTheCurrentTarget) {
  ScriptedServer server(Answers({Redirect("/new/doc.inf"), Redirect("sub/doc.inf"), Ok("here")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/a/b/x.inf"), body);
  EXPECT_EQ(body.Text(), "here");
  EXPECT_EQ(server.RequestLine(0), "GET /a/b/x.inf HTTP/1.1");
  EXPECT_EQ(server.RequestLine(1), "GET /new/doc.inf HTTP/1.1");
  EXPECT_EQ(server.RequestLine(2), "GET /new/sub/doc.inf HTTP/1.1");
  EXPECT_EQ(server.Connections(), 1);
}

// A Location header is followed even on a 200, and only the second body is written.
TEST(TNetHTTP, ALocationOnA200IsFollowed) {
  ScriptedServer server(Answers({Ok("first", "Location: /second\r\n"), Ok("second")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/first"), body);
  EXPECT_EQ(body.Text(), "second");
}

TEST(TNetHTTP, RedirectPortsFollowTheLocation) {
  // A host without a port is the scheme's default port, never the port of
  // the server that redirected; a Location without a host keeps both.
  ScriptedServer server(Answers({Redirect("/same"), Redirect("http://127.0.0.1/elsewhere")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  try {
    http->FetchUrl(server.Url("/start"), body);
  } catch (const ENetException&) {
    // Whatever does or does not listen on port 80 here is no concern.
  }
  // The second redirect goes to port 80, so no third request reaches this server; the expectations
  // check the target the client took.
  EXPECT_EQ(server.RequestLine(1), "GET /same HTTP/1.1");
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(http->CurrentUri().Port, "80");
  EXPECT_EQ(http->Request().Host, "127.0.0.1");

  // The default port of https is left out of Host as that of http is.
  auto secure = CreateNetHTTP1();
  try {
    secure->FetchUrl("https://127.0.0.1/x", body);
  } catch (const std::exception&) {
  }
  EXPECT_EQ(secure->CurrentUri().Port, "443");
  EXPECT_EQ(secure->Request().Host, "127.0.0.1");
}

// Fifteen redirects, each to a new hop; the fifteenth answer makes it an error.
TEST(TNetHTTP, RedirectsUpToTheLimitAreAnErrorSayingHowMany) {
  std::vector<std::string> answers;
  for (int i = 1; i <= 15; ++i) answers.push_back(Redirect("/hop" + std::to_string(i)));
  ScriptedServer server(Answers(answers));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  body.Write("keep", 4);
  try {
    http->FetchUrl(server.Url("/start"), body);
    FAIL() << "a redirect loop ended as a success";
  } catch (const ENetTooManyRedirects& error) {
    EXPECT_STREQ(error.what(), "Too many redirects: the server still redirected after 15 requests.");
  }
  // Redirect pages and the failed fetch write nothing into the caller's stream.
  EXPECT_EQ(body.Text(), "keep");
  EXPECT_EQ(server.Requests().size(), 15u);
  // Every call counts from zero again.
  ScriptedServer second(Answers({Redirect("/next"), Ok("fine")}));
  http->FetchUrl(second.Url("/again"), body);
  EXPECT_EQ(body.Text(), "keepfine");
  http->CloseConnection();
}

// Even connections answer 302 and close after a short sleep, odd ones 200; each round needs two
// connections, so three rounds make 6.
TEST(TNetHTTP, AnHttp10ServerThatClosesSilentlyGetsANewConnection) {
  // The close comes a moment after the answer, as from a busy server: the
  // client must not count on having seen it.
  ScriptedServer server([](ScriptedPeer& peer) {
    if (peer.ReadHead().empty()) return;
    if (peer.Index() % 2 == 0) {
      peer.Send("HTTP/1.0 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\n\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
      peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nhere");
    }
  });
  auto http = CreateNetHTTP1();
  for (int round = 0; round < 3; ++round) {
    TNetStringStream body;
    http->FetchUrl(server.Url("/start"), body);
    EXPECT_EQ(body.Text(), "here");
  }
  EXPECT_EQ(server.Connections(), 6);
}

// A 304 never has a body, with or without a length: the next answer on the
// connection must not be taken for one.
TEST(TNetHTTP, ErrorStatusesRaiseWithTheStatusLineAndThePage) {
  ScriptedServer server(Answers({
      "HTTP/1.1 304 Not Modified\r\n\r\n",
      "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nno page!!",
      "HTTP/1.1 OK fine\r\nContent-Length: 0\r\n\r\n",
  }));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  try {
    http->FetchUrl(server.Url("/cached"), body);
    FAIL() << "a 304 passed";
  } catch (const ENetHTTPProtocolException& error) {
    EXPECT_EQ(error.StatusCode(), 304);
    EXPECT_STREQ(error.what(), "HTTP/1.1 304 Not Modified");
  }
  try {
    http->FetchUrl(server.Url("/missing"), body);
    FAIL() << "a 404 passed";
  } catch (const ENetHTTPProtocolException& error) {
    EXPECT_EQ(error.StatusCode(), 404);
    EXPECT_STREQ(error.what(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(error.ErrorBody(), "no page!!");
  }
  try {
    http->FetchUrl(server.Url("/odd"), body);
    FAIL() << "a status line without a number passed";
  } catch (const ENetHTTPProtocolException& error) {
    // A status line without a number gives a code of -1.
    EXPECT_EQ(error.StatusCode(), -1);
    EXPECT_STREQ(error.what(), "HTTP/1.1 OK fine");
  }
  EXPECT_EQ(body.Text(), "");
  EXPECT_EQ(server.Connections(), 1);
}

// The Cookie line each request carries, or "(none)".
std::string CookieLine(const ScriptedServer& server, std::size_t index) {
  const std::string head = server.Requests().at(index);
  const auto at = head.find("\r\nCookie: ");
  if (at == std::string::npos) return "(none)";
  return head.substr(at + 10, head.find("\r\n", at + 2) - at - 10);
}

// Trace: session=abc and rel fall to the request folder /dir, spaced is trimmed to path /dir,
// dup's later PATH=/ wins, sec is secure and the connection is plain, and ctl and =noname are
// dropped. The /dir cookies then go before the / ones, each group oldest first.
TEST(TNetHTTP, CookiesAsServersSendThem) {
  ScriptedServer server(Answers({
      // A host that wants its cookie back before it serves the file.
      "HTTP/1.1 302 Found\r\nSet-Cookie: session=abc\r\nLocation: /dir/file\r\nContent-Length: 0\r\n\r\n",
      Ok("one",
         "Set-Cookie:   spaced  =  v  ; Path = /dir \r\n"
         "Set-Cookie: rel=1; path=relative\r\n"
         "Set-Cookie: empty=; path=/\r\n"
         "Set-Cookie: x=1; path=/x\r\n"
         "Set-Cookie: sec=1; Secure=false; path=/\r\n"
         "Set-Cookie: ctl=a\x01z; path=/\r\n"
         "Set-Cookie: =noname; path=/\r\n"
         "Set-Cookie: dup=1; path=/dir; PATH=/\r\n"
         "Set-Cookie: gone=1; path=/\r\n"),
      Ok("two", "Set-Cookie: gone=2; path=/; Max-Age=0\r\nSet-Cookie: session=new\r\n"),
      Ok("three"),
      Ok("four"),
      Ok("five"),
  }));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/dir/start"), body);
  http->FetchUrl(server.Url("/dir/second"), body);
  http->FetchUrl(server.Url("/dir"), body);
  http->FetchUrl(server.Url("/x/y"), body);
  http->FetchUrl(server.Url("/xy"), body);
  EXPECT_EQ(body.Text(), "onetwothreefourfive");
  EXPECT_EQ(CookieLine(server, 0), "(none)");
  EXPECT_EQ(CookieLine(server, 1), "session=abc");
  // Longer paths first, then the older cookie; a cookie without a usable
  // path belongs to the folder of the request that set it.
  EXPECT_EQ(CookieLine(server, 2), "session=abc; spaced=v; rel=1; empty=; dup=1; gone=1");
  // Replaced in its place; removed by a Max-Age of zero.
  EXPECT_EQ(CookieLine(server, 3), "session=new; spaced=v; rel=1; empty=; dup=1");
  // /x/y matches x=1's /x, but /xy does not, since /x must end at a path segment.
  EXPECT_EQ(CookieLine(server, 4), "x=1; empty=; dup=1");
  EXPECT_EQ(CookieLine(server, 5), "empty=; dup=1");
  http->CloseConnection();
}

// A Set-Cookie2 cookie comes back in a plain Cookie header, here the last header line.
TEST(TNetHTTP, Version2CookiesGoBackToo) {
  ScriptedServer server(Answers({Ok("one", "Set-Cookie2: v=2; Version=1; Path=/\r\n"), Ok("two")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/first"), body);
  http->FetchUrl(server.Url("/second"), body);
  const std::string second = server.Requests().at(1);
  EXPECT_NE(second.find("\r\nCookie: v=2\r\n\r\n"), std::string::npos) << second;
  http->CloseConnection();
}

TEST(TNetHTTP, Version10AsksToKeepTheConnection) {
  ScriptedServer server(Answers({Ok("kept", "Connection: Keep-Alive\r\n"), Ok("closed")}));
  auto http = CreateNetHTTP1();
  // pv1_0 adds a Connection: keep-alive line at the head's top; the server's Keep-Alive answer
  // keeps the connection, and its next answer without one ends it.
  http->ProtocolVersion = pv1_0;
  TNetStringStream body;
  http->FetchUrl(server.Url("/one"), body);
  EXPECT_EQ(server.Requests().at(0),
            "GET /one HTTP/1.0\r\n"
            "Connection: keep-alive\r\n"
            "Content-Type: text/html\r\n"
            "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Tarvik HTTP Client)\r\n"
            "\r\n");
  EXPECT_TRUE(http->IsConnected());
  // Without the server's keep-alive, a 1.0 connection ends with the answer.
  http->FetchUrl(server.Url("/two"), body);
  EXPECT_EQ(body.Text(), "keptclosed");
  EXPECT_FALSE(http->IsConnected());
  EXPECT_EQ(server.Connections(), 1);
}

// Whatever is left of an answer on a kept-alive connection would be read
// as the next answer; the connection goes instead and the next request
// gets a fresh one.
TEST(TNetHTTP, NoAnswerIsReadFromTheRestOfAnother) {
  const std::string stale = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nstale";
  ScriptedServer server(AnswersPerConnection({
      // A redirect page whose drain fails half-way.
      {"HTTP/1.1 302 Found\r\nLocation: /next\r\nTransfer-Encoding: chunked\r\n\r\n"
       "FFFFFFFFFF\r\n" + stale, stale},
      {Ok("fresh")},
      // A refused 401 retried in the same way.
      {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"
       "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\n" + stale, stale},
      {Ok("authorized")},
      // Trailers after the last chunk, then a body longer than announced.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n"
       "X-Trailer: 1\r\n\r\n" + stale, stale},
      {Ok("four", "") + stale, stale},
      {Ok("last")},
  }));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->FetchUrl(server.Url("/first"), body);
  EXPECT_EQ(body.Text(), "fresh");
  EXPECT_EQ(server.Connections(), 2);
  http->CloseConnection();

  // With hoInProcessAuth the handler's username alone is enough to retry the 401.
  http->HTTPOptions |= hoInProcessAuth;
  http->OnAuthorization = [](TNetCustomHTTP&, TNetAuthentication& authentication, bool& handled) {
    authentication.Username = "user";
    handled = true;
  };
  TNetStringStream authorized;
  http->FetchUrl(server.Url("/private"), authorized);
  EXPECT_EQ(authorized.Text(), "authorized");
  EXPECT_EQ(server.Connections(), 4);
  http->CloseConnection();

  TNetStringStream chunked;
  http->FetchUrl(server.Url("/chunked"), chunked);
  EXPECT_EQ(chunked.Text(), "abc");
  TNetStringStream longer;
  http->FetchUrl(server.Url("/longer"), longer);
  EXPECT_EQ(longer.Text(), "four");
  TNetStringStream last;
  http->FetchUrl(server.Url("/last"), last);
  EXPECT_EQ(last.Text(), "last");
  EXPECT_EQ(server.Connections(), 7);
  http->CloseConnection();
}

// A close after the status line throws ENetConnClosedGracefully; a close after a header line
// instead gives a base ENetException whose head was still read, as ContentLength shows.
TEST(TNetHTTP, PeerClosingDuringTheHead) {
  {
    // Right after the status line: the answer is incomplete.
    auto http = CreateNetHTTP1();
    TNetStringStream body;
    ScriptedServer closing([](ScriptedPeer& peer) {
      peer.ReadHead();
      peer.Send("HTTP/1.1 200 OK\r\n");
    });
    EXPECT_THROW(http->FetchUrl(closing.Url("/x"), body), ENetConnClosedGracefully);
  }
  {
    // After a header line: the lines so far count.
    ScriptedServer closing([](ScriptedPeer& peer) {
      peer.ReadHead();
      peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n");
    });
    auto http = CreateNetHTTP1();
    TNetStringStream body;
    // ...but a 2xx found with the connection gone is no answer either.
    try {
      http->FetchUrl(closing.Url("/x"), body);
      FAIL() << "an answer without its connection passed";
    } catch (const ENetException& error) {
      EXPECT_EQ(typeid(error), typeid(ENetException));
      EXPECT_STREQ(error.what(), "Undefined situation");
    }
    EXPECT_EQ(http->Response().ContentLength, 4);
    EXPECT_FALSE(http->IsConnected());
  }
}

// About two megabytes of header lines are offered; the client gives up with ENetAnswerHeadTooLarge
// and drops the connection.
TEST(TNetHTTP, AnEndlessHeadIsRefused) {
  ScriptedServer server([](ScriptedPeer& peer) {
    peer.ReadHead();
    peer.Send("HTTP/1.1 200 OK\r\n");
    const std::string line = "X-Filler: " + std::string(1000, 'f') + "\r\n";
    for (int i = 0; i < 2000; ++i) peer.Send(line);
  });
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  EXPECT_THROW(http->FetchUrl(server.Url("/x"), body), ENetAnswerHeadTooLarge);
  EXPECT_FALSE(http->IsConnected());
}

// A plain socket handler set by the caller cannot serve https, and ftp is no scheme the client
// knows.
TEST(TNetHTTP, TargetsTheClientCannotServe) {
  auto http = CreateNetHTTP1();
  // A handler of the caller's serves every target, https ones too.
  http->SetIOHandler(std::make_shared<TNetIOHandlerSocket>());
  TNetStringStream body;
  try {
    http->FetchUrl("https://127.0.0.1/secure", body);
    FAIL() << "https over a plain handler";
  } catch (const ENetIOHandlerPropInvalid& error) {
    EXPECT_STREQ(error.what(), "IOHandler value is not valid");
  }
  EXPECT_THROW(http->FetchUrl("ftp://127.0.0.1/file", body), ENetUnknownProtocol);
}

// Without hoInProcessAuth the 401 throws with its page, yet the next request still carries a Basic
// Authorization header.
TEST(TNetHTTP, A401WithoutCredentialsFailsButLeavesBasicAttached) {
  ScriptedServer server(Answers({
      "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
      "Content-Length: 6\r\n\r\ndenied",
      Ok("open"),
  }));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  try {
    http->FetchUrl(server.Url("/private"), body);
    FAIL() << "a 401 passed";
  } catch (const ENetHTTPProtocolException& error) {
    EXPECT_EQ(error.StatusCode(), 401);
    EXPECT_EQ(error.ErrorBody(), "denied");
  }
  http->FetchUrl(server.Url("/public"), body);
  EXPECT_NE(server.Requests().at(1).find("\r\nAuthorization: Basic Og==\r\n"), std::string::npos);
}

// With HandleRedirects off a 302 throws; with it on, OnRedirect sees each target and its handled
// flag decides, so /b is followed and the refusal of /c throws.
TEST(TNetHTTP, RedirectsTheComponentMayNotFollow) {
  ScriptedServer server(Answers({Redirect("/a"), Redirect("/b"), Redirect("/c")}));
  auto http = CreateNetHTTP1();
  TNetStringStream body;
  http->HandleRedirects = false;
  try {
    http->FetchUrl(server.Url("/start"), body);
    FAIL() << "followed with redirects off";
  } catch (const ENetHTTPProtocolException& error) {
    EXPECT_EQ(error.StatusCode(), 302);
  }
  http->HandleRedirects = true;
  std::vector<std::string> offered;
  http->OnRedirect = [&offered](TNetCustomHTTP&, std::string& target, TNetHTTPMethod&,
                                bool& handled, int) {
    offered.push_back(target);
    handled = target != "/c";
  };
  EXPECT_THROW(http->FetchUrl(server.Url("/again"), body), ENetHTTPProtocolException);
  // The refused redirect's page was read, so the connection went on.
  EXPECT_EQ(offered, (std::vector<std::string>{"/b", "/c"}));
  EXPECT_EQ(server.Connections(), 1);
  http->CloseConnection();
}

// The handler casts the authentication to TNetBasicAuthentication to read the realm from the
// challenge, then supplies credentials, and the retried request carries them.
TEST(TNetHTTP, BasicCredentialsFromTheProgramRetryTheRequest) {
  ScriptedServer server(Answers({
      "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"tarvik\"\r\n"
      "Content-Length: 6\r\n\r\ndenied",
      Ok("welcome"),
  }));
  auto http = CreateNetHTTP1();
  http->HTTPOptions |= hoInProcessAuth;
  std::string realm;
  http->OnAuthorization = [&realm](TNetCustomHTTP&, TNetAuthentication& authentication,
                                   bool& handled) {
    realm = static_cast<TNetBasicAuthentication&>(authentication).Realm;
    authentication.Username = "user";
    authentication.Password = "pw";
    handled = true;
  };
  TNetStringStream body;
  http->FetchUrl(server.Url("/private"), body);
  EXPECT_EQ(body.Text(), "welcome");
  EXPECT_EQ(realm, "tarvik");
  EXPECT_NE(server.Requests().at(1).find("\r\nAuthorization: Basic dXNlcjpwdw==\r\n"),
            std::string::npos);
  http->CloseConnection();
}

// A hook that closes the program the first time the window gets to run.
class ClosingHook {
 public:
  explicit ClosingHook(TNetAntiFreeze& anti_freeze) {
    TNetAntiFreeze::SetProcessMessagesHook([&anti_freeze](TNetPendingMessages) {
      anti_freeze.AbortPendingCalls();
    });
  }
  ~ClosingHook() { TNetAntiFreeze::SetProcessMessagesHook({}); }
};

// Closing the program while a fetch waits ends the fetch, with its socket
// closed, wherever it waits.
TEST(TNetHTTP, ClosingTheProgramEndsAFetch) {
  const std::vector<std::string> answers = {
      "",  // the head never comes
      "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nsome",  // nor the body's end
  };
  for (const std::string& answer : answers) {
    ScriptedServer server([answer](ScriptedPeer& peer) {
      peer.ReadHead();
      peer.Send(answer);
      peer.ReadUntilClosed(10000);
    });
    TNetAntiFreeze anti_freeze;
    auto http = CreateNetHTTP1();
    TNetStringStream body;
    // Connected before the hook goes in, so that it is the wait for the
    // answer the close ends.
    http->Host = "127.0.0.1";
    http->Port = server.Port();
    http->OpenConnection();
    const ClosingHook closing(anti_freeze);
    EXPECT_THROW(http->FetchUrl(server.Url("/x"), body), ENetOperationAborted) << answer;
    EXPECT_FALSE(http->IsConnected());
    // The closing program starts nothing new.
    EXPECT_THROW(http->FetchUrl(server.Url("/x"), body), ENetOperationAborted);
  }
}

// The lookup blocks on a future that is only set at the end; the shared promise keeps that future
// alive even if the lookup outlives the test.
TEST(TNetHTTP, ClosingTheProgramEndsAFetchWaitingForItsHostName) {
  // A lookup that never answers; it owns what it uses, so it may outlive
  // the test.
  auto never = std::make_shared<std::promise<void>>();
  auto handler = std::make_shared<TNetIOHandlerSocket>();
  handler->HostLookup = [waiting = never->get_future().share()](const std::string&) {
    waiting.wait();
    return std::optional<std::string>("127.0.0.1");
  };
  TNetAntiFreeze anti_freeze;
  const ClosingHook closing(anti_freeze);
  auto http = CreateNetHTTP1();
  http->SetIOHandler(handler);
  TNetStringStream body;
  // The abort must end the wait inside the host lookup, before any connection exists.
  EXPECT_THROW(http->FetchUrl("http://127.1:1/x", body), ENetOperationAborted);
  EXPECT_FALSE(http->IsConnected());
  // Setting the promise releases the blocked lookup.
  never->set_value();
}

}  // namespace
