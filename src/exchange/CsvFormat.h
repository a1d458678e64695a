#pragma once
#include <array>
#include <string_view>

namespace exchange::csv {

// Our header row, one column each, in this order.
inline constexpr std::array<std::string_view, 9> kColumns = {
    "Category", "Project", "Project Start", "Project End", "Task", "Notes", "Task Start", "Task End", "Done"};
enum Column { kCategory, kProject, kProjectStart, kProjectEnd, kTask, kNotes, kTaskStart, kTaskEnd, kDone };

inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";

}  // namespace exchange::csv
