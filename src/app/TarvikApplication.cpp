#include "app/TarvikApplication.h"

#include <QIcon>
#include <QMessageBox>

#include "platform/ErrorReport.h"
#include "skin/qt/QtText.h"

namespace {

// Every size the program carries: the window manager and the task bar pick
// the one that fits.
QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/tarvik.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace

TTarvikApplication::TTarvikApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The menu entry the installer writes is tarvik.desktop; docks and task
  // bars find the program's icon through it and group its windows.
  setDesktopFileName(QStringLiteral("tarvik"));
  setWindowIcon(ApplicationIcon());
  // Until the main window puts its own message box in place, and after it is
  // gone, errors show in a plain one. The text is shown as it is: an error
  // names files and quotes input, which is no markup.
  platform::SetDefaultErrorPresenter([](const std::string& message) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), ToQ(message), QMessageBox::Ok,
                    activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
  });
}

TTarvikApplication::~TTarvikApplication() { platform::SetDefaultErrorPresenter(nullptr); }

bool TTarvikApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    platform::ReportCurrentException();
    return false;
  }
}
