/*
 * Carries what the name-entry dialogs share: the constructor builds the frame, the Ok and Cancel
 * buttons and the name field, and each subclass places them through PlaceButtons and
 * SetFieldOrder. Ok, and Enter reaching the dialog, run skButton1Click, which trims the name and
 * refuses a blank one with the stored message before asking OtherFieldsAccepted. Escape and Cancel
 * reject. Showing the dialog focuses and selects the name and centres the frame on the primary
 * screen.
 */
#include "ui/EntryDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/MessageBox.h"
#include "controls/OwnedBy.h"
#include "skin/qt/SkinForm.h"
#include "ui/Handler.h"

namespace {

// Code points up to 0x20 take in the space and every C0 control such as tab and newline;
// Other_Control adds the rest, such as DEL.
bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20 || c.category() == QChar::Other_Control; }

// Trims from both ends only, so " \tAb c\n" gives "Ab c", and a text of blanks alone gives an
// empty string.
QString TrimmedOfBlanksAndControls(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.mid(first, last - first);
}

}  // namespace

// The flags leave the frame only a title and a close button. refusal is the text shown for a blank
// name, and messages must outlive the dialog, since only a reference to it is kept.
TEntryDialog::TEntryDialog(const QString& caption, QSize client_size, std::string refusal,
                           const TskMessageBox& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      refusal_(std::move(refusal)),
      messages_(messages) {
  setWindowTitle(caption);
  setFixedSize(client_size);
  setModal(true);
  layout_ = OwnedBy<TAlignLayout>(this, client_size);
  skButton1 = OwnedBy<TskButton>(this, QStringLiteral("Ok"), TButtonFocus::TabStop);
  skButton1->setObjectName(QStringLiteral("skButton1"));
  skButton2 = OwnedBy<TskButton>(this, QStringLiteral("Cancel"), TButtonFocus::TabStop);
  skButton2->setObjectName(QStringLiteral("skButton2"));
  edtName = OwnedBy<TskEdit>(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  connect(skButton1, &TskButton::clicked, this, Handler(this, &TEntryDialog::skButton1Click));
  connect(skButton2, &TskButton::clicked, this, &TEntryDialog::reject);
  skin::qt::TskSkinForm::Attach(*this);
}

void TEntryDialog::PlaceButtons(QRect ok, QRect cancel) {
  layout_->AddPlaced(skButton1, ok);
  layout_->AddPlaced(skButton2, cancel);
}

// Chains Tab from each field to the next, then from the last field to Ok and from Ok to Cancel:
// {edtName} gives name, Ok, Cancel. The list needs at least one field, since its last entry is
// linked to Ok.
void TEntryDialog::SetFieldOrder(std::initializer_list<QWidget*> fields) {
  QWidget* previous = nullptr;
  for (QWidget* control : fields) {
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
  setTabOrder(previous, skButton1);
  setTabOrder(skButton1, skButton2);
}

void TEntryDialog::skButton1Click() {
  // The name is only checked, not changed: the field keeps its blanks for the caller to read.
  if (!TrimmedOfBlanksAndControls(edtName->text()).isEmpty()) {
    if (OtherFieldsAccepted()) accept();
    return;
  }
  messages_.Inform(refusal_);
  edtName->setFocus();
}

void TEntryDialog::keyPressEvent(QKeyEvent* event) {
  // Reached by the keys the focused control leaves alone: the notes keep
  // Enter for their line breaks and pass on Ctrl+Enter. A focused button
  // takes Enter as a press of its own, so Enter on "Cancel" cancels.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      if (focusWidget() == skButton2) return reject();
      // The Ok check may keep the dialog open, after which the key has still been taken.
      return skButton1Click();
    case Qt::Key_Escape: event->accept(); return reject();
    // Any other key goes to QDialog's own handling.
    default: QDialog::keyPressEvent(event);
  }
}

void TEntryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Typing at once replaces what the field holds, as in any dialog.
  edtName->setFocus(Qt::ActiveWindowFocusReason);
  edtName->selectAll();
  // Centring happens after the base show, once the frame's size is known. With no primary screen,
  // the dialog stays where it was placed.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}
