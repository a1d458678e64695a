// The category and project tree: building it, following its selection, and
// the commands on categories and projects.
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include "controls/Button.h"
#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/StdLabel.h"
#include "controls/TreeView.h"
#include "gui/MainWindowFixture.h"
#include "ui/FCategory.h"
#include "ui/FNewProject.h"

namespace guitest {
namespace {

using Lines = std::vector<std::string>;
using TreeTest = MainWindowTest;

// The categories file as the window reads it, one name per CRLF-ended line: Work first, then Home.
const char kTwoCategories[] = "Work\r\nHome\r\n";
// Three projects, each running from its Header line to EndProject: Site under Work with one task
// line, Garden under Home, and Lost under lower-case "work", which matches neither entry exactly.
const char kThreeProjects[] =
    "Header^Site^Work^1/1/2008^2/1/2008^\r\n^False^,^Write^,^^,^^,^^\r\nEndProject\r\n"
    "Header^Garden^Home^^^\r\nEndProject\r\n"
    "Header^Lost^work^^^\r\nEndProject\r\n";

// The window's refusal is compared word for word, so this text must stay exactly as the window
// writes it.
const char kDeleteRefusal[] =
    "You can't delete a category with asociated projects! Please remove first the projects and try again.";

// Queues what the user does in the category dialog that Edit opens: checks
// that it offers `shown`, and renames the category to `typed`.
void ExpectCategoryEdit(TModalDriver& driver, const char* shown, const char* typed) {
  // Expect queues this handler for the next modal window. The captured pointers are read only when
  // the dialog opens, so they must still be valid then, as the string literals passed by the tests
  // are.
  driver.Expect([shown, typed](QWidget* dialog) {
    auto* category = qobject_cast<TfrmCategory*>(dialog);
    // ASSERT_NE leaves only this lambda, so when a different dialog opens, the checks and the
    // rename below are skipped.
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->windowTitle(), "Edit category");
    EXPECT_EQ(category->edtName->text(), shown);
    ClearAndType(category->edtName, typed);
    // skButton1 accepts the dialog; skButton2 is its cancel, as the tests below use it.
    Click(category->skButton1);
  });
}

TEST_F(TreeTest, ShowsCategoriesWithTheirProjectsComparedExactly) {
  // Open starts the window over the given categories and projects texts.
  Open(kTwoCategories, kThreeProjects);
  // "Lost" is filed under "work" in lower case, which the categories file
  // lacks: membership compares exactly, so "work" is a category of its own.
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Home", "  Garden", "work", "  Lost"}));
  EXPECT_EQ(window->Projects->Count(), 3);
  // After loading, the first category is expanded and nothing is selected, so the summary label
  // holds only its caption and two spaces.
  EXPECT_TRUE(Node("Work")->isExpanded());
  EXPECT_EQ(window->tvwMain->selectedItems().size(), 0);
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  ");
}

// A damaged task line in the first project: the window says so once, shows
// every project, and Save writes all that was read.
TEST_F(TreeTest, ADamagedLineLeavesOutOnlyItselfAndSaveKeepsTheRest) {
  TModalDriver::TSeenBox seen;
  // The box comes up while the file is loaded, so its answer must be queued before Open; seen
  // records its text.
  driver.AnswerBox(true, &seen);
  Open(kTwoCategories,
       "Header^Site^Work^^^\r\n^False^,^damaged^,^^\r\n^True^,^Kept^,^^,^^,^^\r\nEndProject\r\n"
       "Header^Garden^Home^^^\r\nEndProject\r\n");
  // Poll in 10 ms steps until every queued answer is used, giving up after about two seconds,
  // because the box may come only after Open returns.
  for (int waited = 0; driver.Pending() > 0 && waited < 2000; waited += 10) QTest::qWait(10);
  const std::string path = (folder.Path() / "projects.dat").string();
  EXPECT_EQ(seen.text.rfind(path + ": 1 line could not be read and was left out (line 2: a task line has 3 fields "
                                   "where 5 are needed).",
                            0),
            0u)
      << seen.text;
  // The message also names the copy of the whole file that was kept beside it.
  EXPECT_NE(seen.text.find(path + ".bak"), std::string::npos) << seen.text;
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Home", "  Garden"}));
  Click(window->btnSave);
  // Only the damaged line is missing from the saved bytes; the Kept task and Garden are written as
  // they were read.
  EXPECT_EQ(folder.Read("projects.dat"),
            "Header^Site^Work^^^\r\n^True^,^Kept^,^^,^^,^^\r\nEndProject\r\nHeader^Garden^Home^^^\r\nEndProject\r\n");
}

TEST_F(TreeTest, SelectingAProjectShowsItAndACategoryEmptiesTheSummary) {
  Open(kTwoCategories, kThreeProjects);
  // Node(name, parent) finds a project node under its category node.
  ClickNode(Node("Site", "Work"));
  ASSERT_NE(window->CurrentProject, nullptr);
  EXPECT_EQ(window->CurrentProject->Name, "Site");
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  Site");
  // Site has one task line, so the list shows one row.
  EXPECT_EQ(window->lvwItems->RowCount(), 1);
  // A category node empties the label and the task list but leaves CurrentProject on Site.
  ClickNode(Node("Home"));
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  ");
  EXPECT_EQ(window->lvwItems->RowCount(), 0);
  EXPECT_EQ(window->CurrentProject->Name, "Site") << "the current project is kept";
}

TEST_F(TreeTest, NewCategoriesAreAppendedAndDuplicatesIgnoringCaseIgnoredSilently) {
  Open();
  // The duplicate check ignores case, so "work" and "WORK" add nothing and raise no box; " Home "
  // keeps its spaces and is added, since it duplicates nothing.
  NewCategory("Work");
  NewCategory("work");
  NewCategory("WORK");
  NewCategory(" Home ");
  EXPECT_EQ(TreeText(), (Lines{"Work", " Home "}));
  EXPECT_EQ(window->Projects->Categories.Count(), 2);
}

TEST_F(TreeTest, ANewProjectIsSelectedAndShownAtOnce) {
  Open(kTwoCategories);
  NewProject("Launch", "Home");
  // The new project appears under its category and is selected at once.
  EXPECT_EQ(TreeText(), (Lines{"Work", "Home", "  Launch"}));
  ASSERT_NE(window->CurrentProject, nullptr);
  EXPECT_EQ(window->CurrentProject->Category, "Home");
  EXPECT_EQ(window->CurrentProject->Tasks.Count(), 0) << "new projects start without tasks";
  EXPECT_EQ(window->tvwMain->selectedItems().value(0), Node("Launch", "Home"));
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  Launch");
  // Dates are the texts the date fields showed.
  EXPECT_EQ(window->CurrentProject->StartDate.size(), 10u);
}

// A project of a file that names no category shows under a node that
// stands for none, and can be edited into a real category.
TEST_F(TreeTest, AProjectWithoutACategoryShowsUnderNoCategoryUntilEditedIntoOne) {
  // An empty categories text and a project whose category field is empty.
  Open("", "Header^Homeless^^^^\r\nEndProject\r\n");
  // The project stands under "(No category)" while its Category stays the empty string.
  EXPECT_EQ(TreeText(), (Lines{"(No category)", "  Homeless"}));
  ASSERT_EQ(window->Projects->Count(), 1);
  EXPECT_EQ(window->Projects->Objects(0)->Category, "");

  ClickNode(Node("(No category)"));
  window->Rename1->trigger();  // the node stands for no entry: nothing to edit
  NewCategory("Work");
  // With Work as the only category, the edit dialog offers it, and accepting files Homeless there,
  // after which the tree has no "(No category)" node.
  ClickNode(Node("Homeless", "(No category)"));
  driver.Expect([](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->cbxCategories->currentText(), "Work");
    Click(project->skButton1);
  });
  window->Rename1->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Homeless"}));
}

