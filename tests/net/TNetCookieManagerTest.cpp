/*
 * Checks the cookie store behind TNetCookieManager: StoreCookie and StoreCookie2 take a cookie
 * text and the host that sent it, CookieHeaderFor builds the Cookie header value for a URI and a
 * secure flag, and CookieCollection().CookieCount() reports how many cookies are held. Each test
 * builds its own manager, stores cookies and reads headers back, so the expectations cover domain
 * and path matching, send order, replacement, expiry, public suffixes, size limits and concurrent
 * use. CookieDomainIsValid is tested on its own as the rule for whether a domain attribute fits
 * the host that sent it.
 */
#include "net/TNetCookieManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Cookies are stored from kHost unless a test names another host; kTarget lies on that host under
// /liveupdate/, so cookies with path / or /liveupdate/ match it and ones with /other/ do not.
constexpr char kHost[] = "update.example.com";
constexpr char kTarget[] = "http://update.example.com/liveupdate/project_tarvik/mainappupdate.inf";

// The default target is kTarget over a plain connection, so cookies marked secure are left out
// unless a caller passes true.
std::string HeaderFor(TNetCookieManager& manager, const char* url = kTarget, bool secure = false) {
  return manager.CookieHeaderFor(TNetURI(url), secure);
}

TEST(TNetCookieManager, SendsACookieBackToItsHost) {
  TNetCookieManager manager;
  manager.StoreCookie("a=1; path=/", kHost);
  EXPECT_EQ(HeaderFor(manager), "a=1");
  // A cookie stored without a domain attribute is host-only, so a different host gets an empty
  // header.
  EXPECT_EQ(HeaderFor(manager, "http://other.example.org/liveupdate/"), "");
}

// Trace for kTarget: live (/liveupdate/) is longest and comes first, then the three "/" cookies in
// the order stored (nopath, root, empty), while other's /other/ does not match; for "/liveupdate"
// without the slash, /liveupdate/ no longer matches, leaving only the root ones. An empty value is
// still sent as "empty=".
TEST(TNetCookieManager, PathDecidesLongerPathsFirstThenOlderCookies) {
  TNetCookieManager manager;
  // This text has no path attribute; the "/" passed with it is what puts it on the root, as the
  // headers below show.
  manager.StoreCookie("nopath=1", kHost, "/");
  manager.StoreCookie("other=1; path=/other/", kHost);
  manager.StoreCookie("root=1; path=/", kHost);
  manager.StoreCookie("live=1; path=/liveupdate/", kHost);
  manager.StoreCookie("empty=; path=/", kHost);
  EXPECT_EQ(manager.CookieCollection().CookieCount(), 5);
  EXPECT_EQ(HeaderFor(manager), "live=1; nopath=1; root=1; empty=");
  EXPECT_EQ(HeaderFor(manager, "http://update.example.com/liveupdate"), "nopath=1; root=1; empty=");
}

// Trace: a=2 replaces a=1 and keeps its place before b; A=3 is separate because names differ in
// case, a=4 because its path differs and a=5 because a domain cookie differs from a host-only one,
// giving five; a=4 leads on its longer path.
TEST(TNetCookieManager, SameNameDomainAndPathReplaceKeepingTheAge) {
  TNetCookieManager manager;
  manager.StoreCookie("a=1; path=/", kHost);
  manager.StoreCookie("b=1; path=/", kHost);
  manager.StoreCookie("a=2; path=/", kHost);
  manager.StoreCookie("A=3; path=/", kHost);
  manager.StoreCookie("a=4; path=/liveupdate", kHost);
  manager.StoreCookie("a=5; path=/; domain=example.com", kHost);
  EXPECT_EQ(manager.CookieCollection().CookieCount(), 5);
  EXPECT_EQ(HeaderFor(manager), "a=4; a=2; b=1; A=3; a=5");
}

// zero=1 is removed by the later Max-Age=0 copy and past=1 is never kept; a cookie whose expiry
// cannot be read is kept like one without expiry, so two remain.
TEST(TNetCookieManager, ExpiredCookiesGo) {
  TNetCookieManager manager;
  manager.StoreCookie("zero=1; path=/", kHost);
  manager.StoreCookie("zero=1; path=/; Max-Age=0", kHost);
  manager.StoreCookie("past=1; path=/; expires=Thu, 01 Jan 1970 00:00:00 GMT", kHost);
  manager.StoreCookie("unreadable=1; path=/; expires=someday", kHost);
  manager.StoreCookie("future=1; path=/; expires=Fri, 31 Dec 9999 23:59:59 GMT", kHost);
  EXPECT_EQ(manager.CookieCollection().CookieCount(), 2);
  EXPECT_EQ(HeaderFor(manager), "unreadable=1; future=1");
}

