#include "exchange/ICalendarNames.h"

#include <array>
#include <iterator>
#include <utility>

#include "exchange/ICalendarFormat.h"

namespace exchange::ical {
namespace {

constexpr std::pair<std::string_view, TName> kNames[] = {
    {"BEGIN", TName::kBegin},
    {"END", TName::kEnd},
    {"UID", TName::kUid},
    {"RELATED-TO", TName::kRelatedTo},
    {"SUMMARY", TName::kSummary},
    {"DESCRIPTION", TName::kDescription},
    {"CATEGORIES", TName::kCategories},
    {"DTSTART", TName::kDtStart},
    {"DUE", TName::kDue},
    {"DTEND", TName::kDtEnd},
    {"DURATION", TName::kDuration},
    {"RRULE", TName::kRRule},
    {"RDATE", TName::kRDate},
    {"STATUS", TName::kStatus},
    {"COMPLETED", TName::kCompleted},
    {"TZID", TName::kTzId},
    {"TZOFFSETFROM", TName::kTzOffsetFrom},
    {"TZOFFSETTO", TName::kTzOffsetTo},
    {ical::kSummary, TName::kOurSummary},
    {ical::kDescription, TName::kOurDescription},
    {ical::kCategory, TName::kOurCategory},
    {ical::kCategoryCount, TName::kOurCategoryCount},
    {ical::kStart, TName::kOurStart},
    {ical::kEnd, TName::kOurEnd},
    {ical::kDay, TName::kOurDay},
    {ical::kHour, TName::kOurHour},
    {ical::kOrder, TName::kOurOrder},
    {ical::kUndatedDay, TName::kUndatedDay},
    {ical::kUndatedHour, TName::kUndatedHour},
    {ical::kUndatedAction, TName::kUndatedAction},
    {ical::kUndatedOrder, TName::kUndatedOrder},
};

// Each known name has a slot of its own, picked by its length and two of
// its letters, so that a line's name is compared with one known name at
// most: comparing it with every name of its length cost more than all the
// rest of reading the line's name.
constexpr size_t SlotOf(std::string_view name) {
  const auto letter = [&](size_t at) { return static_cast<unsigned char>(name[at]); };
  return (name.size() * 3 + letter(name.size() / 2) * 6 + letter(name.size() - 1)) % 128;
}

constexpr auto kNameOfSlot = [] {
  std::array<int8_t, 128> names{};
  names.fill(-1);
  for (size_t i = 0; i < std::size(kNames); ++i) {
    int8_t& name = names[SlotOf(kNames[i].first)];
    if (name >= 0) throw "two names share a slot: SlotOf must tell them apart";
    name = static_cast<int8_t>(i);
  }
  return names;
}();

}  // namespace

TName NameOf(std::string_view name) {
  if (name.empty()) return TName::kOther;  // SlotOf reads its last letter
  const int8_t i = kNameOfSlot[SlotOf(name)];
  return i >= 0 && kNames[i].first == name ? kNames[i].second : TName::kOther;
}

TComponent ComponentOf(std::string_view name) {
  if (name == "VCALENDAR") return TComponent::kCalendar;
  if (name == "VTODO") return TComponent::kTodo;
  if (name == "VEVENT") return TComponent::kEvent;
  if (name == "VTIMEZONE") return TComponent::kZone;
  return TComponent::kOther;
}

}  // namespace exchange::ical
