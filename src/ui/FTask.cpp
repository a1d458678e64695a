/*
 * Builds the task dialog on the shared entry dialog: a description, multi-line notes, start and
 * end dates and a done box, each set at fixed coordinates. The base dialog takes the title, the
 * size and the message shown for an invalid description. The notes field sits in a borderless
 * panel whose own layout docks it to fill the panel.
 */
#include "ui/FTask.h"

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/OwnedBy.h"
#include "controls/Panel.h"
#include "controls/StdLabel.h"

TfrmTask::TfrmTask(const TskMessageBox& messages, QWidget* parent)
    : TEntryDialog(QStringLiteral("Task details"), QSize(451, 261), "A valid task description is required!",
                   messages, parent) {
  setObjectName(QStringLiteral("frmTask"));
  skStdLabel1 = OwnedBy<TskStdLabel>(this, QStringLiteral("Description:"));
  skStdLabel2 = OwnedBy<TskStdLabel>(this, QStringLiteral("Notes:"));
  skPanel1 = OwnedBy<TskPanel>(this, TPanelBorder::None);
  memNotes = OwnedBy<TskMemo>(skPanel1);
  memNotes->setObjectName(QStringLiteral("memNotes"));
  // The panel's layout is built at 423 by 121, the same size the panel is given when it is placed,
  // and the notes fill it.
  OwnedBy<TAlignLayout>(skPanel1, QSize(423, 121))->AddDocked(memNotes, TAlign::Client);
  skStdLabel3 = OwnedBy<TskStdLabel>(this, QStringLiteral("Start date:"));
  edtStartDate = OwnedBy<TskDateEdit>(this);
  edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
  skStdLabel4 = OwnedBy<TskStdLabel>(this, QStringLiteral("End date:"));
  edtEndDate = OwnedBy<TskDateEdit>(this);
  edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
  chkDone = OwnedBy<TskCheckBox>(this, QStringLiteral("Task is done"));
  chkDone->setObjectName(QStringLiteral("chkDone"));

  TAlignLayout* layout = Layout();
  layout->AddPlaced(skStdLabel1, QRect(12, 14, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtName, QRect(73, 16, 360, 18));
  layout->AddPlaced(skStdLabel2, QRect(13, 41, 0, 0), {}, TAutoSize::KeepLeft);
  // The notes panel's rectangle runs from 60 to 181, so the date row starts at 192, below it.
  layout->AddPlaced(skPanel1, QRect(11, 60, 423, 121));
  layout->AddPlaced(skStdLabel3, QRect(12, 195, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtStartDate, QRect(66, 192, 120, 18));
  layout->AddPlaced(skStdLabel4, QRect(222, 195, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtEndDate, QRect(276, 192, 120, 18));
  layout->AddPlaced(chkDone, QRect(11, 219, 118, 25));
  PlaceButtons(QRect(142, 221, 93, 20), QRect(239, 221, 93, 20));
  // The notes come between the description and the dates, the order in which they appear.
  SetFieldOrder({edtName, memNotes, edtStartDate, edtEndDate, chkDone});
  skStdLabel1->setBuddy(edtName);
  skStdLabel2->setBuddy(memNotes);
  // The notes sit in a panel of their own, where their caption's buddy
  // link does not reach a screen reader.
  memNotes->setAccessibleName(skStdLabel2->text());
  skStdLabel3->setBuddy(edtStartDate);
  skStdLabel4->setBuddy(edtEndDate);
}
