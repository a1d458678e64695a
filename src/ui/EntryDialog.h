#pragma once
#include <QDialog>
#include <string>

class TskButton;
class TskEdit;
class TskMessageBox;
class TAlignLayout;

// What the four entry dialogs share: a fixed frame centred on the screen
// with only a close button, "Ok" (skButton1) that checks the name field and
// "Cancel" (skButton2). The name field opens focused with its text
// selected, Tab runs through the fields from the top and then the buttons,
// Enter presses Ok (Ctrl+Enter where Enter breaks a line) and Escape
// presses Cancel. The dialog only collects and checks; its caller reads the
// fields.
class TEntryDialog : public QDialog {
  Q_OBJECT
 public:
  TskButton* skButton1;
  TskButton* skButton2;
  TskEdit* edtName;

  // The OK check: a name that is blank once blanks and control characters
  // are trimmed is refused with the dialog's message, and the focus goes
  // back to the name field; anything else closes the dialog with OK.
  void skButton1Click();

 protected:
  TEntryDialog(const QString& caption, QSize client_size, std::string refusal,
               const TskMessageBox& messages, QWidget* parent);

  TAlignLayout* Layout() const { return layout_; }
  const TskMessageBox& Messages() const { return messages_; }
  // Checks the dialog's other fields once the name passed; false keeps the
  // dialog open, after saying why.
  virtual bool OtherFieldsAccepted() { return true; }
  void PlaceButtons(QRect ok, QRect cancel);
  // The dialog's fields from the top; the name field comes first and the
  // buttons follow the last field.
  void SetFieldOrder(std::initializer_list<QWidget*> fields);

  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::string refusal_;
  const TskMessageBox& messages_;
  TAlignLayout* layout_;
};
