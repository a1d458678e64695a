/*
 * Checks how TNetCookieRFC2109 and TNetCookieRFC2965 read one cookie text through SetCookie into
 * their fields, set Ignored when the text cannot make a cookie, and pick a CookieKind;
 * ServerCookie writes the fields back as text. Max-Age is checked by reading the computed Expires
 * with ReadInternetDate against LocalNow, and RFC2965 adds Discard, CommentURL and the PortList
 * read from Port.
 */
#include "net/TNetCookie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "net/InternetDate.h"
#include "platform/Conversion.h"

namespace {

using ::testing::ElementsAre;
using namespace std::chrono;

// Trace: the name is trimmed, only the first '=' splits so the value keeps "Va=lue", the later
// path replaces the quoted one, the leading dot goes and the domain is lowercased, an unreadable
// Max-Age leaves -1, and Version=1 makes the kind ckVersion1. ServerCookie writes attributes in
// lower case in a fixed order.
TEST(TNetCookieRFC2109, ReadsItemsAndAttributesInAnyCaseTheLastOneWinning) {
  TNetCookieRFC2109 cookie;
  cookie.SetCookie(
      " Name = Va=lue ;Path=\"/x/\"; EXPIRES=Wed, 21 Oct 2015 07:28:00 GMT;domain=.B.c; secure=no; "
      "Max-Age=abc; Version=1; Comment=Hi There; path = /last/ ");
  EXPECT_FALSE(cookie.Ignored);
  EXPECT_EQ(cookie.CookieName, "Name");
  EXPECT_EQ(cookie.Value, "Va=lue");
  EXPECT_EQ(cookie.Path, "/last/");
  EXPECT_EQ(cookie.Expires, "Wed, 21 Oct 2015 07:28:00 GMT");
  EXPECT_EQ(cookie.Domain, "b.c");
  EXPECT_TRUE(cookie.Secure) << "Secure with any value";
  EXPECT_EQ(cookie.MaxAge, -1);
  EXPECT_EQ(cookie.Version, "1");
  EXPECT_EQ(cookie.Comment, "Hi There");
  EXPECT_EQ(cookie.CookieKind, TNetNetscapeCookie::ckVersion1);
  EXPECT_EQ(cookie.ServerCookie(),
            "Name=Va=lue; path=/last/; expires=Wed, 21 Oct 2015 07:28:00 GMT; domain=b.c; secure; "
            "comment=Hi There; version=1");
}

// Ignored is set for no text, no '=', an empty name, or a control character in the value or an
// attribute; an empty value and a tab are accepted.
TEST(TNetCookieRFC2109, CookiesNoStoreMayKeep) {
  const auto ignored = [](const char* text) {
    TNetCookieRFC2109 cookie;
    cookie.SetCookie(text);
    return cookie.Ignored;
  };
  EXPECT_TRUE(ignored(""));
  EXPECT_TRUE(ignored("novalue"));
  EXPECT_TRUE(ignored("=value; path=/"));
  EXPECT_TRUE(ignored(" =value"));
  EXPECT_TRUE(ignored("a=b\x01c"));
  EXPECT_TRUE(ignored("a=b; path=/\x7f"));
  EXPECT_FALSE(ignored("a="));
  EXPECT_FALSE(ignored("a=b\tc"));
  // A path that is not absolute is left for the store to fill in.
  TNetCookieRFC2109 cookie;
  cookie.SetCookie("a=1; path=relative");
  EXPECT_EQ(cookie.Path, "");
  cookie.SetCookie("a=1; path=");
  EXPECT_EQ(cookie.Path, "");
  cookie.SetCookie("a=1; expires=someday");
  EXPECT_EQ(cookie.Expires, "") << "an unreadable date is left out";
  // A negative Max-Age becomes 0 and decides over the far-future Expires.
  cookie.SetCookie("a=1; max-age=-5; expires=Fri, 31 Dec 9999 23:59:59 GMT");
  EXPECT_EQ(cookie.MaxAge, 0) << "Max-Age outranks Expires";
}

// Without Expires the kind is ckPlain and ServerCookie writes only name, value and path.
// Max-Age=60 fills Expires with now plus 60 seconds; before and after are floored to seconds
// because the date text holds whole seconds.
TEST(TNetCookieRFC2109, WithoutExpiresBecomesPlainAndMaxAgeSetsTheExpiry) {
  TNetCookieRFC2109 session;
  session.SetCookie("s=1; path=/");
  EXPECT_EQ(session.CookieKind, TNetNetscapeCookie::ckPlain);
  EXPECT_EQ(session.Expires, "");
  EXPECT_EQ(session.ServerCookie(), "s=1; path=/");

  TNetCookieRFC2109 aged;
  const auto before = floor<seconds>(LocalNow());
  aged.SetCookie("a=1; Max-Age=60");
  const auto after = floor<seconds>(LocalNow());
  EXPECT_EQ(aged.MaxAge, 60);
  EXPECT_EQ(aged.CookieKind, TNetNetscapeCookie::ckPlain);
  const auto expires = ReadInternetDate(aged.Expires);
  ASSERT_TRUE(expires.has_value()) << aged.Expires;
  EXPECT_GE(*expires, before + 60s);
  EXPECT_LE(*expires, after + 60s);

  TNetCookieRFC2109 forever;
  // The largest 64-bit Max-Age must still give a date that reads back.
  forever.SetCookie("f=1; max-age=9223372036854775807");
  EXPECT_TRUE(ReadInternetDate(forever.Expires).has_value()) << forever.Expires;
}

// SetCookie skips the text it read last time, so the changed Value survives.
TEST(TNetCookieRFC2109, SameTextTwiceIsReadOnce) {
  TNetCookieRFC2109 cookie;
  cookie.SetCookie("a=1; path=/");
  cookie.Value = "changed";
  cookie.SetCookie("a=1; path=/");
  EXPECT_EQ(cookie.Value, "changed");
}

// Even with Version=1 this class reports ckPlain. Port lists are comma-separated numbers in
// quotes.
TEST(TNetCookieRFC2965, KeepsCommentUrlDiscardAndPorts) {
  TNetCookieRFC2965 cookie;
  cookie.SetCookie("a=1; Port=\"80, 8080\"; Discard; CommentURL=http://c/; Version=1");
  EXPECT_EQ(cookie.CookieKind, TNetNetscapeCookie::ckPlain);
  EXPECT_TRUE(cookie.Discard);
  EXPECT_EQ(cookie.CommentURL, "http://c/");
  EXPECT_THAT(cookie.PortList, ElementsAre(80, 8080));

  const auto ports_of = [](const char* text) {
    TNetCookieRFC2965 other;
    other.SetCookie(text);
    return other.PortList;
  };
  // With no Port, a bare Port or an empty quoted one, the list is just 80; an unquoted Port gives
  // an empty list, and a non-number in the quotes throws ConversionError.
  EXPECT_THAT(ports_of("a=1"), ElementsAre(80));
  EXPECT_THAT(ports_of("a=1; Port"), ElementsAre(80));
  EXPECT_THAT(ports_of("a=1; Port=\"\""), ElementsAre(80));
  EXPECT_THAT(ports_of("a=1; Port=8080"), ElementsAre());
  EXPECT_THROW(ports_of("a=1; Port=\"80,x\""), platform::ConversionError);
}

}  // namespace
