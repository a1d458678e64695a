// The four entry dialogs: layout, focus, the OK check and its messages, and
// which keys close them.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "controls/Button.h"
#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/MessageBox.h"
#include "controls/MonthCalendar.h"
#include "gui/GuiTestSupport.h"
#include "ui/FCategory.h"
#include "ui/FHour.h"
#include "ui/FNewProject.h"
#include "ui/FTask.h"
#include <QToolButton>

using guitest::TModalDriver;

namespace {

// Today's date in the field's M/d/yyyy form, with month and day blank-padded to two places, for
// example " 6/ 4/2008".
QString Today() {
  const QDate today = QDate::currentDate();
  return QStringLiteral("%1/%2/%3")
      .arg(today.month(), 2, 10, QLatin1Char(' '))
      .arg(today.day(), 2, 10, QLatin1Char(' '))
      .arg(today.year());
}

class DialogsTest : public ::testing::Test {
 protected:
  // owner parents the message box and every dialog built in the tests.
  QWidget owner;
  TskMessageBox messages{&owner};
  TModalDriver driver;

  void TearDown() override {
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_TRUE(driver.Unexpected().empty());
  }

  // Queues what the user does in the dialog once it is open.
  void WhenOpen(TEntryDialog& dialog, std::function<void(TEntryDialog&)> user) {
    // Fails unless the window that opened is this very dialog. The dialog is captured by
    // reference, so it must outlive the exec() that runs this answer.
    driver.Expect([&dialog, user](QWidget* window) {
      ASSERT_EQ(window, &dialog);
      user(dialog);
    });
  }
  // Runs the dialog as its command does and returns whether it closed with OK.
  static bool Show(TEntryDialog& dialog) { return dialog.exec() == QDialog::Accepted; }
  // Queues the steps first, because exec() does not return until the dialog closes, and the steps
  // run from inside it.
  bool Run(TEntryDialog& dialog, std::function<void(TEntryDialog&)> user) {
    WhenOpen(dialog, std::move(user));
    return Show(dialog);
  }
};

TEST_F(DialogsTest, EachDialogOpensWithItsNameFocusedAndSelected) {
  TTextList none;
  TfrmCreateProject project(none, messages, &owner);
  TfrmTask task(messages, &owner);
  TfrmCategory category(messages, &owner);
  TfrmHour hour(messages, &owner);
  struct Expected {
    TEntryDialog* dialog;
    const char* caption;
    QSize size;
  } expected[] = {
      {&project, "Create new project", {415, 147}},
      {&task, "Task details", {451, 261}},
      {&category, "Add category", {330, 80}},
      {&hour, "Edit action", {330, 114}},
  };
  for (const Expected& e : expected) {
    // The preset text lets the check confirm that opening the dialog selects all of it.
    e.dialog->edtName->setText(QStringLiteral("Old name"));
    QWidget* focused = nullptr;
    QString selected;
    // Captures the loop's locals by reference; the lambda runs during exec() below, while they are
    // still alive.
    driver.Expect([&](QWidget* window) {
      focused = QApplication::focusWidget();
      selected = e.dialog->edtName->selectedText();
      // Rejecting ends exec(), so the checks below see the state captured while the dialog was
      // open.
      static_cast<QDialog*>(window)->reject();
    });
    EXPECT_EQ(e.dialog->exec(), QDialog::Rejected);
    EXPECT_EQ(e.dialog->windowTitle(), QString::fromLatin1(e.caption));
    // Each dialog has a fixed size.
    EXPECT_EQ(e.dialog->size(), e.size);
    EXPECT_EQ(focused, e.dialog->edtName) << e.caption;
    EXPECT_EQ(selected, QStringLiteral("Old name")) << e.caption;
    EXPECT_EQ(e.dialog->skButton1->text(), "Ok");
    EXPECT_EQ(e.dialog->skButton2->text(), "Cancel");
  }
}

TEST_F(DialogsTest, TabRunsThroughTheFieldsFromTheTopThenOkThenCancel) {
  TTextList none;
  TfrmCreateProject project(none, messages, &owner);
  TfrmTask task(messages, &owner);
  TfrmCategory category(messages, &owner);
  TfrmHour hour(messages, &owner);
  // The project dialog's hidden check box is passed over.
  const std::pair<TEntryDialog*, std::vector<QWidget*>> cases[] = {
      {&project, {project.edtName, project.edtStartDate, project.edtEndDate, project.cbxCategories,
                  project.skButton1, project.skButton2}},
      {&task, {task.edtName, task.memNotes, task.edtStartDate, task.edtEndDate, task.chkDone, task.skButton1,
               task.skButton2}},
      {&category, {category.edtName, category.skButton1, category.skButton2}},
      {&hour, {hour.edtName, hour.skButton1, hour.skButton2}},
  };
  // A dialog can be run again after it has been rejected, so each kind is built once for all its
  // Tab presses.
  for (const auto& [dialog, order] : cases) {
    std::vector<QWidget*> visited;
    driver.Expect([&, dialog = dialog, count = order.size()](QWidget*) {
      // Presses Tab count+1 times and records the focused widget before each press; for the
      // category dialog that gives name, Ok, Cancel, then name again.
      for (size_t i = 0; i <= count; ++i) {  // one more Tab wraps round to the first
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      dialog->reject();
    });
    dialog->exec();
    std::vector<QWidget*> expected = order;
    expected.push_back(order.front());
    EXPECT_EQ(visited, expected) << dialog->windowTitle().toStdString();
  }
  // The hidden box stays unchecked.
  EXPECT_TRUE(project.chkDefault->isHidden());
  EXPECT_FALSE(project.chkDefault->isChecked());
  EXPECT_EQ(project.chkDefault->text(), "Use Default Project To Do List");
}

TEST_F(DialogsTest, BlankNamesAreRefusedWithEachDialogsMessageAndFocusReturnsToTheName) {
  TTextList categories;
  categories.Add("Work");
  TfrmCreateProject project(categories, messages, &owner);
  TfrmTask task(messages, &owner);
  TfrmCategory category(messages, &owner);
  TfrmHour hour(messages, &owner);
  const std::pair<TEntryDialog*, const char*> cases[] = {
      {&project, "A valid project name is required!"},
      {&task, "A valid task description is required!"},
      {&category, "A valid category name is required!"},
      {&hour, "A valid action is required!"},
  };
  // Each dialog is refused once and then accepted, so Show() must return true for every one.
  for (const auto& [dialog, message] : cases) {
    TModalDriver::TSeenBox seen;
    bool stayed_open = false;
    bool name_focused = false;
    WhenOpen(*dialog, [&](TEntryDialog& d) {
      d.edtName->setText(QStringLiteral(" \t  "));
      guitest::Click(d.skButton1);  // the box is answered while this waits
      // Read after the box is answered and Click returns. The dialog must still be open, with
      // focus back in the name and the blank text left untouched.
      stayed_open = d.isVisible();
      name_focused = d.focusWidget() == d.edtName;
      EXPECT_EQ(d.edtName->text(), QStringLiteral(" \t  "));
      d.edtName->setText(QStringLiteral("  spaced  "));
      guitest::Click(d.skButton1);
    });
    // Queued after the dialog's steps, because the dialog opens first and the refusal box opens
    // from inside it.
    driver.AnswerBox(true, &seen);
    EXPECT_TRUE(Show(*dialog)) << message;
    EXPECT_TRUE(stayed_open);
    EXPECT_TRUE(name_focused);
    EXPECT_EQ(seen.caption, "Information");
    EXPECT_EQ(seen.text, message);
    // The refusal offers OK only.
    EXPECT_FALSE(seen.had_cancel);
    EXPECT_EQ(dialog->edtName->text(), QStringLiteral("  spaced  ")) << "blanks around text are kept";
  }
}

TEST_F(DialogsTest, EnterInAnyFieldPressesOkAndEscapeCancels) {
  TTextList categories;
  categories.Add("Work");
  using TMake = std::function<std::unique_ptr<TEntryDialog>()>;
  // Each press builds a fresh dialog, so no state carries over from one key to the next.
  const TMake project = [&] { return std::make_unique<TfrmCreateProject>(categories, messages, &owner); };
  const TMake task = [&] { return std::make_unique<TfrmTask>(messages, &owner); };
  const TMake category = [&] { return std::make_unique<TfrmCategory>(messages, &owner); };
  // How a key in a field closed a new dialog; a key that closes nothing
  // leaves it open, and the dialog is then cancelled so the test goes on.
  const auto press = [&](const TMake& make, const char* field_name, Qt::Key key,
                         Qt::KeyboardModifiers modifiers = {}) {
    const auto dialog = make();
    bool left_open = false;
    const bool ok = Run(*dialog, [&](TEntryDialog& d) {
      d.edtName->setText(QStringLiteral("Named"));
      // The field names are object names, so they must match those the dialogs assign.
      auto* field = d.findChild<QWidget*>(QString::fromLatin1(field_name));
      field->setFocus();
      QTest::keyClick(field, key, modifiers);
      left_open = d.isVisible();
      if (left_open) d.reject();
    });
    // "open" takes precedence, because a dialog left open was rejected by the steps and would
    // otherwise read as "cancel".
    return left_open ? std::string("open") : ok ? std::string("ok") : std::string("cancel");
  };
  // The hour dialog's Enter is covered by its own test below.
  const std::pair<TMake, std::vector<const char*>> cases[] = {
      {project, {"edtName", "edtStartDate", "edtEndDate", "cbxCategories"}},
      {task, {"edtName", "edtStartDate", "edtEndDate", "chkDone"}},
      {category, {"edtName"}},
  };
  for (const auto& [make, fields] : cases) {
    for (const char* field : fields) {
      EXPECT_EQ(press(make, field, Qt::Key_Return), "ok") << field;
      EXPECT_EQ(press(make, field, Qt::Key_Enter), "ok") << field;
      EXPECT_EQ(press(make, field, Qt::Key_Escape), "cancel") << field;
    }
  }
  // Enter on a focused "Cancel" is that button's press.
  EXPECT_EQ(press(category, "skButton2", Qt::Key_Return), "cancel");
}

TEST_F(DialogsTest, EnterInTheNotesBreaksTheLineAndCtrlEnterPressesOk) {
  TfrmTask task(messages, &owner);
  bool open_after_enter = false;
  EXPECT_TRUE(Run(task, [&](TEntryDialog& d) {
    guitest::TypeInto(d.edtName, QStringLiteral("Draft copy"));
    // Tab moves from the name to the notes, which come next in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    guitest::TypeInto(task.memNotes, QStringLiteral("First line"));
    QTest::keyClick(task.memNotes, Qt::Key_Return);
    guitest::TypeInto(task.memNotes, QStringLiteral("Second"));
    open_after_enter = d.isVisible();
    QTest::keyClick(task.memNotes, Qt::Key_Return, Qt::ControlModifier);
  }));
  EXPECT_TRUE(open_after_enter);
  EXPECT_EQ(task.edtName->text(), QStringLiteral("Draft copy"));
  // The notes keep the line break that Enter typed.
  EXPECT_EQ(task.memNotes->Text(), QStringLiteral("First line\nSecond"));
}

TEST_F(DialogsTest, EnterOnABlankNameShowsTheRefusalAndKeepsTheDialogOpen) {
  TfrmCategory category(messages, &owner);
  TModalDriver::TSeenBox seen;
  bool stayed_open = false;
  WhenOpen(category, [&](TEntryDialog& d) {
    // Enter on an empty name opens the refusal box, which the queued answer closes while keyClick
    // waits.
    QTest::keyClick(d.edtName, Qt::Key_Return);
    stayed_open = d.isVisible();
    guitest::TypeInto(d.edtName, QStringLiteral("Home"));
    QTest::keyClick(d.edtName, Qt::Key_Return);
  });
  driver.AnswerBox(true, &seen);
  EXPECT_TRUE(Show(category));
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(seen.text, "A valid category name is required!");
}

TEST_F(DialogsTest, EnterInTheHourDialogsActionRunsTheOkCheck) {
  TfrmHour hour(messages, &owner);
  TModalDriver::TSeenBox seen;
  bool open_after_empty_enter = false;
  WhenOpen(hour, [&](TEntryDialog& d) {
    // An empty action is refused the same way as the Ok button would refuse it.
    QTest::keyClick(d.edtName, Qt::Key_Return);
    open_after_empty_enter = d.isVisible();
    guitest::TypeInto(d.edtName, QStringLiteral("Call Bob"));
    QTest::keyClick(d.edtName, Qt::Key_Return);
  });
  driver.AnswerBox(true, &seen);
  EXPECT_TRUE(Show(hour));
  EXPECT_TRUE(open_after_empty_enter);
  EXPECT_EQ(seen.text, "A valid action is required!");
  // The accepted text is the typed action, unchanged.
  EXPECT_EQ(hour.edtName->text(), "Call Bob");
}

TEST_F(DialogsTest, ClosingThroughTheFrameIsCancel) {
  TfrmTask task(messages, &owner);
  EXPECT_FALSE(Run(task, [](TEntryDialog& d) {
    d.edtName->setText("Something");
    d.close();
  }));
}

TEST_F(DialogsTest, MessageBoxAnswersTheButtonPressedAndAFrameCloseIsCancel) {
  QString caption;
  driver.Expect([&](QWidget* box) {
    caption = box->windowTitle();
    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  // The caption follows the message type, and pressing OK answers Ok.
  EXPECT_EQ(messages.MessageDlg("Go on?", TMsgDlgType::Warning, TMsgDlgButtons::OkCancel), TModalResult::Ok);
  EXPECT_EQ(caption, QStringLiteral("Warning"));
  // Closing through the frame answers Cancel, even when the box offers only Ok, as the third case
  // shows.
  driver.Expect([](QWidget* box) { box->close(); });
  EXPECT_EQ(messages.MessageDlg("Go on?", TMsgDlgType::Information, TMsgDlgButtons::OkCancel),
            TModalResult::Cancel);
  driver.Expect([](QWidget* box) { box->close(); });
  EXPECT_EQ(messages.MessageDlg("Noted.", TMsgDlgType::Information, TMsgDlgButtons::Ok), TModalResult::Cancel);
  driver.Expect([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
  EXPECT_EQ(messages.MessageDlg("Noted.", TMsgDlgType::Information, TMsgDlgButtons::Ok), TModalResult::Ok);
}

TEST_F(DialogsTest, MessageBoxWrapsAPathOnlyAfterItsSeparators) {
  QStringList lines;
  driver.Expect([&lines](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    const QString shown = box->text();
    // Lays the shown text out again with word wrap at 160 pixels to find where lines would break.
    // The zero-width characters U+2060 and U+200B are removed from each line before it is
    // compared.
    QTextLayout layout(shown, box->font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(160);
      lines << shown.mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).remove(QChar(0x200B)).trimmed();
    }
    layout.endLayout();
    // Copies the message before closing, so the clipboard can be checked below.
    QTest::keySequence(box, QKeySequence::Copy);
    box->close();
  });
  messages.Inform("The whole file was copied to \"/projectmanagerdata/someone/tarvik-data/projects.dat.bak\" first.");
  // Joined and stripped of spaces, the lines give back the message, so the inserted marks change
  // no visible character.
  EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
            QStringLiteral("Thewholefilewascopiedto\"/projectmanagerdata/someone/tarvik-data/projects.dat.bak\"first."));
  // Every line holding part of the path, except the piece with the file name, must end at a '/'
  // that is not right after the opening quote.
  for (const QString& line : lines) {
    if (!line.contains(QLatin1Char('/')) || line.contains(QStringLiteral(".bak"))) continue;
    EXPECT_TRUE(line.endsWith(QLatin1Char('/')) && !line.endsWith(QStringLiteral("\"/"))) << line.toStdString();
  }
  // More than two lines show that the path itself was broken across lines.
  EXPECT_GT(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\"/projectmanagerdata/someone/")))
      << "a copy of the message holds the path as it is";
}

TEST_F(DialogsTest, ProjectDialogListsTheCategoriesAndSelectsTheFirst) {
  TTextList categories;
  categories.Add("Work");
  categories.Add("Home");
  TfrmCreateProject project(categories, messages, &owner);
  ASSERT_EQ(project.cbxCategories->count(), 2);
  EXPECT_EQ(project.cbxCategories->itemText(1), "Home");
  EXPECT_EQ(project.cbxCategories->currentText(), "Work");
  // Not editable, so only listed categories can be chosen.
  EXPECT_FALSE(project.cbxCategories->isEditable());

  // Without a category the project would show nowhere: Ok is refused.
  TTextList none;
  TfrmCreateProject empty(none, messages, &owner);
  TModalDriver::TSeenBox seen;
  // The box answer is queued inside the steps, just before the click that opens it. The dialog
  // stays open, and Cancel then makes exec() return false.
  EXPECT_FALSE(Run(empty, [this, &seen](TEntryDialog& d) {
    d.edtName->setText("Alone");
    driver.AnswerBox(true, &seen);
    guitest::Click(d.skButton1);
    EXPECT_TRUE(d.isVisible());
    guitest::Click(d.skButton2);
  }));
  EXPECT_EQ(seen.text, "Choose a category for the project. Use New Category to make one.");
}

// The keys reach the typing rules (tested on their own in date_mask_test)
// the way a user presses them.
TEST_F(DialogsTest, DateFieldsStoreTheDateTypedOverHomeASelectionOrAnEmptyText) {
  TfrmTask task(messages, &owner);
  EXPECT_EQ(task.edtStartDate->text(), Today());
  EXPECT_EQ(task.edtEndDate->text(), Today());

  TskDateEdit* field = task.edtStartDate;
  field->setText(QStringLiteral("12/10/2026"));
  // Home puts the cursor at 0, and eight digits fill all three parts, passing over the separators.
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClicks(field, QStringLiteral("01022009"));
  EXPECT_EQ(field->text(), QStringLiteral("01/02/2009"));
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Backspace);
  // Two Backspaces blank the last two year digits and leave the cursor at 8, where 13 refills
  // them.
  EXPECT_EQ(field->text(), QStringLiteral("01/02/20  "));
  QTest::keyClicks(field, QStringLiteral("13"));
  EXPECT_EQ(field->text(), QStringLiteral("01/02/2013"));
  QTest::keySequence(field, QKeySequence::SelectAll);
  QTest::keyClicks(field, QStringLiteral("1/2/2009"));
  EXPECT_EQ(field->text(), QStringLiteral(" 1/ 2/2009"));
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClicks(field, QStringLiteral("2/30"));  // no 30 February: the 0 is refused
  // The 3 is admitted as an unfinished day, so it stays in the field alone.
  EXPECT_EQ(field->text(), QStringLiteral(" 2/3 /2009"));

  // An empty text gives way to the first key, and typed separators pad one-digit parts with
  // blanks.
  field->setText(QString());
  QTest::keyClicks(field, QStringLiteral("7/5/2008"));
  EXPECT_EQ(field->text(), QStringLiteral(" 7/ 5/2008"));

  QApplication::clipboard()->setText(QStringLiteral("12/24/2008"));
  field->selectAll();
  QTest::keySequence(field, QKeySequence::Cut);
  // Cut leaves the blank mask in the field and puts the old text on the clipboard, replacing the
  // date set just before.
  EXPECT_EQ(field->text(), QStringLiteral("  /  /    "));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(" 7/ 5/2008"));
  QTest::keySequence(field, QKeySequence::Paste);
  EXPECT_EQ(field->text(), QStringLiteral(" 7/ 5/2008"));
  QApplication::clipboard()->setText(QStringLiteral("not a date"));
  field->selectAll();
  QTest::keySequence(field, QKeySequence::Paste);
  // A clipboard that does not parse leaves the field untouched, even with all of it selected.
  EXPECT_EQ(field->text(), QStringLiteral(" 7/ 5/2008"));

