#include "net/TNetCookies.h"

#include <algorithm>
#include <mutex>

#include "net/InternetDate.h"
#include "net/NetText.h"
#include "platform/Text.h"

namespace {

bool IsIPv4Address(std::string_view host) {
  int parts = 0;
  while (!host.empty()) {
    const std::string_view number = net_text::Fetch(host, ".");
    if (number.empty() || number.size() > 3 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    ++parts;
  }
  return parts == 4;
}

bool IsExpired(const TNetCookieRFC2109& cookie, std::chrono::local_time<std::chrono::milliseconds> now) {
  if (cookie.Expires.empty()) return false;
  // An expiry that cannot be read counts as long past. One that is now
  // counts as past too: the text holds whole seconds, so a cookie given
  // a Max-Age of 0 would otherwise live on whenever the next request
  // falls on the first millisecond of that same second.
  const auto expires = ReadInternetDate(cookie.Expires);
  return !expires || *expires <= now;
}

}  // namespace

bool HostInCookieDomain(std::string_view host, std::string_view domain) {
  if (domain.empty()) return false;
  if (platform::SameTextIgnoringAsciiCase(host, domain)) return true;
  // A test for the domain anywhere in the host would hand a site's cookies
  // to every host whose name merely contains it: "example.com" covers
  // neither "badexample.com" nor "example.com.attacker.net".
  return host.size() > domain.size() && host[host.size() - domain.size() - 1] == '.' &&
         platform::SameTextIgnoringAsciiCase(host.substr(host.size() - domain.size()), domain) && !IsIPv4Address(host);
}

bool CookiePathMatches(std::string_view request_path, std::string_view cookie_path) {
  if (!request_path.starts_with(cookie_path)) return false;
  return request_path.size() == cookie_path.size() || cookie_path.ends_with('/') ||
         request_path[cookie_path.size()] == '/';
}

std::unique_ptr<TNetCookieRFC2109>* TNetCookieList::Find(std::string_view name, std::string_view path) {
  for (auto& cookie : cookies_)
    if (cookie->CookieName == name && cookie->Path == path) return &cookie;
  return nullptr;
}

void TNetCookies::AddCookie(std::unique_ptr<TNetCookieRFC2109> cookie) {
  if (cookie->CookieText.size() > kMaxCookieText) return;
  const bool expired = IsExpired(*cookie, LocalNow());
  std::unique_lock guard(lock_);
  Domain* domain = nullptr;
  for (Domain& known : domains_) {
    if (platform::SameTextIgnoringAsciiCase(known.Name, cookie->Domain)) {
      domain = &known;
      break;
    }
  }
  if (domain != nullptr) {
    if (auto* existing = domain->Cookies.Find(cookie->CookieName, cookie->Path)) {
      // A server ends a cookie by sending it again already expired.
      if (expired) {
        domain->Cookies.Remove(existing);
        --count_;
        return;
      }
      cookie->Created = (*existing)->Created;
      *existing = std::move(cookie);
      return;
    }
    if (expired) return;
    // Only the domain's own server can fill it, and its newest cookies are
    // the ones it is still using.
    if (domain->Cookies.Cookies().size() >= static_cast<std::size_t>(kMaxCookiesPerDomain)) {
      domain->Cookies.RemoveOldest();
      --count_;
    }
  }
  if (expired) return;
  // Pushing out other domains' cookies would let one server end every
  // other server's sessions.
  if (count_ >= kMaxCookies) return;
  if (domain == nullptr) domain = &domains_.emplace_back(Domain{cookie->Domain, {}});
  cookie->Created = next_created_++;
  domain->Cookies.Add(std::move(cookie));
  ++count_;
}

void TNetCookies::RemoveExpired() {
  const auto now = LocalNow();
  std::unique_lock guard(lock_);
  for (Domain& domain : domains_) {
    domain.Cookies.RemoveIf([this, &now](const TNetCookieRFC2109& cookie) {
      const bool expired = IsExpired(cookie, now);
      if (expired) --count_;
      return expired;
    });
  }
  // Empty domains would pile up as servers come and go.
  std::erase_if(domains_, [](const Domain& domain) { return domain.Cookies.Cookies().empty(); });
}

std::vector<TNetCookieToSend> TNetCookies::CookiesFor(std::string_view host, std::string_view path,
                                                      bool secure) const {
  std::vector<TNetCookieToSend> chosen;
  std::shared_lock guard(lock_);
  for (const Domain& domain : domains_) {
    if (!HostInCookieDomain(host, domain.Name)) continue;
    for (const auto& cookie : domain.Cookies.Cookies()) {
      if (cookie->HostOnly && !platform::SameTextIgnoringAsciiCase(host, cookie->Domain)) continue;
      if (!CookiePathMatches(path, cookie->Path)) continue;
      if (cookie->Secure && !secure) continue;
      chosen.push_back({cookie->CookieName, cookie->Value, cookie->Path, cookie->Created});
    }
  }
  return chosen;
}

int TNetCookies::CookieCount() const {
  std::shared_lock guard(lock_);
  return count_;
}
