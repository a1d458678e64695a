/*
 * Answers each request of the update check by passing it on to the main window: its HTTP client,
 * its message box, its close path.
 */
#include "ui/MainUpdateHost.h"

#include <QCoreApplication>

#include "controls/MessageBox.h"
#include "net/TNetHTTP.h"
#include "platform/ProcessStart.h"
#include "ui/FMain.h"

TNetCustomHTTP& TMainUpdateHost::HttpClient() { return *window_.NetHTTP1; }

// Runs the queued events so that the window keeps responding during the check.
void TMainUpdateHost::ProcessPendingMessages() { QCoreApplication::processEvents(); }

bool TMainUpdateHost::AskInformation(const std::string& text) { return window_.msgMain->Confirm(text); }

void TMainUpdateHost::ShowInformation(const std::string& text) { window_.msgMain->Inform(text); }

void TMainUpdateHost::ShowWarning(const std::string& text) {
  window_.msgMain->MessageDlg(text, TMsgDlgType::Warning, TMsgDlgButtons::Ok);
}

void TMainUpdateHost::StartProgram(const std::vector<std::string>& arguments) {
  platform::StartProcess(arguments);  // a failed start is not the user's business
}

void TMainUpdateHost::CloseMainWindow() { window_.close(); }

// May ask whether to save first; it returns false on Cancel or a failed save.
bool TMainUpdateHost::MayCloseMainWindow() { return window_.MayClose(); }
