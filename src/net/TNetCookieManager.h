#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/TNetCookies.h"
#include "net/TNetURI.h"

// The HTTP client's cookie jar for one program run: takes the cookies of
// every answer and gives each request its "Cookie" line, as RFC 6265 stores
// and returns them. Nothing is kept on disk. A cookie for a public suffix
// ("com", "co.uk") is refused unless it comes from that very host.
class TNetCookieManager {
 public:
  // Asked before a valid cookie is stored; false drops it.
  std::function<bool(const TNetCookieRFC2109& cookie)> OnNewCookie;

  // A "Set-cookie" value from `host`, in answer to a request for
  // `request_path`, whose folder a cookie without a path belongs to.
  void StoreCookie(std::string_view set_cookie, std::string_view host, std::string_view request_path = "/");
  // A "Set-cookie2" value from `host`. Throws platform::ConversionError for
  // a quoted port list entry that is not a number.
  void StoreCookie2(std::string_view set_cookie2, std::string_view host, std::string_view request_path = "/");

  // The value for the request's "Cookie" line, empty when no cookie
  // applies. Expired cookies go first. Longer paths come first, and among
  // equal paths the older cookie.
  std::string CookieHeaderFor(const TNetURI& target, bool secure_connection);

  const TNetCookies& CookieCollection() const { return cookies_; }

 private:
  void Store(std::unique_ptr<TNetCookieRFC2109> cookie, std::string_view text, std::string_view host,
             std::string_view request_path);

  TNetCookies cookies_;
};

// Whether a server at `host` may set a cookie for `domain` (a leading dot
// ignored): its own name or a domain it lies in.
bool CookieDomainIsValid(std::string_view domain, std::string_view host);

// The path a cookie set without one takes: the request's path up to its
// last "/", or "/" when that leaves nothing.
std::string DefaultCookiePath(std::string_view request_path);
