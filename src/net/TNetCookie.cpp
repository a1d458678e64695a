#include "net/TNetCookie.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "net/InternetDate.h"
#include "net/NetText.h"
#include "platform/Conversion.h"
#include "platform/Text.h"

namespace {

using namespace std::chrono;

std::vector<TNetCookieAttributes::Item> SplitItems(std::string_view text) {
  std::vector<TNetCookieAttributes::Item> items;
  while (!text.empty()) {
    std::string_view item = platform::TrimmedOfControls(net_text::Fetch(text, ";"));
    const bool has_value = item.find('=') != std::string_view::npos;
    const std::string_view name = platform::TrimmedOfControls(net_text::Fetch(item, "="));
    if (name.empty()) continue;
    items.push_back({platform::UpperAscii(name), std::string(platform::TrimmedOfControls(item)), has_value});
  }
  return items;
}

// Control characters other than tab can only come from a broken or hostile
// server, and could end the Cookie line early when sent back.
bool HoldsControlCharacters(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return true;
  }
  return false;
}

// Max-Age is a whole number, perhaps negative, and nothing else; any other
// text leaves the attribute out.
std::optional<std::int64_t> ReadMaxAge(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Beyond 64 bits a number can only mean "never" or "already".
  return platform::ReadInteger64(text).value_or(text.starts_with('-') ? -1 : INT64_MAX);
}

std::string_view WithoutQuotes(std::string_view text) {
  if (!text.empty() && text.front() == '"') text.remove_prefix(1);
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

void AddItem(std::string& text, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  text += "; ";
  text += name;
  text += '=';
  text += value;
}

// Now plus `max_age` seconds, held to the last moment an Internet date
// text can carry so that a huge Max-Age means "never" rather than overflow.
TNetLocalTime ExpiryAfter(std::int64_t max_age) {
  const auto now = floor<seconds>(LocalNow());
  const TNetLocalTime latest = local_days(year(9999) / December / 31) + 23h + 59min + 59s;
  if (max_age >= (latest - now).count()) return latest;
  return now + seconds(max_age);
}

}  // namespace

std::string TNetCookieAttributes::Value(std::string_view name) const {
  for (auto item = items_.rbegin(); item != items_.rend(); ++item)
    if (item->HasValue && platform::SameTextIgnoringAsciiCase(item->Name, name)) return item->Value;
  return {};
}

bool TNetCookieAttributes::Has(std::string_view name) const {
  return std::any_of(items_.begin(), items_.end(),
                     [name](const Item& item) { return platform::SameTextIgnoringAsciiCase(item.Name, name); });
}

bool TNetCookieAttributes::HasFlag(std::string_view name) const {
  return std::any_of(items_.begin(), items_.end(), [name](const Item& item) {
    return !item.HasValue && platform::SameTextIgnoringAsciiCase(item.Name, name);
  });
}

void TNetNetscapeCookie::SetCookie(std::string_view text) {
  // An empty text is read all the same: a cookie that never read one is no
  // cookie at all.
  if (text == CookieText && !text.empty()) return;
  CookieText = std::string(text);
  // The first item is the cookie itself, kept as sent, letter case included.
  std::string_view first = platform::TrimmedOfControls(net_text::Fetch(text, ";"));
  Ignored = first.find('=') == std::string_view::npos || HoldsControlCharacters(CookieText);
  CookieName = std::string(platform::TrimmedOfControls(net_text::Fetch(first, "=")));
  Value = std::string(platform::TrimmedOfControls(first));
  if (CookieName.empty()) Ignored = true;
  ReadAttributes(TNetCookieAttributes(SplitItems(text)));
}

void TNetNetscapeCookie::ReadAttributes(const TNetCookieAttributes& attributes) {
  // A path that is not absolute cannot be matched against a request's;
  // the cookie then belongs to the folder of the request that set it.
  Path = std::string(WithoutQuotes(attributes.Value("PATH")));
  if (!Path.starts_with('/')) Path.clear();
  // An expiry nobody can read is left out rather than taken as long past:
  // the cookie then lives for the session, as the server would expect of a
  // client that does not understand the date.
  Expires = attributes.Value("EXPIRES");
  if (!ReadInternetDate(Expires)) Expires.clear();
  // ".example.org" and "example.org" name the same domain.
  const std::string domain = attributes.Value("DOMAIN");
  Domain = platform::LowerAscii(std::string_view(domain).substr(domain.starts_with('.') ? 1 : 0));
  Secure = attributes.Has("SECURE");
}

std::string TNetNetscapeCookie::ServerCookie() const {
  std::string text = CookieName + "=" + Value;
  AddItem(text, "path", Path);
  // Written for every kind, not only plain cookies: a cookie that takes
  // over a newer one by reading this text must keep its expiry, or a
  // server could never make it expire.
  AddItem(text, "expires", Expires);
  AddItem(text, "domain", Domain);
  if (Secure) text += "; secure";
  return text;
}

void TNetCookieRFC2109::ReadAttributes(const TNetCookieAttributes& attributes) {
  TNetNetscapeCookie::ReadAttributes(attributes);
  const std::optional<std::int64_t> max_age = ReadMaxAge(attributes.Value("MAX-AGE"));
  MaxAge = max_age ? std::max<std::int64_t>(*max_age, 0) : -1;
  Version = attributes.Value("VERSION");
  Comment = attributes.Value("COMMENT");
  if (Expires.empty()) CookieKind = ckPlain;
  // Max-Age outranks Expires wherever each stands in the value.
  if (MaxAge >= 0) Expires = InternetDateText(ExpiryAfter(MaxAge));
}

std::string TNetCookieRFC2109::ServerCookie() const {
  std::string text = TNetNetscapeCookie::ServerCookie();
  if (MaxAge >= 0 && Expires.empty()) AddItem(text, "max-age", std::to_string(MaxAge));
  AddItem(text, "comment", Comment);
  AddItem(text, "version", Version);
  return text;
}

void TNetCookieRFC2965::ReadAttributes(const TNetCookieAttributes& attributes) {
  TNetCookieRFC2109::ReadAttributes(attributes);
  CommentURL = attributes.Value("CommentURL");
  Discard = attributes.HasFlag("DISCARD");
  PortList.clear();
  const std::string ports = attributes.Value("PORT");
  const bool quoted = ports.size() >= 2 && ports.front() == '"' && ports.back() == '"';
  if (ports.empty() || ports == "\"\"") {
    PortList.push_back(80);
  } else if (quoted) {
    std::string_view list = std::string_view(ports).substr(1, ports.size() - 2);
    while (!list.empty()) PortList.push_back(platform::IntegerFromText(net_text::Fetch(list, ",")));
  }
}
