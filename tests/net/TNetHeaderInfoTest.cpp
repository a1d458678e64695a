#include "net/TNetHeaderInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "net/ScopedTimeZone.h"
#include "platform/Conversion.h"

namespace {

using ::testing::ElementsAre;
using namespace std::chrono;

std::string Head(const std::string& request_line, const TNetHeaderList& headers) {
  std::string head = request_line + "\r\n";
  for (const std::string& line : headers.Lines())
    if (!line.empty()) head += line + "\r\n";
  return head + "\r\n";
}

TEST(TNetRequestHeaderInfo, LiveUpdateRequestHeadIsExact) {
  TNetRequestHeaderInfo request;
  TNetProxyConnectionInfo proxy;
  request.Host = "update.example.com";
  request.ContentLength = -1;
  request.BuildHeaders(proxy);
  EXPECT_EQ(Head("GET /liveupdate/project_tarvik/mainappupdate.inf HTTP/1.1", request.RawHeaders),
            "GET /liveupdate/project_tarvik/mainappupdate.inf HTTP/1.1\r\n"
            "Content-Type: text/html\r\n"
            "Host: update.example.com\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Tarvik HTTP Client)\r\n"
            "\r\n");

  // The exchange adds the cookie line last.
  request.RawHeaders.SetValue("Cookie", "a=1");
  EXPECT_EQ(request.RawHeaders.Lines().back(), "Cookie: a=1");
}

TEST(TNetRequestHeaderInfo, EveryLineInItsOrder) {
  ScopedTimeZone utc("UTC");
  TNetRequestHeaderInfo request;
  TNetProxyConnectionInfo proxy;
  request.Connection = "keep-alive";
  request.ContentVersion = "v";
  request.ContentEncoding = "gzip";
  request.ContentLanguage = "en";
  request.ContentLength = 0;
  request.CacheControl = "no-cache";
  const TNetLocalTime moment = local_days(1994y / November / 6) + 8h + 49min + 37s;
  request.Date = moment;
  request.Expires = moment;
  request.Pragma = "no-cache";
  request.CustomHeaders.Add("X-Custom: c");
  request.ProxyConnection = "keep-alive";
  request.Host = "h";
  request.AcceptCharSet = "utf-8";
  request.AcceptEncoding = "identity";
  request.AcceptLanguage = "de";
  request.From = "me@example.com";
  request.Referer = "http://r/";
  request.LastModified = moment;
  request.ContentRangeStart = 10;
  request.BasicAuthentication = true;
  request.Username = "Aladdin";
  request.Password = "open sesame";
  proxy.BasicAuthentication = true;
  request.BuildHeaders(proxy);
  EXPECT_THAT(request.RawHeaders.Lines(),
              ElementsAre("Connection: keep-alive", "Content-Version: v", "Content-Encoding: gzip",
                          "Content-Language: en", "Content-Type: text/html", "Content-Length: 0",
                          "Cache-control: no-cache", "Date: Sun, 6 Nov 1994 08:49:37 +0000",
                          "Expires: Sun, 6 Nov 1994 08:49:37 +0000", "Pragma: no-cache",
                          "X-Custom: c", "Proxy-Connection: keep-alive", "Host: h",
                          "Accept: text/html, */*", "Accept-Charset: utf-8",
                          "Accept-Encoding: identity", "Accept-Language: de",
                          "From: me@example.com", "Referer: http://r/",
                          "User-Agent: Mozilla/3.0 (compatible; Tarvik HTTP Client)",
                          "If-Modified-Since: Sun, 6 Nov 1994 08:49:37 +0000", "Range: bytes=10-",
                          "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==",
                          "Proxy-Authorization: Basic Og=="));
}

TEST(TNetRequestHeaderInfo, CustomLineIsReplacedWhereItStands) {
  TNetRequestHeaderInfo request;
  TNetProxyConnectionInfo proxy;
  request.CustomHeaders.Add("host: custom");
  request.CustomHeaders.Add("X-After: 1");
  request.Host = "real";
  request.ContentRangeStart = 1;
  request.ContentRangeEnd = 5;
  request.BuildHeaders(proxy);
  EXPECT_THAT(request.RawHeaders.Lines(),
              ElementsAre("Content-Type: text/html", "Host: real", "X-After: 1",
                          "Accept: text/html, */*",
                          "User-Agent: Mozilla/3.0 (compatible; Tarvik HTTP Client)",
                          "Range: bytes=1-5"));
}

TEST(TNetRequestHeaderInfo, AttachedBasicAuthenticatorStaysForLaterRequests) {
  TNetRequestHeaderInfo request;
  TNetProxyConnectionInfo proxy;
  request.BasicAuthentication = true;
  request.BuildHeaders(proxy);
  ASSERT_NE(request.Authentication, nullptr);
  request.BasicAuthentication = false;
  request.BuildHeaders(proxy);
  EXPECT_EQ(request.RawHeaders.Value("Authorization"), "Basic Og==");
}

TEST(TNetRequestHeaderInfo, ClearRestoresDefaults) {
  TNetRequestHeaderInfo request;
  request.Accept = "x";
  request.UserAgent = "y";
  request.ContentType = "z";
  request.ContentLength = 4;
  request.Pragma = "kept";
  request.RawHeaders.Add("A: b");
  request.Clear();
  EXPECT_EQ(request.Accept, "text/html, */*");
  EXPECT_EQ(request.UserAgent, "Mozilla/3.0 (compatible; Tarvik HTTP Client)");
  EXPECT_EQ(request.ContentType, "text/html");
  EXPECT_EQ(request.ContentLength, -1);
  EXPECT_FALSE(request.HasLength());
  EXPECT_EQ(request.Pragma, "kept");
  EXPECT_EQ(request.RawHeaders.Count(), 0);
}

TEST(TNetProxyConnectionInfo, NewServerOrPortDropsTheAuthenticator) {
  TNetProxyConnectionInfo proxy;
  proxy.SetProxyServer("Proxy");
  proxy.Authentication = std::make_unique<TNetBasicAuthentication>();
  proxy.SetProxyServer("PROXY");
  EXPECT_NE(proxy.Authentication, nullptr);
  proxy.SetProxyPort(0);
  EXPECT_NE(proxy.Authentication, nullptr);
  proxy.SetProxyPort(3128);
  EXPECT_EQ(proxy.Authentication, nullptr);
  proxy.Authentication = std::make_unique<TNetBasicAuthentication>();
  proxy.SetProxyServer("other");
  EXPECT_EQ(proxy.Authentication, nullptr);
}

TNetResponseHeaderInfo ResponseWith(std::initializer_list<const char*> lines) {
  TNetResponseHeaderInfo response;
  for (const char* line : lines) response.RawHeaders.Add(line);
  response.ProcessHeaders();
  return response;
}

TEST(TNetResponseHeaderInfo, ContentLengthInAnyCaseWithOrWithoutBlank) {
  EXPECT_EQ(ResponseWith({"content-length: 12"}).ContentLength, 12);
  EXPECT_EQ(ResponseWith({"CONTENT-LENGTH:12"}).ContentLength, 12);
  const auto spaced = ResponseWith({"Content-Length : 12"});
  EXPECT_EQ(spaced.ContentLength, -1);
  EXPECT_FALSE(spaced.HasLength());
  EXPECT_FALSE(ResponseWith({"Content-Length: twelve"}).HasLength());
  EXPECT_FALSE(ResponseWith({"Content-Length: 99999999999"}).HasLength());
  EXPECT_TRUE(ResponseWith({"Content-Length: 0"}).HasLength());
}

TEST(TNetResponseHeaderInfo, ReadsTheTextFieldsAndChallenges) {
  const auto response = ResponseWith(
      {"Location: /new/doc.inf", "Server: test", "Proxy-Connection: close", "Connection: Close",
       "Content-Encoding: gzip", "Content-Language: en", "Content-Version: 2",
       "WWW-Authenticate: Basic realm=\"a\"", "www-authenticate: Digest x", "Pragma: no-cache",
       "Proxy-Authenticate: Basic realm=\"p\""});
  EXPECT_EQ(response.Location, "/new/doc.inf");
  EXPECT_EQ(response.Server, "test");
  EXPECT_EQ(response.ProxyConnection, "close");
  EXPECT_EQ(response.Connection, "Close");
  EXPECT_EQ(response.ContentEncoding, "gzip");
  EXPECT_EQ(response.ContentLanguage, "en");
  EXPECT_EQ(response.ContentVersion, "2");
  EXPECT_EQ(response.ContentType, "");
  EXPECT_EQ(response.Pragma, "no-cache");
  EXPECT_THAT(response.WWWAuthenticate, ElementsAre("Basic realm=\"a\"", "Digest x"));
  EXPECT_THAT(response.ProxyAuthenticate, ElementsAre("Basic realm=\"p\""));
}

TEST(TNetResponseHeaderInfo, ContentRangeNumbersOrConversionError) {
  const auto response = ResponseWith({"Content-Range: bytes 100-199/1000"});
  EXPECT_EQ(response.ContentRangeStart, 100);
  EXPECT_EQ(response.ContentRangeEnd, 199);
  try {
    ResponseWith({"Content-Range: bytes x-199/1000"});
    FAIL() << "no exception";
  } catch (const platform::ConversionError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  EXPECT_THROW(ResponseWith({"Content-Range: bytes */1000"}), platform::ConversionError);
}

TEST(TNetResponseHeaderInfo, DatesAreReadAndUnreadableOnesAreNone) {
  ScopedTimeZone utc("UTC");
  const auto response = ResponseWith({"Date: Sun, 06 Nov 1994 08:49:37 GMT",
                                      "Last-Modified: Sunday, 06-Nov-94 08:49:37 GMT",
                                      "Expires: -1"});
  const TNetLocalTime moment = local_days(1994y / November / 6) + 8h + 49min + 37s;
  EXPECT_EQ(response.Date, moment);
  EXPECT_EQ(response.LastModified, moment);
  EXPECT_EQ(response.Expires, std::nullopt);
  EXPECT_EQ(ResponseWith({}).Date, std::nullopt);
}

TEST(TNetResponseHeaderInfo, NumericExpiresCountsFromNowUpToADay) {
  const auto before = floor<seconds>(LocalNow());
  const auto response = ResponseWith({"Expires: 3600"});
  const auto after = floor<seconds>(LocalNow());
  ASSERT_TRUE(response.Expires.has_value());
  EXPECT_GE(*response.Expires, before + 1h);
  EXPECT_LE(*response.Expires, after + 1h);
  EXPECT_THROW(ResponseWith({"Expires: 90000"}), platform::ConversionError);
}

}  // namespace