// A replacement dated in the past deletes the stored cookie rather than keeping the old value.
TEST(TNetCookieManager, ReplacementKeepsTheNewExpiry) {
  TNetCookieManager manager;
  manager.StoreCookie("sid=abc; path=/", kHost);
  manager.StoreCookie("sid=deleted; path=/; expires=Thu, 01 Jan 1970 00:00:00 GMT", kHost);
  EXPECT_EQ(HeaderFor(manager), "");
}

// The first three are refused: a foreign domain, a domain below the host, and a bare suffix. Case
// and a leading dot do not matter, and a domain cookie reaches the host's subdomains and its
// parent domain where a host-only cookie does not.
TEST(TNetCookieManager, DomainMustBeTheHostOrADomainItLiesIn) {
  TNetCookieManager manager;
  manager.StoreCookie("other=1; path=/; domain=example.net", "www.example.org");
  manager.StoreCookie("below=1; path=/; domain=img.www.example.org", "www.example.org");
  manager.StoreCookie("suffix=1; path=/; domain=.org", "www.example.org");
  EXPECT_EQ(manager.CookieCollection().CookieCount(), 0);
  manager.StoreCookie("parent=1; path=/; domain=Example.ORG", "www.example.org");
  manager.StoreCookie("self=1; path=/; domain=.www.example.org", "WWW.example.org");
  manager.StoreCookie("hostonly=1; path=/", "www.example.org");
  EXPECT_EQ(HeaderFor(manager, "http://www.example.org/"), "parent=1; self=1; hostonly=1");
  EXPECT_EQ(HeaderFor(manager, "http://a.www.example.org/"), "parent=1; self=1");
  EXPECT_EQ(HeaderFor(manager, "http://example.org/"), "parent=1");
}

// Matching is on whole labels at the end of the host, case-insensitive: a host that only contains
// the domain's letters, or continues past it with more labels, gets nothing.
TEST(TNetCookieManager, DomainOnlyCoversHostsThatEndInIt) {
  TNetCookieManager manager;
  manager.StoreCookie("a=1; path=/", "example.com");
  manager.StoreCookie("d=1; path=/; domain=.shop.example.net", "www.shop.example.net");
  EXPECT_EQ(HeaderFor(manager, "http://EXAMPLE.com/"), "a=1");
  EXPECT_EQ(HeaderFor(manager, "http://badexample.com/"), "");
  EXPECT_EQ(HeaderFor(manager, "http://example.com.attacker.net/"), "");
  EXPECT_EQ(HeaderFor(manager, "http://img.shop.example.net/"), "d=1");
  EXPECT_EQ(HeaderFor(manager, "http://shop.example.net.attacker.net/"), "");
}

// A domain that is a public suffix, of one or two labels, in any case, or the single-label .lan,
// is refused outright, so count stays 0.
TEST(TNetCookieManager, NoCookieReachesEverySiteUnderAPublicSuffix) {
  TNetCookieManager manager;
  manager.StoreCookie("tld=1; path=/; domain=.com", "evil.com");
  manager.StoreCookie("upper=1; path=/; domain=.COM", "evil.COM");
  manager.StoreCookie("two=1; path=/; domain=.co.uk", "evil.co.uk");
  manager.StoreCookie("private=1; path=/; domain=.github.io", "evil.github.io");
  manager.StoreCookie("unknown=1; path=/; domain=.lan", "evil.lan");
  EXPECT_EQ(manager.CookieCollection().CookieCount(), 0);
  EXPECT_EQ(HeaderFor(manager, "http://bank.com/"), "");

  manager.StoreCookie("site=1; path=/; domain=.example.co.uk", "shop.example.co.uk");
  EXPECT_EQ(HeaderFor(manager, "http://www.example.co.uk/"), "site=1") << "a registrable domain still covers its hosts";
  // A host that is a public suffix itself keeps its own cookies, for itself.
  manager.StoreCookie("own=1; path=/", "github.io");
  EXPECT_EQ(HeaderFor(manager, "http://github.io/"), "own=1");
  EXPECT_EQ(HeaderFor(manager, "http://user.github.io/"), "");
}

