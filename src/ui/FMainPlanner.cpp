// The day planner: the hour slots of the calendar's day and their actions.
#include <QDate>
#include <QTimer>
#include <memory>

#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/MonthCalendar.h"
#include "controls/StdLabel.h"
#include "platform/ShortDate.h"
#include "skin/qt/QtText.h"
#include "ui/FHour.h"
#include "ui/FMain.h"
#include "workspace/PlannerEdits.h"

std::string TfrmMain::DayText() const {
  const QDate date = skMonthCalendar1->Date();
  return platform::FormatShortDate(date.year(), date.month(), date.day());
}

void TfrmMain::RefreshDayPlanner() {
  const std::string day = DayText();
  for (int row = 0; row < lvwToDo->RowCount(); ++row) {
    const int entry = Hours->IndexOf(PlannerKey(day, lvwToDo->Row(row).caption.toStdString()));
    lvwToDo->SetSubItem(row, 0, entry >= 0 ? ToQ(Hours->Objects(entry)->Action) : QString());
  }
  skMonthCalendar1->update();  // its marks of planned days
}

void TfrmMain::skMonthCalendar1NumberClick() { RefreshDayPlanner(); }

// Entering and leaving both switch the refresh on, for the rest of the run:
// it is what brings the list up to date after the month and year buttons,
// which change the date without a number click.
void TfrmMain::skMonthCalendar1MouseEnter() {
  if (!Timer1->isActive()) Timer1->start();
}

void TfrmMain::skMonthCalendar1MouseLeave() {
  if (!Timer1->isActive()) Timer1->start();
}

void TfrmMain::Timer1Timer() { RefreshDayPlanner(); }

void TfrmMain::btnEditHourClick() {
  const int row = lvwToDo->SelectedRow();
  if (row < 0) {
    msgMain->Inform("Please select a hour to edit!");
    return;
  }
  const std::string day = DayText();
  const std::string hour = lvwToDo->Row(row).caption.toStdString();
  {
    const auto dialog = std::make_unique<TfrmHour>(*msgMain, this);
    dialog->skStdLabel2->setText(ToQ("Day: " + day));
    dialog->skStdLabel3->setText(ToQ("Hour: " + hour));
    dialog->edtName->setText(lvwToDo->Row(row).sub_items.value(0));
    if (dialog->exec() == QDialog::Accepted)
      Workspace->Do(std::make_unique<workspace::TSetPlannerAction>(day, hour, dialog->edtName->text().toStdString()));
  }
  RefreshDayPlanner();
}

void TfrmMain::lvwToDoDblClick() { btnEditHourClick(); }

void TfrmMain::skButton3Click() {
  const int row = lvwToDo->SelectedRow();
  if (row < 0) {
    msgMain->Inform("Please select an action to delete!");
    return;
  }
  if (Workspace->Do(std::make_unique<workspace::TClearPlannerAction>(
          DayText(), lvwToDo->Row(row).caption.toStdString())) == workspace::TOutcome::Changed)
    RefreshDayPlanner();
}
