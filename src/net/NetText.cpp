/*
 * Splits protocol text one separator at a time: Fetch on "a, b" with ", " returns "a" and leaves
 * "b".
 */
#include "net/NetText.h"

namespace net_text {

std::string_view Fetch(std::string_view& text, std::string_view separator) {
  const auto at = text.find(separator);
  if (at == std::string_view::npos) {
    const std::string_view all = text;
    text = {};
    return all;
  }
  const std::string_view head = text.substr(0, at);
  text.remove_prefix(at + separator.size());
  return head;
}

}  // namespace net_text
