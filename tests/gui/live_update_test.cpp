// The live update run through the main window against a local server: the
// silent check at start-up, "Check Updates", both questions, the warning, the
// hand-off to the updater and the window's close path.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

#include "controls/Button.h"
#include "gui/MainWindowFixture.h"

namespace guitest {
namespace {

const std::string kNoUpdates = "There are no new updates for this application!";
const std::string kOffer =
    "There is a new update: (version 1.03) available for your application!. Do you want download this update now?";
const std::string kCheckRunning =
    "The program is already checking for updates. Please wait for that check to finish.";
const std::string kUpdaterMissing = "The updater module is missing. Please reinstall again the current version!";
// Its LF CR line break shows as one break.
const std::string kCloseToUpdate =
    "To update your software the application will close to\nreplace some files. Do you want to update now?";

// Counts the close events that reach a main window, from before it exists.
class CloseWatcher : public QObject {
 public:
  // The filter is installed on the whole application, not on one window, so the watcher can be
  // created before Open and still see the close of the window that Open builds.
  CloseWatcher() { qApp->installEventFilter(this); }
  int closed = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only Close events aimed at a TfrmMain are counted. Returning false passes every event on to
    // its target, so watching changes nothing.
    if (event->type() == QEvent::Close && qobject_cast<TfrmMain*>(watched)) ++closed;
    return false;
  }
};

class LiveUpdateTest : public MainWindowTest {
 protected:
  // The served description is an [APPLICATION] section with one Version line, with CR LF line
  // ends; for example, Offer("1.03") serves "[APPLICATION]\r\nVersion=1.03\r\n".
  void Offer(const std::string& version) { updates.Offer("[APPLICATION]\r\nVersion=" + version + "\r\n"); }

  // Opens the window and lets the silent check of its start-up run to its end.
  void OpenAfterStartupCheck() {
    Open();
    // Timer2 starts the silent check. The loop polls every 10 ms, for at most 5 seconds, until the
    // timer has switched itself off. The two asserts then show that the check has ended and that
    // it sent exactly one request.
    for (int waited = 0; window->Timer2->isActive() && waited < 5000; waited += 10) QTest::qWait(10);
    ASSERT_FALSE(window->Timer2->isActive());
    ASSERT_EQ(updates.Requests(), 1u);
  }

  // Runs `action` once, from inside the check, as soon as the server has
  // the check's request (the window is waiting for the answer then).
  void DuringTheDownload(std::function<void()> action) {
    // The count is taken at the moment of the call, so the action waits for a request that arrives
    // later and not for one already counted.
    const size_t before = updates.Requests();
    inside_.setInterval(5);
    // Polling every 5 ms lets the action run inside the event loop the window turns while it waits
    // for the answer. The timer is stopped before the action, so a modal box the action opens
    // cannot let the timer fire it a second time.
    QObject::connect(&inside_, &QTimer::timeout, [this, before, action = std::move(action)] {
      if (updates.Requests() <= before) return;
      inside_.stop();
      action();
    });
    inside_.start();
  }

