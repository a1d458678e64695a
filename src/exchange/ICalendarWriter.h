#pragma once
#include "exchange/ExchangeSettings.h"
#include "model/DataFileFormats.h"
#include "model/UProjects.h"

namespace exchange {

// Writes the model as one iCalendar (RFC 5545) calendar to `sink`, a piece
// at a time: a VTODO per project and per task (the task's parent being its
// project), a VEVENT per planner entry in the settings' zone, and in X-TARVIK-
// properties all that iCalendar cannot say, so that reading the file back
// gives the very same model.
void WriteICalendar(const TProjects& projects, const THours& hours, const TExchangeSettings& settings,
                    const datafiles::TextSink& sink);

// The slot a planner hour caption stands for as an hour of the day: 1:00 AM
// is 1, 12:00 M is 12, 11:00 PM is 23, and 12:00 PM, the last slot, is 24 (0:00 of
// the following day). None for a caption the planner does not write.
std::optional<int> SlotHourOfCaption(std::string_view caption);

}  // namespace exchange
