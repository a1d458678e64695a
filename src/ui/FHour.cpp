/*
 * Builds the Edit action dialog on TEntryDialog: Day and Hour captions above, the action in the
 * name field, and Ok and Cancel below. An event filter on the name field answers Enter itself by
 * running the Ok check.
 */
#include "ui/FHour.h"

#include <QKeyEvent>

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/OwnedBy.h"
#include "controls/StdLabel.h"

TfrmHour::TfrmHour(const TskMessageBox& messages, QWidget* parent)
    : TEntryDialog(QStringLiteral("Edit action"), QSize(330, 114), "A valid action is required!", messages,
                   parent) {
  setObjectName(QStringLiteral("frmHour"));
  skStdLabel2 = OwnedBy<TskStdLabel>(this, QStringLiteral("Day:"));
  skStdLabel2->setObjectName(QStringLiteral("skStdLabel2"));
  skStdLabel3 = OwnedBy<TskStdLabel>(this, QStringLiteral("Hour:"));
  skStdLabel3->setObjectName(QStringLiteral("skStdLabel3"));
  skStdLabel1 = OwnedBy<TskStdLabel>(this, QStringLiteral("Action:"));
  Layout()->AddPlaced(skStdLabel2, QRect(48, 14, 0, 0), {}, TAutoSize::KeepLeft);
  Layout()->AddPlaced(skStdLabel3, QRect(168, 14, 0, 0), {}, TAutoSize::KeepLeft);
  Layout()->AddPlaced(skStdLabel1, QRect(8, 42, 0, 0), {}, TAutoSize::KeepLeft);
  Layout()->AddPlaced(edtName, QRect(48, 42, 257, 18));
  PlaceButtons(QRect(90, 70, 93, 20), QRect(187, 70, 93, 20));
  SetFieldOrder({edtName});
  skStdLabel1->setBuddy(edtName);
  // The filter sees the field's keys before the field does, so Enter is answered here while the
  // field holds the focus.
  edtName->installEventFilter(this);
}

// Only Enter and Return run the Ok check; other keys are ignored here.
void TfrmHour::edtNameKeyDown(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) skButton1Click();
}

// Enter in the field runs the Ok check once and is swallowed. Every other key, and every event of
// another object, goes on to the base filter.
bool TfrmHour::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtName && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    edtNameKeyDown(key);
    // Enter has been answered here; the dialog must not see it again.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return TEntryDialog::eventFilter(watched, event);
}
