/*
 * Builds the Add category dialog on TEntryDialog: a caption and the name field on one line, Ok and
 * Cancel below, and a refusal message for a blank name. The name is the only field, so Tab runs
 * name, Ok, Cancel, and the base dialog's Ok check is the whole check.
 */
#include "ui/FCategory.h"

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/OwnedBy.h"
#include "controls/StdLabel.h"

TfrmCategory::TfrmCategory(const TskMessageBox& messages, QWidget* parent)
    : TEntryDialog(QStringLiteral("Add category"), QSize(330, 80), "A valid category name is required!",
                   messages, parent) {
  setObjectName(QStringLiteral("frmCategory"));
  skStdLabel1 = OwnedBy<TskStdLabel>(this, QStringLiteral("Category Name:"));
  Layout()->AddPlaced(skStdLabel1, QRect(8, 14, 0, 0), {}, TAutoSize::KeepLeft);
  Layout()->AddPlaced(edtName, QRect(90, 14, 215, 18));
  PlaceButtons(QRect(90, 42, 93, 20), QRect(187, 42, 93, 20));
  SetFieldOrder({edtName});
  // Captions name their fields to a screen reader; they read unchanged.
  skStdLabel1->setBuddy(edtName);
}
