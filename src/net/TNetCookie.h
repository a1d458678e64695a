#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The attributes of a Set-Cookie value after its first item, in the order
// sent: names upper-cased, names and values trimmed.
class TNetCookieAttributes {
 public:
  struct Item {
    std::string Name;
    std::string Value;
    bool HasValue;  // the item held "="
  };

  explicit TNetCookieAttributes(std::vector<Item> items) : items_(std::move(items)) {}
  // The value of the last item of that name, as servers repeat an attribute
  // to correct it; empty when absent.
  std::string Value(std::string_view name) const;
  // Whether an item of that name is present, with a value or without.
  bool Has(std::string_view name) const;
  // Whether a bare item (one without "=") of that name is present.
  bool HasFlag(std::string_view name) const;

 private:
  std::vector<Item> items_;
};

// A cookie as the original Netscape proposal describes it.
class TNetNetscapeCookie {
 public:
  enum TCookieKind { ckPlain = 0, ckVersion1 = 1, ckVersion2 = 2 };

  TNetNetscapeCookie() : TNetNetscapeCookie(ckPlain) {}
  virtual ~TNetNetscapeCookie() = default;

  // Reads a Set-Cookie value; the same text twice in a row is read once.
  // A value without a name, without "=" in its first item or holding
  // control characters sets Ignored: no store may keep it.
  void SetCookie(std::string_view text);
  // The cookie written back as a Set-Cookie value, attributes included.
  virtual std::string ServerCookie() const;

  std::string CookieText;
  std::string CookieName;
  std::string Value;
  // Empty when the value gave none that starts with "/": the store puts
  // the request's default path there.
  std::string Path;
  // Without a leading dot; the server's host for a host-only cookie.
  std::string Domain;
  std::string Expires;  // Internet date text, or empty
  bool Secure = false;
  bool Ignored = false;
  // Set by the store: sent to the host of that very name only.
  bool HostOnly = false;
  // Set by the store: the order cookies were first stored in, kept when a
  // cookie is replaced, so that older cookies are sent first.
  std::uint64_t Created = 0;
  int CookieKind;

 protected:
  explicit TNetNetscapeCookie(int kind) : CookieKind(kind) {}
  virtual void ReadAttributes(const TNetCookieAttributes& attributes);
};

// A version 1 cookie: adds Max-Age, Version and Comment.
class TNetCookieRFC2109 : public TNetNetscapeCookie {
 public:
  TNetCookieRFC2109() : TNetNetscapeCookie(ckVersion1) {}
  std::string ServerCookie() const override;

  std::int64_t MaxAge = -1;  // seconds; -1 for none, 0 for "expire now"
  std::string Version;
  std::string Comment;

 protected:
  explicit TNetCookieRFC2109(int kind) : TNetNetscapeCookie(kind) {}
  void ReadAttributes(const TNetCookieAttributes& attributes) override;
};

// A version 2 cookie (Set-Cookie2): adds CommentURL, Discard and the ports.
// These are kept but play no part in sending.
class TNetCookieRFC2965 : public TNetCookieRFC2109 {
 public:
  TNetCookieRFC2965() : TNetCookieRFC2109(ckVersion2) {}

  std::string CommentURL;
  bool Discard = false;
  std::vector<int> PortList;

 protected:
  // Throws platform::ConversionError for a quoted port that is no number.
  void ReadAttributes(const TNetCookieAttributes& attributes) override;
};