  // A date stored in another form is shown, and read back, unchanged.
  const QString stored = QStringLiteral("Tuesday, 1 July 2008");
  field->setText(stored);
  // setText does not reformat a text outside the mask's form.
  EXPECT_EQ(field->text(), stored);
}

TEST_F(DialogsTest, DateFieldDropsDownAMonthCalendarThatSetsTheText) {
  TfrmCreateProject project(TTextList{}, messages, &owner);
  TskDateEdit* field = project.edtEndDate;
  field->setText(QStringLiteral(" 7/ 5/2008"));
  // The drop-down opens as the active popup, found by its calendar's object name.
  guitest::Click(field->DropDownButton());
  auto* calendar = QApplication::activePopupWidget()
                       ? QApplication::activePopupWidget()->findChild<TskMonthCalendar*>("DropDownCalendar")
                       : nullptr;
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->Date(), QDate(2008, 7, 5));
  EXPECT_EQ(calendar->size(), QSize(200, 150));
  // Clicking a day sets the field in its padded form and closes the popup.
  QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->DayRect(QDate(2008, 7, 19)).center());
  EXPECT_EQ(field->text(), QStringLiteral(" 7/19/2008"));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(DialogsTest, TheDropDownCalendarsWeeksStartOnSunday) {
  TfrmTask task(messages, &owner);
  TskDateEdit* field = task.edtStartDate;
  // The week of 4 June 2008 runs from Sunday the 1st to Saturday the 7th.
  const std::pair<bool, QString> cases[] = {{true, QStringLiteral(" 6/ 1/2008")},
                                            {false, QStringLiteral(" 6/ 7/2008")}};
  for (const auto& [leftmost, picked] : cases) {
    field->setText(QStringLiteral(" 6/18/2008"));
    guitest::Click(field->DropDownButton());
    QWidget* popup = QApplication::activePopupWidget();
    auto* calendar = popup ? popup->findChild<TskMonthCalendar*>("DropDownCalendar") : nullptr;
    ASSERT_NE(calendar, nullptr);
    // The y of the row holding 4 June, the week of 1 to 7 June.
    const int y = calendar->DayRect(QDate(2008, 6, 4)).center().y();
    // x=2 hits the leftmost column and width-3 the rightmost, which must be Sunday the 1st and
    // Saturday the 7th.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, QPoint(leftmost ? 2 : calendar->width() - 3, y));
    EXPECT_EQ(field->text(), picked);
  }
}

}  // namespace