TEST_F(TreeTest, WithoutCategoriesNewProjectOffersOneFirstAndCancelMakesNothing) {
  Open();
  TModalDriver::TSeenBox offer;
  // Answering false picks Cancel on the box that offers to make a category first.
  driver.AnswerBox(false, &offer);
  Click(window->btn1);
  // had_cancel shows that the box offered Cancel at all.
  EXPECT_TRUE(offer.had_cancel);
  EXPECT_TRUE(TreeText().empty());
  EXPECT_EQ(window->Projects->Count(), 0);
}

TEST_F(TreeTest, MenuAndButtonCreateProjectsAlikeAndSameNamesShowTheFirst) {
  Open(kTwoCategories, kThreeProjects);
  // A second Site is made through the fixture's helper; the third comes through the menu action
  // with the dialog's default category, which is Work, as the tree shows.
  NewProject("Site", "Work");
  driver.Expect([](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    ASSERT_NE(project, nullptr);
    TypeInto(project->edtName, "Site");
    Click(project->skButton1);
  });
  window->AddProject1->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "  Site", "  Site", "Home", "  Garden", "work", "  Lost"}));
  // The last node of the name is selected, and shows the first project.
  EXPECT_EQ(window->tvwMain->selectedItems().value(0), Node("Work")->child(2));
  // The lookup goes by name and finds the first project called Site, Objects(0), whichever of the
  // three nodes is selected.
  EXPECT_EQ(window->CurrentProject, window->Projects->Objects(0));
  // Clicking the middle node shows that same first project.
  ClickNode(Node("Work")->child(1));
  EXPECT_EQ(window->CurrentProject, window->Projects->Objects(0));
}

