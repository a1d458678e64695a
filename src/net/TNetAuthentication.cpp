/*
 * Keeps a server's authentication challenges and builds Basic credentials. Next reads the
 * parameters of the Basic challenge, takes the realm from them and says whether the program must
 * supply a username. Authentication builds the header value from Username and Password.
 * AuthorizationValue creates a Basic attachment on first use when basic authentication is on.
 */
#include "net/TNetAuthentication.h"

#include "net/Base64.h"
#include "net/NetText.h"
#include "platform/Text.h"

std::string TNetAuthentication::ChallengeFor(std::string_view scheme) const {
  for (const std::string& challenge : challenges_) {
    std::string_view rest = challenge;
    // The first word is compared without regard to case, so "basic realm=..." matches "Basic". The
    // first match wins, and no match gives an empty text.
    if (platform::SameTextIgnoringAsciiCase(net_text::Fetch(rest, " "), scheme)) return challenge;
  }
  return {};
}

std::string TNetBasicAuthentication::Authentication() const {
  return "Basic " + Base64Encode(Username + ":" + Password);
}

TNetAuthentication::TNextStep TNetBasicAuthentication::Next() {
  const std::string challenge = ChallengeFor("Basic");
  std::string_view challenge_text = challenge;
  net_text::Fetch(challenge_text, " ");
  while (!challenge_text.empty()) Params.Add(std::string(net_text::Fetch(challenge_text, ", ")));

  // The realm arrives quoted; the quotes are not part of it.
  std::string realm;
  for (const std::string& line : Params.Lines()) {
    std::string_view item = line;
    if (platform::SameTextIgnoringAsciiCase(net_text::Fetch(item, "="), "realm")) {
      realm = std::string(item);
      break;
    }
  }
  // The first and last characters are dropped: "\"intranet\"" gives intranet. A value shorter than
  // two characters gives an empty realm.
  Realm = realm.size() >= 2 ? realm.substr(1, realm.size() - 2) : "";
  return Username.empty() ? TNextStep::AskTheProgram : TNextStep::DoRequest;
}

std::unique_ptr<TNetAuthentication> CreateAuthentication(std::string_view name) {
  if (platform::SameTextIgnoringAsciiCase(name, "Basic")) return std::make_unique<TNetBasicAuthentication>();
  return nullptr;
}

std::string AuthorizationValue(std::unique_ptr<TNetAuthentication>& attached,
                               bool basic_authentication, const std::string& username,
                               const std::string& password) {
  if (!attached) {
    if (!basic_authentication) return {};
    attached = std::make_unique<TNetBasicAuthentication>();
    attached->Username = username;
    attached->Password = password;
  }
  // Once an attachment exists it is reused, and the username and password passed here are not
  // applied to it.
  return attached->Authentication();
}
