/*
 * Support code for GUI tests, built on Qt and gtest. A modal driver polls every 5 ms for an active
 * modal window and answers it with the next queued answer. A window nobody expected is recorded
 * and rejected. A temporary app folder gives each test its own files. A local update server
 * answers with a reply that can be set, or held until released. A shell script records the
 * arguments it is started with, and small helpers click and type through QTest.
 */
#include "gui/GuiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "platform/AppFolder.h"
#include "support/QtTestApplication.h"

namespace guitest {
namespace {

// Marks a modal as handled, so a window still open at the next poll is not answered twice.
constexpr char kAnswered[] = "answeredByTest";

// Registered during static initialisation, so the Qt test environment is set up before any test
// runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::TQtTestEnvironment<>);

// A box's text as the user reads it, without the invisible characters that
// tie a path together on screen.
std::string ReadText(const QMessageBox* box) {
  // Strips U+2060 and U+200B so that expected text compares as the user reads it.
  return box->text().remove(QChar(0x2060)).remove(QChar(0x200B)).toStdString();
}

}  // namespace

// The timer fires from the Qt event loop, including the nested loop a modal dialog runs, so
// windows are answered while they block the test.
TModalDriver::TModalDriver() {
  poll_.setInterval(5);
  QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
  poll_.start();
}

TModalDriver::~TModalDriver() = default;

void TModalDriver::Expect(std::function<void(QWidget*)> answer) { answers_.push_back(std::move(answer)); }

// A box with a Yes button is answered Yes or No, any other with Ok or Cancel; ok picks the first
// of each pair. asked_yes_no holds only when No is the default.
void TModalDriver::AnswerBox(bool ok, TSeenBox* seen) {
  Expect([ok, seen](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr) << "expected a message box, got " << window->metaObject()->className();
    if (seen) {
      seen->caption = box->windowTitle().toStdString();
      seen->text = ReadText(box);
      seen->had_cancel = box->button(QMessageBox::Cancel) != nullptr;
      seen->asked_yes_no = box->button(QMessageBox::Yes) && box->button(QMessageBox::No) &&
                           box->defaultButton() == box->button(QMessageBox::No);
    }
    const bool question = box->button(QMessageBox::Yes) != nullptr;
    box->button(question ? (ok ? QMessageBox::Yes : QMessageBox::No) : (ok ? QMessageBox::Ok : QMessageBox::Cancel))
        ->click();
  });
}

void TModalDriver::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible() || modal->property(kAnswered).toBool()) return;
  modal->setProperty(kAnswered, true);
  // The QPointer turns null if the window is deleted before the deferred call runs.
  QPointer<QWidget> window(modal);
  if (answers_.empty()) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    unexpected_.push_back(box ? ReadText(box) : modal->windowTitle().toStdString());
    // Closed from the event loop, not from inside this timer.
    QTimer::singleShot(0, modal, [window] {
      if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->reject();
    });
    return;
  }
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  // The answer runs from a timer of its own, so that a window it opens in
  // turn is answered by this poll while the answer waits for it.
  QTimer::singleShot(0, modal, [window, answer = std::move(answer)] {
    if (window) answer(window.data());
    // An answer that stopped at a failed assertion left its window open;
    // closing it lets the test fail rather than wait.
    if (::testing::Test::HasFatalFailure())
      if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) dialog->reject();
  });
}

TTempAppFolder::TTempAppFolder() {
  std::random_device random;
  // A random number in the name keeps separate runs apart; the app is pointed at the new folder.
  path_ = std::filesystem::temp_directory_path() / ("tarvik-gui-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
  platform::SetAppFolder(path_.string());
}

TTempAppFolder::~TTempAppFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void TTempAppFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TTempAppFolder::Read(const std::string& name) const {
  std::ifstream file(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool TTempAppFolder::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

// Every request gets a 404 until Offer sets a real description.
TUpdateServer::TUpdateServer()
    : answer_("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"),
      server_([this](ScriptedPeer& peer) { Answer(peer); }) {}

TUpdateServer::~TUpdateServer() { Release(); }

// Content-Length is the description's byte count, and Connection: close ends each exchange after
// one reply.
void TUpdateServer::Offer(const std::string& description) {
  std::lock_guard lock(mutex_);
  answer_ = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(description.size()) +
            "\r\nConnection: close\r\n\r\n" + description;
}

void TUpdateServer::Hold() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

void TUpdateServer::Release() {
  {
    std::lock_guard lock(mutex_);
    holding_ = false;
  }
  released_.notify_all();
}

size_t TUpdateServer::Answered() const {
  std::lock_guard lock(mutex_);
  return answered_;
}

void TUpdateServer::Answer(ScriptedPeer& peer) {
  // A connection that sends no request head gets no reply and is not counted.
  if (peer.ReadHead().empty()) return;
  std::unique_lock lock(mutex_);
  // A held reply waits for Release for at most 10 s, then goes out anyway. The reply is copied
  // under the lock and sent after unlocking, so a slow peer does not block Offer or Release.
  released_.wait_for(lock, std::chrono::seconds(10), [this] { return !holding_; });
  const std::string answer = answer_;
  ++answered_;
  lock.unlock();
  peer.Send(answer);
}

TArgvRecorder::TArgvRecorder(std::filesystem::path path) : path_(std::move(path)), log_(path_.string() + ".log") {
  // The script appends each argument on its own line to a log beside itself ($0.log); 0755 makes
  // it executable.
  std::ofstream(path_, std::ios::binary) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.log\"\n";
  ::chmod(path_.c_str(), 0755);
}

std::string TArgvRecorder::Log(size_t lines) const {
  auto read = [this] {
    std::ifstream file(log_, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  };
  // Polls every 20 ms, up to 500 times (about 10 s), for at least the given number of lines, then
  // returns whatever the log holds.
  for (int i = 0; i < 500; ++i) {
    const std::string log = read();
    if (static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= lines) return log;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return read();
}

void Click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void TypeInto(QWidget* field, const QString& text) { QTest::keyClicks(field, text); }

void ClearAndType(QWidget* field, const QString& text) {
  // Only a QLineEdit is cleared first; typing into any other widget adds to its text.
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
  QTest::keyClicks(field, text);
}

}  // namespace guitest
