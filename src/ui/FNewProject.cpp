/*
 * Builds the project dialog on the shared entry dialog: captions, two date fields, a category box
 * and a check box, each set at fixed coordinates, then fills the category box from the list it is
 * given. The base dialog takes the title, the size and the message for an invalid name, while
 * OtherFieldsAccepted adds the rule that a category is chosen. Callers set or read the fields
 * after construction; the main window hides the check box again when editing.
 */
#include "ui/FNewProject.h"

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/MessageBox.h"
#include "controls/OwnedBy.h"
#include "controls/StdLabel.h"
#include "skin/qt/QtText.h"

TfrmCreateProject::TfrmCreateProject(const TTextList& categories, const TskMessageBox& messages,
                                     QWidget* parent)
    : TEntryDialog(QStringLiteral("Create new project"), QSize(415, 147), "A valid project name is required!",
                   messages, parent) {
  setObjectName(QStringLiteral("frmCreateProject"));
  skStdLabel1 = OwnedBy<TskStdLabel>(this, QStringLiteral("Project Name:"));
  skStdLabel3 = OwnedBy<TskStdLabel>(this, QStringLiteral("Start date:"));
  edtStartDate = OwnedBy<TskDateEdit>(this);
  edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
  skStdLabel4 = OwnedBy<TskStdLabel>(this, QStringLiteral("End date:"));
  edtEndDate = OwnedBy<TskDateEdit>(this);
  edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
  skStdLabel2 = OwnedBy<TskStdLabel>(this, QStringLiteral("Category:"));
  cbxCategories = OwnedBy<TskComboBox>(this);
  cbxCategories->setObjectName(QStringLiteral("cbxCategories"));
  // The box lies over the row of the buttons; no command shows it.
  chkDefault = OwnedBy<TskCheckBox>(this, QStringLiteral("Use Default Project To Do List"));
  chkDefault->setObjectName(QStringLiteral("chkDefault"));
  chkDefault->hide();

  TAlignLayout* layout = Layout();
  layout->AddPlaced(skStdLabel1, QRect(8, 14, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtName, QRect(84, 16, 309, 18));
  layout->AddPlaced(skStdLabel3, QRect(8, 42, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtStartDate, QRect(84, 41, 119, 18));
  layout->AddPlaced(skStdLabel4, QRect(221, 46, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtEndDate, QRect(273, 43, 117, 18));
  layout->AddPlaced(skStdLabel2, QRect(11, 70, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(cbxCategories, QRect(85, 66, 120, 20));
  layout->AddPlaced(chkDefault, QRect(83, 91, 265, 25));
  PlaceButtons(QRect(114, 105, 93, 20), QRect(211, 105, 93, 20));
  // The hidden check box stays in the field order, last, after the category box.
  SetFieldOrder({edtName, edtStartDate, edtEndDate, cbxCategories, chkDefault});
  skStdLabel1->setBuddy(edtName);
  skStdLabel3->setBuddy(edtStartDate);
  skStdLabel4->setBuddy(edtEndDate);
  skStdLabel2->setBuddy(cbxCategories);
  // Runs last, once cbxCategories exists to be filled.
  FormCreate(categories);
}

bool TfrmCreateProject::OtherFieldsAccepted() {
  // Only the box's text is checked: with no categories the box is empty and the dialog is refused,
  // and so is a category whose name is blank.
  if (!cbxCategories->currentText().isEmpty()) return true;
  Messages().Inform("Choose a category for the project. Use New Category to make one.");
  cbxCategories->setFocus();
  return false;
}

void TfrmCreateProject::FormCreate(const TTextList& categories) {
  // Entries keep the list's order, duplicates included, so entry i is category i. With zero
  // categories no entry is selected.
  for (int i = 0; i < categories.Count(); ++i) cbxCategories->addItem(ToQ(categories.Strings(i)));
  if (cbxCategories->count() > 0) cbxCategories->setCurrentIndex(0);
}