  // This is a member rather than a local, so the timer and its connection outlive
  // DuringTheDownload and keep polling after it returns, until the fixture is destroyed.
  QTimer inside_;
};

TEST_F(LiveUpdateTest, StartupCheckAsksTheLocalServerOnceAndSaysNothing) {
  OpenAfterStartupCheck();
  EXPECT_EQ(updates.FirstRequestLine(), "GET /liveupdate/project_tarvik/mainappupdate.inf HTTP/1.1");
  EXPECT_FALSE(folder.Exists("mainappupdate.inf")) << "a 404 leaves no description behind";
  // The pause leaves room for further ticks of the start-up timer; a request count still at 1
  // shows the timer fired only once.
  QTest::qWait(300);
  EXPECT_EQ(updates.Requests(), 1u) << "the timer fires once";
}

TEST_F(LiveUpdateTest, CheckUpdatesWithoutANewReleaseSaysSo) {
  // The expected box shows that a served 1.020 counts as no newer release, while 1.03 in the later
  // tests brings the offer.
  Offer("1.020");
  OpenAfterStartupCheck();
  TModalDriver::TSeenBox seen;
  driver.AnswerBox(true, &seen);
  Click(window->btnUpdate);
  EXPECT_EQ(updates.Requests(), 2u);
  EXPECT_EQ(seen.caption, "Information");
  EXPECT_EQ(seen.text, kNoUpdates);
  // The no-updates box has no Cancel button, only the button that closes it.
  EXPECT_FALSE(seen.had_cancel);
  EXPECT_TRUE(folder.Exists("mainappupdate.inf")) << "the description stays after the check";
}

TEST_F(LiveUpdateTest, MissingUpdaterIsAWarningAndTheProgramGoesOn) {
  Offer("1.03");
  TModalDriver::TSeenBox offer, warning;
  // Both answers are queued before Open because the start-up check itself finds 1.03 and asks. The
  // driver uses the answers in queue order: the offer first, then the missing-updater warning.
  driver.AnswerBox(true, &offer);
  driver.AnswerBox(true, &warning);
  OpenAfterStartupCheck();
  EXPECT_EQ(offer.caption, "Information");
  EXPECT_EQ(offer.text, kOffer);
  EXPECT_TRUE(offer.had_cancel);
  EXPECT_EQ(warning.caption, "Warning");
  EXPECT_EQ(warning.text, kUpdaterMissing);
  EXPECT_FALSE(warning.had_cancel);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(LiveUpdateTest, CancellingEitherQuestionStartsNothing) {
  const TArgvRecorder updater(folder.Path() / "Updater.exe");
  Offer("1.03");
  // This answer declines the offer of the silent start-up check.
  driver.AnswerBox(false);
  OpenAfterStartupCheck();

  TModalDriver::TSeenBox second;
  // For the first press, Yes goes to the offer and Cancel to the second question about closing to
  // update.
  driver.AnswerBox(true);
  driver.AnswerBox(false, &second);
  Click(window->btnUpdate);
  EXPECT_EQ(second.caption, "Information");
  EXPECT_EQ(second.text, kCloseToUpdate);
  EXPECT_TRUE(second.had_cancel);

  // Escape answers the first question as Cancel.
  driver.Expect([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  // This press answers the offer with Escape, which must count as Cancel, so no second question
  // follows.
  Click(window->btnUpdate);

  // The start-up check and the two presses each fetch the description, which makes three requests.
  EXPECT_EQ(updates.Requests(), 3u);
  EXPECT_TRUE(window->isVisible());
  // The pause gives a started updater time to write its log, so a missing log means no updater
  // ran.
  QTest::qWait(100);
  EXPECT_FALSE(folder.Exists("Updater.exe.log"));
}

TEST_F(LiveUpdateTest, AcceptingStartsTheUpdaterAndClosesTheWindowTheOrdinaryWay) {
  const TArgvRecorder updater(folder.Path() / "Updater.exe");
  Offer("1.03");
  CloseWatcher watcher;
  driver.AnswerBox(true);
  TModalDriver::TSeenBox second;
  driver.AnswerBox(true, &second);
  Open();
  // The start-up check carries out the whole update here: the offer, the close question, the
  // updater's start and the window's ordinary close, which the watcher counts once.
  for (int waited = 0; window->Timer2->isActive() && waited < 5000; waited += 10) QTest::qWait(10);
  EXPECT_EQ(second.text, kCloseToUpdate);
  EXPECT_EQ(watcher.closed, 1);
  EXPECT_FALSE(window->isVisible());
  // Log(3) reads the updater's three recorded arguments, one per line, and the first of them is
  // the local server's base URL.
  EXPECT_EQ(updater.Log(3), updates.BaseUrl() + "\n1.01999998092651\nA\n");
}

TEST_F(LiveUpdateTest, AcceptingWithUnsavedChangesAsksToSaveAndCancelCancelsTheUpdate) {
  const TArgvRecorder updater(folder.Path() / "Updater.exe");
  Offer("1.03");
  driver.AnswerBox(false);
  OpenAfterStartupCheck();
  NewCategory("Home");

  // This is a looser form of AnswerSaveQuestion: it checks only the question text and clicks the
  // button with the given caption. If no caption matches, nothing is clicked.
  const auto answer_save_question = [this](const char* button) {
    driver.Expect([button](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), "Do you want to save the changes you made?");
      for (QAbstractButton* shown : box->buttons())
        if (shown->text() == button) return shown->click();
    });
  };
  // Queue order matters: Yes goes to the offer, Yes to closing for the update, and then Cancel to
  // the save question, which is asked because of the added category.
  driver.AnswerBox(true);
  driver.AnswerBox(true);
  answer_save_question("Cancel");
  Click(window->btnUpdate);
  EXPECT_TRUE(window->isVisible());
  QTest::qWait(100);
  EXPECT_FALSE(folder.Exists("Updater.exe.log")) << "no updater started";

  // The watcher is created after the cancelled attempt, so only close events from the second
  // attempt are counted.
  CloseWatcher watcher;
  driver.AnswerBox(true);
  driver.AnswerBox(true);
  answer_save_question("Save");
  Click(window->btnUpdate);
  // Open was given no data, so the saved categories file holds only the added Home.
  EXPECT_EQ(folder.Read("categories.dat"), "Home\r\n");
  EXPECT_EQ(watcher.closed, 1) << "closed once, without asking again";
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(updater.Log(3), updates.BaseUrl() + "\n1.01999998092651\nA\n");
}

TEST_F(LiveUpdateTest, ASecondPressDuringACheckSaysOneIsRunning) {
  Offer("1.02");
  OpenAfterStartupCheck();
  // Hold keeps the server from answering, so the first check is still waiting when the second
  // press comes.
  updates.Hold();
  TModalDriver::TSeenBox running, seen;
  driver.AnswerBox(true, &running);
  driver.AnswerBox(true, &seen);
  // The second press runs inside the first check's wait and gets the running-check box. Release
  // then lets the first check end with its own no-updates box, which is why the two answers are
  // queued in this order.
  DuringTheDownload([&] {
    Click(window->btnUpdate);
    updates.Release();
  });
  Click(window->btnUpdate);
  EXPECT_EQ(running.caption, "Information");
  EXPECT_EQ(running.text, kCheckRunning);
  EXPECT_EQ(seen.text, kNoUpdates) << "the running check still answers";
  QTest::qWait(100);
  // Two requests means one from the start-up check and one from the first press.
  EXPECT_EQ(updates.Requests(), 2u) << "the second press asked nothing";
}

TEST_F(LiveUpdateTest, AServerThatNeverAnswersEndsTheCheck) {
  // The limits are shortened so that each check against a held server ends inside the test's
  // waiting loops; the press is then required to end within 3 seconds.
  update_time_limits = {std::chrono::milliseconds(300), std::chrono::seconds(3)};
  updates.Hold();
  OpenAfterStartupCheck();  // the silent check gave up without a word
  TModalDriver::TSeenBox seen;
  driver.AnswerBox(true, &seen);
  const auto pressed = std::chrono::steady_clock::now();
  Click(window->btnUpdate);
  EXPECT_EQ(seen.text, "The update server could not be reached. Please try again later.");
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(3));
  // No reply was ever sent, so no description file could be written.
  EXPECT_EQ(updates.Answered(), 0u);
  EXPECT_FALSE(folder.Exists("mainappupdate.inf"));
  // The held request is released at the end, so it does not stay pending after the test.
  updates.Release();
}

TEST_F(LiveUpdateTest, ClosingTheWindowDuringACheckEndsItAtOnce) {
  OpenAfterStartupCheck();
  Offer("1.03");  // never asked about: the check ends with the window
  updates.Hold();
  // Closing the window inside the wait must end the check without waiting for the server. The
  // single answered request is the start-up check's reply.
  DuringTheDownload([&] { window->close(); });
  Click(window->btnUpdate);
  EXPECT_EQ(updates.Answered(), 1u) << "the check ended before the server answered";
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(folder.Exists("mainappupdate.inf"));
  updates.Release();
}

}  // namespace
}  // namespace guitest