TEST_F(TreeTest, EditingAProjectKeepsItsTasksAndPlaceAndSelectsIt) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Site", "Work"));
  driver.Expect([](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    ASSERT_NE(project, nullptr);
    // In edit mode the dialog changes its title and hides the default check box.
    EXPECT_EQ(project->windowTitle(), "Edit current project");
    EXPECT_EQ(project->edtName->text(), "Site");
    EXPECT_EQ(project->cbxCategories->currentText(), "Work");
    EXPECT_EQ(project->edtStartDate->text(), "1/1/2008") << "stored dates are shown unchanged";
    EXPECT_TRUE(project->chkDefault->isHidden());
    ClearAndType(project->edtName, "Shop");
    // Index 1 of the box is Home, so the edit moves Site to the second category.
    project->cbxCategories->setCurrentIndex(1);
    Click(project->skButton1);
  });
  window->Rename1->trigger();
  // Shop shows under Home ahead of Garden, since it keeps index 0 in the project list.
  EXPECT_EQ(TreeText(), (Lines{"Work", "Home", "  Shop", "  Garden", "work", "  Lost"}));
  EXPECT_EQ(window->Projects->Strings(0), "Shop");
  // Its one task survives the edit.
  EXPECT_EQ(window->Projects->Objects(0)->Tasks.Count(), 1);
  EXPECT_EQ(window->tvwMain->selectedItems().value(0), Node("Shop", "Home"));
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  Shop");
}

TEST_F(TreeTest, EditingAProjectSelectsItsOwnCategoryInTheBox) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Garden", "Home"));
  // shown is read only after trigger returns, by which time the dialog has run and been cancelled.
  std::string shown;
  driver.Expect([&shown](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    shown = project->cbxCategories->currentText().toStdString();
    Click(project->skButton2);
  });
  window->Rename1->trigger();
  // The box preselects Garden's own category rather than the first one in the list.
  EXPECT_EQ(shown, "Home");
}

