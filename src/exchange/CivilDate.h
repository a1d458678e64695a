#pragma once
#include <string>

#include "platform/CivilDate.h"

namespace exchange {

using platform::CivilFromDays;
using platform::DaysFromCivil;
using platform::DaysInMonth;
using platform::ParseStoredDate;
using platform::TCivilDate;

// "20080705", the form of iCalendar's DATE values.
std::string BasicDate(const TCivilDate& date);

}  // namespace exchange
