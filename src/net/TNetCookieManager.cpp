#include "net/TNetCookieManager.h"

#include <algorithm>

#include "net/PublicSuffix.h"
#include "platform/Text.h"

bool CookieDomainIsValid(std::string_view domain, std::string_view host) {
  if (domain.starts_with('.')) domain.remove_prefix(1);
  return HostInCookieDomain(host, domain);
}

std::string DefaultCookiePath(std::string_view request_path) {
  const auto slash = request_path.rfind('/');
  if (!request_path.starts_with('/') || slash == 0 || slash == std::string_view::npos) return "/";
  return std::string(request_path.substr(0, slash));
}

void TNetCookieManager::StoreCookie(std::string_view set_cookie, std::string_view host, std::string_view request_path) {
  Store(std::make_unique<TNetCookieRFC2109>(), set_cookie, host, request_path);
}

void TNetCookieManager::StoreCookie2(std::string_view set_cookie2, std::string_view host,
                                     std::string_view request_path) {
  Store(std::make_unique<TNetCookieRFC2965>(), set_cookie2, host, request_path);
}

void TNetCookieManager::Store(std::unique_ptr<TNetCookieRFC2109> cookie, std::string_view text, std::string_view host,
                              std::string_view request_path) {
  cookie->SetCookie(text);
  if (cookie->Ignored) return;
  const std::string own_host = platform::LowerAscii(host);
  if (cookie->Domain.empty() || cookie->Domain == own_host) {
    // Without a domain the cookie is the host's alone, never its
    // neighbours' under the same domain.
    cookie->HostOnly = cookie->Domain.empty();
    cookie->Domain = own_host;
  } else {
    // A server may not hand its cookie to every site under a public suffix
    // (evil.com setting ".com"), nor to a domain it does not lie in.
    if (IsPublicSuffix(cookie->Domain) || !CookieDomainIsValid(cookie->Domain, own_host)) return;
    cookie->HostOnly = false;
  }
  // Only the host that is a public suffix itself may keep cookies for that
  // name, and the store sends those to it alone.
  if (!cookie->HostOnly && IsPublicSuffix(cookie->Domain)) cookie->HostOnly = true;
  if (cookie->Path.empty()) cookie->Path = DefaultCookiePath(request_path);
  if (OnNewCookie && !OnNewCookie(*cookie)) return;
  cookies_.AddCookie(std::move(cookie));
}

std::string TNetCookieManager::CookieHeaderFor(const TNetURI& target, bool secure_connection) {
  cookies_.RemoveExpired();
  const std::string path = target.Path.empty() && target.Document.empty() ? "/" : target.Path + target.Document;
  std::vector<TNetCookieToSend> chosen = cookies_.CookiesFor(target.Host, path, secure_connection);
  std::sort(chosen.begin(), chosen.end(), [](const TNetCookieToSend& a, const TNetCookieToSend& b) {
    if (a.Path.size() != b.Path.size()) return a.Path.size() > b.Path.size();
    return a.Created < b.Created;
  });
  std::string header;
  for (const TNetCookieToSend& cookie : chosen) {
    if (!header.empty()) header += "; ";
    header += cookie.Name + "=" + cookie.Value;
  }
  return header;
}