TEST_F(TreeTest, RenamingACategoryRenamesItsProjectsAndMayDuplicateAName) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Home"));
  // Renaming Home to Work is allowed even though Work already exists.
  ExpectCategoryEdit(driver, "Home", "Work");
  window->Rename1->trigger();
  // Each Work node lists every project whose category is exactly "Work", so both show Site and
  // Garden; Lost stays under "work".
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "  Garden", "Work", "  Site", "  Garden", "work", "  Lost"}));
  EXPECT_EQ(window->Projects->Objects(1)->Category, "Work");
  EXPECT_EQ(window->Projects->Objects(2)->Category, "work") << "membership compares exactly";
  // The rename leaves nothing selected.
  EXPECT_EQ(window->tvwMain->selectedItems().size(), 0);
}

TEST_F(TreeTest, CategoriesDifferingOnlyInCaseAreEditedAndDeletedOnTheirOwnEntry) {
  Open("Work\r\nWORK\r\n");
  // topLevelItem(1) is the WORK entry; the rename must change it and not the Work entry, which
  // equals it when case is ignored.
  ClickNode(window->tvwMain->topLevelItem(1));
  ExpectCategoryEdit(driver, "WORK", "Jobs");
  window->Rename1->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "Jobs"}));

  NewCategory("Spare");
  // SetString puts "JOBS" straight into the list, past the checks New Category makes, and FillTree
  // rebuilds the tree from the model so that the node appears.
  window->Projects->Categories.SetString(2, "JOBS");
  window->FillTree("");
  ClickNode(window->tvwMain->topLevelItem(2));
  driver.AnswerBox(true);
  // The Delete key, once confirmed, removes the third entry, JOBS, and leaves Jobs in place.
  QTest::keyClick(window->tvwMain, Qt::Key_Delete);
  EXPECT_EQ(TreeText(), (Lines{"Work", "Jobs"}));
}

TEST_F(TreeTest, DeletingACategoryAsksFirstThenRefusesWhenProjectsAreFiledInIt) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Work"));
  TModalDriver::TSeenBox question, refusal;
  // Two answers are queued in the order the boxes come: the question, then the refusal.
  driver.AnswerBox(true, &question);
  driver.AnswerBox(true, &refusal);
  window->Delete1->trigger();
  EXPECT_EQ(question.text, "Are you sure to delete current category?");
  EXPECT_TRUE(question.had_cancel);
  EXPECT_EQ(question.caption, "Information");
  EXPECT_EQ(refusal.text, kDeleteRefusal);
  EXPECT_TRUE(refusal.had_cancel) << "the refusal offers OK and Cancel, and its answer is not used";
  // Work, Home and the "work" that its project brought all stay.
  EXPECT_EQ(window->Projects->Categories.Count(), 3);
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Home", "  Garden", "work", "  Lost"}));
}

TEST_F(TreeTest, DeletingAnEmptyCategoryCancelledThenConfirmed) {
  // Empty is the second category; Home and work come from the projects, which makes four entries.
  Open("Work\r\nEmpty\r\n", kThreeProjects);
  ClickNode(Node("Empty"));
  // Declining leaves the category in place; confirming it next removes it.
  driver.AnswerBox(false);
  window->Delete1->trigger();
  EXPECT_EQ(window->Projects->Categories.Count(), 4);
  driver.AnswerBox(true);
  window->Delete1->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Home", "  Garden", "work", "  Lost"}));
}

TEST_F(TreeTest, DeletingAProjectWithTheDeleteKeyAsksAndEmptiesTheSummary) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Site", "Work"));
  TModalDriver::TSeenBox question;
  // The first Delete key is declined: nothing changes and Site stays shown.
  driver.AnswerBox(false, &question);
  QTest::keyClick(window->tvwMain, Qt::Key_Delete);
  EXPECT_EQ(question.text, "Are you sure to delete current project?");
  EXPECT_EQ(window->Projects->Count(), 3);
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  Site");

  driver.AnswerBox(true);
  QTest::keyClick(window->tvwMain, Qt::Key_Delete);
  EXPECT_EQ(window->Projects->Count(), 2);
  // A confirmed delete clears CurrentProject, the label and the task list.
  EXPECT_EQ(window->CurrentProject, nullptr);
  EXPECT_EQ(TreeText(), (Lines{"Work", "Home", "  Garden", "work", "  Lost"}));
  EXPECT_EQ(window->lblProjName->text(), "Project Name:  ");
  EXPECT_EQ(window->lvwItems->RowCount(), 0);
}

