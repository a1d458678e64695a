// Reminders of planned hours: a desktop notification at the start of each
// hour that holds a planned action, while the program runs, and its click
// bringing the window up on that hour. "Remind Me of Planned Hours" in the
// system menu turns them off and on; the choice is kept in settings.ini
// beside the data files.
#include <QAction>
#include <QDate>

#include "model/UserFiles.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "platform/ProfileEdit.h"
#include "platform/ProfileFile.h"
#include "reminders/PlannedReminder.h"
#include "reminders/qt/DesktopNotifications.h"
#include "reminders/qt/ReminderClock.h"
#include "skin/qt/QtText.h"
#include "ui/FMain.h"
#include "ui/Handler.h"

namespace {

constexpr std::string_view kSection = "Reminders";
constexpr std::string_view kKey = "Enabled";

std::string SettingsPath() { return platform::AppFolder() + std::string(userfiles::kSettingsFile); }

// The installed icon where there is one beside the program; else its name in
// the icon theme, which the installer fills.
QString NotificationIcon() {
  const std::string beside = platform::AppFolder() + "icons/hicolor/256x256/apps/tarvik.png";
  return platform::FileExists(beside) ? ToQ(beside) : QStringLiteral("tarvik");
}

}  // namespace

void TfrmMain::CreateReminders() {
  Notifications1 = new reminders::qt::TDesktopNotifications(this);
  ReminderClock1 = new reminders::qt::TReminderClock(
      [this](const reminders::TPlannerSlot& slot) -> std::optional<std::string> {
        return Hours ? reminders::PlannedAction(*Hours, slot) : std::nullopt;
      },
      this);
  connect(ReminderClock1, &reminders::qt::TReminderClock::Due, this, &TfrmMain::RemindOf);
  actRemind = new QAction(QStringLiteral("Remind Me of Planned Hours"), this);
  actRemind->setObjectName(QStringLiteral("actRemind"));
  actRemind->setCheckable(true);
  actRemind->setChecked(platform::ProfileFile::Load(SettingsPath()).ReadString(kSection, kKey, "1") != "0");
  connect(actRemind, &QAction::toggled, this, Handler(this, &TfrmMain::actRemindToggle));
  addAction(actRemind);
  ReminderClock1->SetEnabled(actRemind->isChecked());
}

void TfrmMain::actRemindToggle(bool checked) {
  ReminderClock1->SetEnabled(checked);
  platform::WriteProfileValue(SettingsPath(), kSection, kKey, checked ? "1" : "0");
}

void TfrmMain::RemindOf(const reminders::TPlannerSlot& slot, const std::string& action) {
  const QDate day(slot.day.year, slot.day.month, slot.day.day);
  const int row = slot.row - 1;
  Notifications1->Notify(ToQ(HourCaption(slot.row)), ToQ(action), NotificationIcon(), [this, day, row] {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    ShowPlannedHour(day, row);
  });
}
