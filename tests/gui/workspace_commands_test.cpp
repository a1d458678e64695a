// The window over its workspace: the unsaved mark, Save and the word after
// it, undo and redo showing what they changed, the category a project needs,
// and the changes a killed program left behind.
#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QTest>
#include <filesystem>

#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/StdLabel.h"
#include "controls/TreeView.h"
#include "gui/MainWindowFixture.h"
#include "model/DataFileFormats.h"
#include "ui/FCategory.h"
#include "ui/FNewProject.h"
#include "workspace/recovery/RecoveryCopy.h"

namespace guitest {
namespace {

using WorkspaceCommandsTest = MainWindowTest;

// Two projects: Site, with Draw not done and Write done, and Shop without tasks. These bytes are
// compared with the saved file after the undo.
const std::string kProjects =
    "Header^Site^Work^1/1/2008^2/1/2008^\r\n^False^,^Draw^,^^,^^,^^\r\n^True^,^Write^,^^,^^,^^\r\nEndProject\r\n"
    "Header^Shop^Work^^^\r\nEndProject\r\n";

// Queues a handler that copies the message box's text into text, when given, and clicks the first
// button whose caption matches; ADD_FAILURE marks a box that has no such button.
void PressButton(TModalDriver& driver, const QString& caption, std::string* text = nullptr) {
  driver.Expect([caption, text](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    if (text) *text = box->text().toStdString();
    for (QAbstractButton* shown : box->buttons())
      if (shown->text() == caption) return shown->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
  });
}

TEST_F(WorkspaceCommandsTest, TheMarkFollowsTheChangesAndUndoAfterSaveGivesTheSameBytes) {
  Open("Work\r\n", kProjects);
  const QString title = window->windowTitle();
  ClickNode(Node("Site", "Work"));
  // Selecting row 1 writes back the check box as it stands, which records no change, so the title
  // and Undo stay as they were.
  ClickRow(window->lvwItems, 1);  // a selection writes the check state back: no change
  EXPECT_EQ(window->windowTitle(), title);
  EXPECT_FALSE(window->actUndo->isEnabled());

  // Ticking Draw is a change, so the title gains a leading asterisk.
  window->lvwItems->SetChecked(0, true);
  EXPECT_EQ(window->windowTitle(), "*" + title);
  window->actSave->trigger();
  EXPECT_EQ(window->windowTitle(), title);
  EXPECT_TRUE(window->lblSaved->text().startsWith("Saved at ")) << window->lblSaved->text().toStdString();
  // The saved file now holds the tick.
  EXPECT_NE(folder.Read("projects.dat"), kProjects);

  window->actUndo->trigger();
  // Undo after a save brings the mark back, since the window no longer matches the file, and
  // clears the saved label.
  EXPECT_EQ(window->windowTitle(), "*" + title) << "undoing past a save";
  EXPECT_TRUE(window->lblSaved->text().isEmpty());
  EXPECT_FALSE(window->CurrentProject->Tasks.Objects(0)->Done);
  // Undo selects row 0, the task it changed.
  EXPECT_EQ(window->lvwItems->SelectedRow(), 0) << "the undone tick is shown";
  window->actSave->trigger();
  // Saving the undone model gives the file's original bytes exactly.
  EXPECT_EQ(folder.Read("projects.dat"), kProjects);
}

TEST_F(WorkspaceCommandsTest, UndoAndRedoOfADeletedProjectShowAndSelectIt) {
  Open("Work\r\n", kProjects);
  ClickNode(Node("Site", "Work"));
  driver.AnswerBox(true);
  window->Delete1->trigger();
  EXPECT_EQ(Node("Site", "Work"), nullptr);
  window->actUndo->trigger();
  ASSERT_NE(Node("Site", "Work"), nullptr);
  EXPECT_TRUE(Node("Site", "Work")->isSelected());
  // Undo puts Site back at index 0, selects its node and lists its two tasks.
  EXPECT_EQ(window->CurrentProject, window->Projects->Objects(0));
  EXPECT_EQ(window->lvwItems->RowCount(), 2);
  window->actRedo->trigger();
  // Redo deletes it again and empties the list.
  EXPECT_EQ(Node("Site", "Work"), nullptr);
  EXPECT_EQ(window->lvwItems->RowCount(), 0);
}

TEST_F(WorkspaceCommandsTest, AProjectNeedsACategoryAndNewProjectOffersToMakeOne) {
  Open();
  std::string offer;
  // Handlers are used in the order the windows come: the box offering a category, the category
  // dialog, then the project dialog queued by NewProject.
  PressButton(driver, "OK", &offer);
  driver.Expect([](QWidget* dialog) {
    auto* category = qobject_cast<TfrmCategory*>(dialog);
    ASSERT_NE(category, nullptr);
    TypeInto(category->edtName, QStringLiteral("Home"));
    Click(category->skButton1);
  });
  NewProject("Garden");
  EXPECT_NE(offer.find("there is none yet"), std::string::npos) << offer;
  EXPECT_EQ(TreeText(), (std::vector<std::string>{"Home", "  Garden"}));

  // An empty category box is refused, whatever the name.
  driver.Expect([this](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    ASSERT_NE(project, nullptr);
    TypeInto(project->edtName, QStringLiteral("Lost"));
    project->cbxCategories->setCurrentIndex(-1);
    // The answer for the refusal is queued inside this handler, just before OK raises the box, so
    // no earlier box takes it.
    TModalDriver::TSeenBox seen;
    driver.AnswerBox(true, &seen);
    Click(project->skButton1);
    EXPECT_EQ(seen.text, "Choose a category for the project. Use New Category to make one.");
    // The refused dialog stays open, and cancelling it adds no project.
    EXPECT_TRUE(project->isVisible());
    Click(project->skButton2);
  });
  Click(window->btn1);
  EXPECT_EQ(window->Projects->Count(), 1);
}

// A copy of the changes as a program killed now would leave them.
void LeaveCopy(const TTempAppFolder& folder, const std::string& projects) {
  // The copy holds a model with Work, the given projects and no planner entries.
  TProjects model;
  model.Categories.Add("Work");
  datafiles::ReadProjects(projects, model);
  const THours hours;
  // The copy goes in a folder of its own under the recovery folder beside the data files.
  const std::filesystem::path left = folder.Path() / ".tarvik-recovery" / "999999999";
  std::filesystem::create_directories(left);
  platform::WriteWholeFileAtomically((left / "changes").string(),
                                     workspace::recovery::CopyText(model, hours));
}

TEST_F(WorkspaceCommandsTest, ChangesLeftByAKilledProgramAreOfferedAndRestoredUnsaved) {
  folder.Write("categories.dat", "Work\r\n");
  folder.Write("projects.dat", kProjects);
  const std::string changed = "Header^Renamed^Work^^^\r\nEndProject\r\n";
  // The data files are written before the copy, so the copy is the newer one.
  LeaveCopy(folder, changed);
  std::string question;
  PressButton(driver, "Restore", &question);
  Open();
  // The question may come after Open returns, so poll until it has been answered, for about two
  // seconds at most.
  for (int waited = 0; driver.Pending() > 0 && waited < 2000; waited += 10) QTest::qWait(10);
  EXPECT_EQ(question.rfind("Project Tarvik was closed without saving your changes of ", 0), 0u) << question;
  EXPECT_EQ(TreeText(), (std::vector<std::string>{"Work", "  Renamed"}));
  EXPECT_TRUE(window->windowTitle().startsWith("*"));
  // Restoring removes the copy's folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".tarvik-recovery" / "999999999"));
  EXPECT_EQ(folder.Read("projects.dat"), kProjects) << "restored as unsaved changes, not written";
  // One undo goes back to the files' contents, so the restored changes form a single undo step.
  window->actUndo->trigger();
  EXPECT_EQ(TreeText(), (std::vector<std::string>{"Work", "  Site", "  Shop"}));
}

TEST_F(WorkspaceCommandsTest, ACopyOlderThanTheDataFilesGoesWithoutAQuestion) {
  LeaveCopy(folder, "Header^Renamed^Work^^^\r\nEndProject\r\n");
  // The wait makes the data file, written after the copy, the newer of the two.
  QTest::qWait(20);
  folder.Write("projects.dat", kProjects);
  Open("Work\r\n");
  QTest::qWait(50);
  // No handler is queued, so no question may be asked; the old copy is removed with its folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".tarvik-recovery"));
  EXPECT_EQ(TreeText(), (std::vector<std::string>{"Work", "  Site", "  Shop"}));
}

}  // namespace
}  // namespace guitest