// Right-clicks `node` and picks `item` from the menu that opens, both with
// the mouse.
void PickFromMenu(TfrmMain& window, QTreeWidgetItem* node, QAction* item) {
  ASSERT_NE(node, nullptr);
  // visualItemRect is in viewport coordinates, so the right-click goes to the viewport, at the
  // middle of the node.
  QTest::mouseClick(window.tvwMain->viewport(), Qt::RightButton, Qt::NoModifier,
                    window.tvwMain->visualItemRect(node).center());
  // The menu must be open before its action's geometry can be clicked.
  ASSERT_TRUE(window.skPopupMenu1->isVisible());
  QTest::mouseClick(window.skPopupMenu1, Qt::LeftButton, Qt::NoModifier,
                    window.skPopupMenu1->actionGeometry(item).center());
}

TEST_F(TreeTest, EditAndDeletePickedFromTheMenuActOnTheTreesSelectionNotTheClickedNode) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Garden", "Home"));
  TModalDriver::TSeenBox question;
  driver.AnswerBox(true, &question);
  // The right-click lands on Work, but Delete asks about a project and removes Garden, the node
  // that was selected before.
  PickFromMenu(*window, Node("Work"), window->Delete1);
  EXPECT_EQ(question.text, "Are you sure to delete current project?");
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Home", "work", "  Lost"}));

  ClickNode(Node("Home"));
  ExpectCategoryEdit(driver, "Home", "House");
  // Likewise Rename, picked over Site, edits the selected Home category.
  PickFromMenu(*window, Node("Site", "Work"), window->Rename1);
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "House", "work", "  Lost"}));
  // Picking an action closes the menu.
  EXPECT_FALSE(window->skPopupMenu1->isVisible());
}

TEST_F(TreeTest, EditAndDeleteWithNothingSelectedDoNothing) {
  Open(kTwoCategories, kThreeProjects);
  // No handlers or answers are queued, so these must open no dialog or box.
  window->Rename1->trigger();
  window->Delete1->trigger();
  QTest::keyClick(window->tvwMain, Qt::Key_Delete);
  // Gives any delayed reaction to the key time to run before the counts are read.
  QTest::qWait(30);
  EXPECT_EQ(window->Projects->Count(), 3);
  EXPECT_EQ(window->Projects->Categories.Count(), 3);
}

TEST_F(TreeTest, CancelledDialogsChangeNothing) {
  Open(kTwoCategories, kThreeProjects);
  ClickNode(Node("Site", "Work"));
  driver.Expect([](QWidget* dialog) {
    auto* project = qobject_cast<TfrmCreateProject*>(dialog);
    ClearAndType(project->edtName, "Renamed");
    // skButton2 cancels after the name was changed in the field.
    Click(project->skButton2);
  });
  window->Rename1->trigger();
  // Closing the New Category dialog with close() instead of a button must also add nothing; the
  // static_cast relies on the window being a QDialog.
  driver.Expect([](QWidget* dialog) { static_cast<QDialog*>(dialog)->close(); });
  window->NewCategory1->trigger();
  EXPECT_EQ(TreeText(), (Lines{"Work", "  Site", "Home", "  Garden", "work", "  Lost"}));
  // The project node stays selected.
  EXPECT_EQ(window->tvwMain->selectedItems().value(0), Node("Site", "Work"));
}

}  // namespace
}  // namespace guitest
