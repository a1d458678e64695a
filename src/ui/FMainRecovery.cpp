// The changes a program left behind when it ended without saving them (a
// crash, a kill, a power cut): offered back once the window is shown.
#include <QDateTime>
#include <QLocale>

#include "controls/MessageBox.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "skin/qt/QtText.h"
#include "ui/FMain.h"
#include "workspace/ReplaceEverything.h"
#include "workspace/recovery/RecoveryCopy.h"
#include "workspace/recovery/RecoveryFolder.h"
#include "workspace/recovery/RecoveryWriter.h"

namespace {

std::string DayAndTime(std::int64_t nanoseconds_since_1970) {
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(nanoseconds_since_1970 / 1'000'000);
  return QLocale().toString(when, QLocale::ShortFormat).toStdString();
}

}  // namespace

void TfrmMain::OfferLeftChanges() {
  namespace recovery = workspace::recovery;
  const std::string& folder = platform::AppFolder();
  std::vector<recovery::TLeftCopy> copies = recovery::FindLeftCopies(folder);
  // A copy older than a data file was saved over since: nothing to offer.
  std::erase_if(copies, [&folder](recovery::TLeftCopy& copy) {
    if (recovery::NewerThanDataFiles(copy, folder)) return false;
    recovery::RemoveLeftCopy(copy);
    return true;
  });
  if (copies.empty()) return;
  // The newest is offered; any other stays for a later start.
  recovery::TLeftCopy& newest = copies.front();
  std::optional<recovery::TRecoveredModel> model = recovery::ReadCopy(platform::ReadWholeFile(newest.path));
  if (!model) return;
  enum { kRestore, kDiscard };
  const int answer = msgMain->Choose("Project Tarvik was closed without saving your changes of " +
                                         DayAndTime(newest.modified_nanoseconds) + ". Do you want to restore them?",
                                     "", {"Restore", "Discard"}, kRestore, -1);
  if (answer == kRestore) {
    // As unsaved changes over the files: the user decides whether to save.
    if (Workspace->Do(std::make_unique<workspace::TReplaceEverything>(std::move(model->projects),
                                                                      std::move(model->hours))) ==
        workspace::TOutcome::Changed) {
      ShowChanged({.place = workspace::TChanged::TPlace::Everything});
      // The old copy goes only once this program's own copy holds the
      // changes, so that a crash now still finds them.
      recovery_writer_->WaitUntilCurrent();
    }
  }
  if (answer == kRestore || answer == kDiscard) recovery::RemoveLeftCopy(newest);
}
