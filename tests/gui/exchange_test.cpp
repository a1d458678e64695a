// Export and import from the window's system menu: the skinned chooser
// driven from the keyboard, an import as one undoable change, and a file
// that cannot be imported changing nothing.
#include <QAction>
#include <QTest>

#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/TreeView.h"
#include "gui/MainWindowFixture.h"
#include "ui/FChooseFile.h"

namespace guitest {
namespace {

using ExchangeTest = MainWindowTest;
using Lines = std::vector<std::string>;

// A single category, "Work". Open takes it together with kProjects as the window's starting data.
const char kCategories[] = "Work\r\n";
// One project, "Site" in "Work", with one task, "Write", whose flag is False. The export below is
// expected to turn this into a two-line CSV, and projects.dat must still equal it after the
// import.
const char kProjects[] = "Header^Site^Work^^^\r\n^False^,^Write^,^^,^^,^^\r\nEndProject\r\n";

// Finds a window action by its visible caption, so the test fires the same command a user would
// pick. It throws, naming the caption, when nothing matches, so the test fails there instead of
// acting on a missing action.
QAction& Command(TfrmMain& window, const QString& caption) {
  for (QAction* action : window.actions())
    if (action->text() == caption) return *action;
  throw std::runtime_error("no window command " + caption.toStdString());
}

// Answers the chooser as a keyboard user would: the name typed, then Enter.
void ChooseByName(TModalDriver& driver, const QString& folder, const QString& name) {
  // The handler is queued before the command that opens the chooser is triggered. Afterwards the
  // caller checks Pending() to confirm the handler ran.
  driver.Expect([folder, name](QWidget* dialog) {
    // qobject_cast gives null when the modal is some other dialog, and the assertion then ends the
    // handler.
    auto* chooser = qobject_cast<TfrmChooseFile*>(dialog);
    ASSERT_NE(chooser, nullptr);
    // The typed text is a full path, the folder, then '/', then the name, for example
    // <folder>/site.csv.
    ClearAndType(chooser->edtName, folder + QLatin1Char('/') + name);
    QTest::keyClick(chooser->edtName, Qt::Key_Return);
  });
}

// All three parts share one window: the export writes the file the import reads back, and the
// refused import runs on top of the imported state.
TEST_F(ExchangeTest, ExportAndImportGoThroughTheChooserAndAnImportUndoesWhole) {
  Open(kCategories, kProjects);
  const QString here = QString::fromStdString(folder.Path().string());
  ClickNode(Node("Site", "Work"));
  ChooseByName(driver, here, "site.csv");
  // AnswerBox queues an accepting answer for the message box the command shows and copies that
  // box's text into exported.
  TModalDriver::TSeenBox exported;
  driver.AnswerBox(true, &exported);
  Command(*window, "Export Selected Project...").trigger();
  // Zero pending means both the chooser handler and the box answer were used.
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_NE(exported.text.find("site.csv"), std::string::npos) << exported.text;
  // The expected file begins with the UTF-8 byte order mark and uses CRLF line ends. The empty
  // dates stay empty, and the task's False flag appears as "No" under Done.
  EXPECT_EQ(folder.Read("site.csv"),
            "\xEF\xBB\xBF" "Category,Project,Project Start,Project End,Task,Notes,Task Start,Task End,Done\r\n"
            "Work,Site,,,Write,,,,No\r\n");

  // The chooser lists the file; Enter on its row imports it.
  driver.Expect([](QWidget* dialog) {
    auto* chooser = qobject_cast<TfrmChooseFile*>(dialog);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->edtName->text(), "site.csv") << "the chooser opens on the folder's first file";
    // Walks the rows looking for the caption; ASSERT_LT fails when the loop ran past the last row,
    // that is, when the file is not listed.
    int row = 0;
    while (row < chooser->lvwFiles->RowCount() && chooser->lvwFiles->Row(row).caption != "site.csv") ++row;
    ASSERT_LT(row, chooser->lvwFiles->RowCount());
    chooser->lvwFiles->SelectRow(row);
    // Here Enter is pressed on the list row rather than in the name field.
    QTest::keyClick(chooser->lvwFiles, Qt::Key_Return);
  });
  TModalDriver::TSeenBox imported;
  driver.AnswerBox(true, &imported);
  Command(*window, "Import...").trigger();
  EXPECT_EQ(driver.Pending(), 0);
  // The counts reflect kProjects read back: one project, its one task, no planned hours.
  EXPECT_NE(imported.text.find("imported 1 projects, 1 tasks, 0 planned hours; left out 0"), std::string::npos)
      << imported.text;
  // The imported project is added next to the existing one, not merged into it, so "Work" shows
  // "Site" twice.
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "  Site"}));
  // child(1) under Work is the second "Site", the one just imported.
  EXPECT_EQ(window->tvwMain->currentItem(), Node("Site", "Work")->parent()->child(1)) << "the import is shown";
  // A leading "*" in the title marks unsaved changes.
  EXPECT_TRUE(window->windowTitle().startsWith("*"));
  EXPECT_EQ(folder.Read("projects.dat"), kProjects) << "nothing is written until Save Changes";
  // One undo removes the imported project and its task together, and one redo brings both back.
  window->actUndo->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site"}));
  window->actRedo->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "  Site"}));

  // A file cut off names its line and changes nothing.
  folder.Write("cut.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nSUMMARY:Half\r\n");
  // The file stops inside an open VTODO with no END lines.
  ChooseByName(driver, here, "cut.ics");
  TModalDriver::TSeenBox refused;
  driver.AnswerBox(true, &refused);
  Command(*window, "Import...").trigger();
  EXPECT_EQ(driver.Pending(), 0);
  // The refusal names the file in quotes, followed by a line position.
  EXPECT_NE(refused.text.find("cut.ics\", line"), std::string::npos) << refused.text;
  EXPECT_NE(refused.text.find("Nothing was imported."), std::string::npos) << refused.text;
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "  Site"}));
  window->actUndo->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site"})) << "the refused import is no step to undo";
}

}  // namespace
}  // namespace guitest
