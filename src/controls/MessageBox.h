#pragma once
#include <string>
#include <vector>

class QWidget;

enum class TMsgDlgType { Information, Warning };
enum class TMsgDlgButtons { Ok, OkCancel, YesNo };
enum class TModalResult { Ok, Cancel, Yes, No };

// The window's one message box: information boxes captioned "Information",
// warnings captioned "Warning", with OK alone, OK and Cancel, or Yes and No.
// Closing a box through its frame answers Cancel or No. Message and buttons
// use Arial 15 px.
class TskMessageBox {
 public:
  explicit TskMessageBox(QWidget* owner) : owner_(owner) {}

  TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) const;

  // The boxes every command uses.
  void Inform(const std::string& text) const { MessageDlg(text, TMsgDlgType::Information, TMsgDlgButtons::Ok); }
  bool Confirm(const std::string& text) const {
    return MessageDlg(text, TMsgDlgType::Information, TMsgDlgButtons::OkCancel) == TModalResult::Ok;
  }
  // A warning whose safe answer is No: No is also what Enter presses.
  bool AskYesNo(const std::string& text) const {
    return MessageDlg(text, TMsgDlgType::Warning, TMsgDlgButtons::YesNo) == TModalResult::Yes;
  }

  // A question with buttons of its own, captioned as `buttons` says: Enter
  // presses `default_button`, Escape `escape_button` (none when -1). Answers
  // the index of the button pressed, or -1 when the box was closed through
  // its frame without one.
  int Choose(const std::string& text, const std::string& detail, const std::vector<std::string>& buttons,
             int default_button, int escape_button) const;

 private:
  QWidget* owner_;
};
