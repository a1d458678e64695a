#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/TNetCookie.h"

// One domain's cookies in the order they arrived. Owns its cookies.
class TNetCookieList {
 public:
  // The cookie that a new one of that name and path replaces, or none.
  // Names are compared exactly: "SID" and "sid" are two cookies.
  std::unique_ptr<TNetCookieRFC2109>* Find(std::string_view name, std::string_view path);
  void Add(std::unique_ptr<TNetCookieRFC2109> cookie) { cookies_.push_back(std::move(cookie)); }
  void Remove(const std::unique_ptr<TNetCookieRFC2109>* cookie) {
    cookies_.erase(cookies_.begin() + (cookie - cookies_.data()));
  }
  void RemoveOldest() { cookies_.erase(cookies_.begin()); }
  const std::vector<std::unique_ptr<TNetCookieRFC2109>>& Cookies() const { return cookies_; }
  // Removes, from the last to the first, every cookie `expired` says is.
  template <typename Predicate>
  void RemoveIf(Predicate expired) {
    for (auto i = cookies_.size(); i-- > 0;)
      if (expired(*cookies_[i])) cookies_.erase(cookies_.begin() + static_cast<std::ptrdiff_t>(i));
  }

 private:
  std::vector<std::unique_ptr<TNetCookieRFC2109>> cookies_;
};

// A cookie chosen for a request.
struct TNetCookieToSend {
  std::string Name;
  std::string Value;
  std::string Path;
  std::uint64_t Created;
};

// Whether `host` lies in `domain`: the same name, or a name that ends in
// "." + `domain`. An IP address lies in no domain but itself.
bool HostInCookieDomain(std::string_view host, std::string_view domain);

// Whether a cookie of `cookie_path` goes with a request for `request_path`:
// "/x" covers "/x", "/x/" and "/x/..." but not "/xy".
bool CookiePathMatches(std::string_view request_path, std::string_view cookie_path);

// Every cookie the program has accepted, by domain in the order the domains
// first appeared. Reading for a request may happen beside other readers;
// storing and clean-up exclude everyone else.
//
// A hostile server may send any number of cookies of any size; these bounds,
// the least a client is expected to hold, keep the store's memory and the
// cost of each lookup in it bounded.
class TNetCookies {
 public:
  static constexpr int kMaxCookiesPerDomain = 50;
  static constexpr int kMaxCookies = 3000;
  static constexpr std::size_t kMaxCookieText = 4096;

  // Stores under the cookie's domain. A cookie of the same name, domain and
  // path is replaced, keeping its age; an already expired cookie only
  // removes that one. A cookie whose text is longer than kMaxCookieText is
  // dropped; a new cookie in a full domain pushes out that domain's oldest
  // cookie, and one that would go beyond kMaxCookies in all is dropped.
  void AddCookie(std::unique_ptr<TNetCookieRFC2109> cookie);

  // Removes cookies whose expiry has passed or cannot be read, and domains
  // left without cookies.
  void RemoveExpired();

  // Cookies for a request to `host` for `path` (the whole path, document
  // included), in no particular order.
  std::vector<TNetCookieToSend> CookiesFor(std::string_view host, std::string_view path,
                                           bool secure) const;

  int CookieCount() const;

 private:
  struct Domain {
    std::string Name;
    TNetCookieList Cookies;
  };

  mutable std::shared_mutex lock_;
  std::vector<Domain> domains_;
  int count_ = 0;
  std::uint64_t next_created_ = 0;
};