// Arguments are domain then host. A numeric host accepts only itself, a single-label host only
// itself, and a name domain must end the host at a dot boundary, so "b.c" does not fit "ab.c".
TEST(CookieDomainIsValid, TheHostOrADomainItLiesIn) {
  EXPECT_TRUE(CookieDomainIsValid("10.0.0.1", "10.0.0.1"));
  EXPECT_FALSE(CookieDomainIsValid(".0.0.1", "10.0.0.1"));
  EXPECT_TRUE(CookieDomainIsValid("host", "host"));
  EXPECT_FALSE(CookieDomainIsValid(".anything", "host"));
  EXPECT_FALSE(CookieDomainIsValid("1.2.3.4", "evil.com"));
  EXPECT_TRUE(CookieDomainIsValid("B.C", "a.b.c"));
  EXPECT_FALSE(CookieDomainIsValid("1.2.3.4", "256.2.3.4"));
  EXPECT_FALSE(CookieDomainIsValid("b.c", "ab.c"));
}

TEST(TNetCookieManager, SecureCookiesOnlyOverSecureConnections) {
  TNetCookieManager manager;
  manager.StoreCookie("s=1; path=/; secure", kHost);
  EXPECT_EQ(HeaderFor(manager), "");
  EXPECT_EQ(HeaderFor(manager, kTarget, true), "s=1");
}

// Returning false from OnNewCookie drops that cookie before it reaches the store.
TEST(TNetCookieManager, NewCookieHandlerMayRefuse) {
  TNetCookieManager manager;
  manager.OnNewCookie = [](const TNetCookieRFC2109& cookie) { return cookie.CookieName != "no"; };
  manager.StoreCookie("no=1; path=/", kHost);
  manager.StoreCookie("yes=1; path=/", kHost);
  EXPECT_EQ(HeaderFor(manager), "yes=1");
}

// Set-Cookie2 and Set-Cookie texts share one store, so the later plain cookie with the same name,
// host and path replaces the version 1 one.
TEST(TNetCookieManager, Version2CookiesAreSentLikeTheOthers) {
  TNetCookieManager manager;
  manager.StoreCookie2("v2=1; Version=1; Path=/; Port=\"80\"", kHost);
  manager.StoreCookie("v2=2; path=/", kHost);
  EXPECT_EQ(HeaderFor(manager), "v2=2");
}

// c9, c10 and c59 assume 50 per domain: 60 stores leave c10 to c59, the ten oldest having been
// evicted.
TEST(TNetCookieManager, AHostileServerCannotFillMemory) {
  TNetCookieManager manager;
  const int per_domain = TNetCookies::kMaxCookiesPerDomain;
  for (int i = 0; i < per_domain + 10; ++i)
    manager.StoreCookie("c" + std::to_string(i) + "=1; path=/", kHost);
  // The domain's oldest cookies made room for its newest.
  EXPECT_EQ(manager.CookieCollection().CookieCount(), per_domain);
  const std::string header = HeaderFor(manager);
  EXPECT_EQ(header.find("c9=1"), std::string::npos) << header;
  EXPECT_NE(header.find("c10=1"), std::string::npos) << header;
  EXPECT_NE(header.find("c59=1"), std::string::npos) << header;
  // A name it already holds still takes the new value when full.
  manager.StoreCookie("c10=2; path=/", kHost);
  EXPECT_NE(HeaderFor(manager).find("c10=2"), std::string::npos);

  // The cookie text is five characters longer than kMaxCookieText, so it is dropped whole.
  const std::string huge(TNetCookies::kMaxCookieText, 'h');
  manager.StoreCookie("huge=" + huge, "other.example.com");
  EXPECT_EQ(HeaderFor(manager, "http://other.example.com/"), "");

  // Beyond the total, new cookies are dropped and the others stay.
  const int domains = TNetCookies::kMaxCookies / per_domain + 2;
  for (int d = 0; d < domains; ++d)
    for (int i = 0; i < per_domain; ++i)
      manager.StoreCookie("n" + std::to_string(i) + "=1; path=/", "h" + std::to_string(d) + ".example");
  EXPECT_EQ(manager.CookieCollection().CookieCount(), TNetCookies::kMaxCookies);
  EXPECT_NE(HeaderFor(manager).find("c59=1"), std::string::npos);
  EXPECT_EQ(HeaderFor(manager, "http://h60.example/"), "");
}

// The writer cycles through 20 names while this thread builds headers, so only those 20 cookies
// may remain whatever the interleaving.
TEST(TNetCookieManager, ReadersAndWritersMayShareTheStore) {
  TNetCookieManager manager;
  std::thread writer([&manager] {
    for (int i = 0; i < 200; ++i)
      manager.StoreCookie("c" + std::to_string(i % 20) + "=" + std::to_string(i) + "; path=/", kHost);
  });
  for (int i = 0; i < 200; ++i) HeaderFor(manager);
  writer.join();
  EXPECT_EQ(manager.CookieCollection().CookieCount(), 20);
}

}  // namespace
