/*
 * Turns the default browser's command line into an argument vector and starts it, or hands an
 * address to xdg-open. BrowserArguments either cuts the command down to its program and the
 * address, or, in wrapper mode, keeps every word and expands the placeholders in place.
 */
#include "shell/OpenUrl.h"

#include "platform/DefaultBrowser.h"
#include "platform/ProcessStart.h"

namespace {

bool IsEnvironmentAssignment(const std::string& word) {
  const size_t equals = word.find('=');
  // A word needs an "=" after its first character and no leading dash: "A=1" counts, while "=x"
  // and "-a=b" end the run of assignments.
  return equals != std::string::npos && equals > 0 && word.front() != '-';
}

bool IsSwitch(const std::string& word) { return word.size() > 1 && word.front() == '-'; }

// A desktop-entry field code: "%" and one letter.
bool IsFieldCode(const std::string& word) { return word.size() == 2 && word[0] == '%' && word[1] != '%'; }

bool IsAddressCode(const std::string& word) { return word == "%u" || word == "%U" || word == "%s"; }

// The word with field codes inside it expanded: the address codes become
// the address, "%%" a percent sign, any other code nothing.
std::string ExpandFieldCodes(const std::string& word, const std::string& url) {
  std::string expanded;
  for (size_t i = 0; i < word.size(); ++i) {
    // A "%" that is the last character is copied as it stands. With url U, "--url=%u" gives
    // "--url=U", and "a%%b" gives "a%b".
    if (word[i] != '%' || i + 1 == word.size()) {
      expanded += word[i];
      continue;
    }
    const char code = word[++i];
    if (code == '%')
      expanded += '%';
    else if (code == 'u' || code == 'U' || code == 's')
      expanded += url;
  }
  return expanded;
}

}  // namespace

std::vector<std::string> BrowserArguments(std::string_view command_line, const std::string& url) {
  std::vector<std::string> words = platform::SplitCommandLine(command_line);
  size_t program = 0;
  // For "env A=1 B=2 firefox %u", program ends at index 3, so "firefox" is the program.
  if (program < words.size() && words[program] == "env") {
    ++program;
    while (program < words.size() && IsEnvironmentAssignment(words[program])) ++program;
  }
  // A command with nothing but "env" and assignments has no program and gives an empty vector.
  if (program >= words.size()) return {};

  bool wrapper = false;
  for (size_t i = program + 1; i < words.size(); ++i)
    if (!IsSwitch(words[i]) && !IsFieldCode(words[i])) wrapper = true;
  // "firefox --new-window %u" has only a switch and a placeholder after the program, so it gives
  // {"firefox", url}.
  if (!wrapper) return {words[program], url};

  std::vector<std::string> arguments;
  bool address_placed = false;
  for (const std::string& word : words) {
    // A lone field code such as "%i" is dropped. A word that contains "%" anywhere is expanded,
    // and it is noted whether the word held an address code.
    if (IsFieldCode(word) && !IsAddressCode(word)) continue;
    if (word.find('%') != std::string::npos) {
      address_placed = address_placed || word.find("%u") != std::string::npos ||
                       word.find("%U") != std::string::npos || word.find("%s") != std::string::npos;
      arguments.push_back(ExpandFieldCodes(word, url));
    } else {
      arguments.push_back(word);
    }
  }
  if (!address_placed) arguments.push_back(url);
  return arguments;
}

bool OpenUrl(const std::string& Url) {
  const auto command = platform::DefaultBrowserCommand();
  // When no command is known, or the command is empty, nothing is started.
  if (!command || command->empty()) return false;
  platform::StartProcess(BrowserArguments(*command, Url));
  return true;
}

void OpenWithDefaultHandler(const std::string& address) {
  // A blank link label has nothing to open; xdg-open would only print its
  // usage.
  if (address.empty()) return;
  platform::StartProcess({"xdg-open", address});
}
