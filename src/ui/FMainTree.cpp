// The category and project tree: building it from the model, following its
// selection, and the commands that create, edit and delete categories and
// projects.
#include <QTreeWidgetItem>
#include <memory>

#include "controls/DateEdit.h"
#include "controls/Edit.h"
#include "controls/MessageBox.h"
#include "controls/TreeView.h"
#include "platform/ScopedFlag.h"
#include "skin/qt/QtText.h"
#include "ui/FCategory.h"
#include "ui/FMain.h"
#include "ui/FNewProject.h"
#include "workspace/CategoryEdits.h"
#include "workspace/ProjectEdits.h"

namespace {

constexpr int kFolderImage = 0;
constexpr int kBookImage = 1;
const QString kNoCategory = QStringLiteral("(No category)");

std::string TextOf(const QTreeWidgetItem* node) { return node->text(0).toStdString(); }

// Whether some project names no category, while the list holds no category
// with an empty name (a blank line of categories.dat) to show it under.
bool HasUnfiledProjects(const TProjects& projects) {
  for (int c = 0; c < projects.Categories.Count(); ++c)
    if (projects.Categories.Strings(c).empty()) return false;
  for (int p = 0; p < projects.Count(); ++p)
    if (projects.Objects(p)->Category.empty()) return true;
  return false;
}

workspace::TProjectFields FieldsOf(const TfrmCreateProject& dialog) {
  return {dialog.edtName->text().toStdString(), dialog.cbxCategories->currentText().toStdString(),
          dialog.edtStartDate->text().toStdString(), dialog.edtEndDate->text().toStdString()};
}

}  // namespace

void TfrmMain::FillTree(const std::string& SelectName) {
  ClearProjectSummary();
  {
    const TScopedFlag emptying(emptying_tree_);
    tvwMain->clear();
  }
  // The nodes are built apart and handed to the tree at once, so that a tree
  // of thousands of projects fills in one go.
  QList<QTreeWidgetItem*> categories;
  QTreeWidgetItem* selected = nullptr;
  // Projects filed under no category at all come last, under a node of
  // their own that stands for no entry of the list, so that they can be
  // selected and edited into a real category.
  const bool unfiled = HasUnfiledProjects(*Projects);
  for (int c = 0; c < Projects->Categories.Count() + (unfiled ? 1 : 0); ++c) {
    const bool real = c < Projects->Categories.Count();
    const std::string category = real ? Projects->Categories.Strings(c) : std::string();
    auto category_node = std::make_unique<QTreeWidgetItem>(QStringList(real ? ToQ(category) : kNoCategory));
    category_node->setIcon(0, ImageList1[kFolderImage]);
    for (int p = 0; p < Projects->Count(); ++p) {
      const TProject& project = *Projects->Objects(p);
      if (project.Category != category) continue;
      auto project_node = std::make_unique<QTreeWidgetItem>(QStringList(ToQ(project.Name)));
      project_node->setIcon(0, ImageList1[kBookImage]);
      if (!SelectName.empty() && project.Name == SelectName) selected = project_node.get();
      category_node->addChild(project_node.release());  // the category node owns it now
    }
    categories.append(category_node.release());  // the tree takes them below
  }
  tvwMain->addTopLevelItems(categories);
  for (QTreeWidgetItem* node : categories)
    if (node->childCount() > 0) node->setExpanded(true);
  // Selecting reaches tvwMainChange, which shows the project at once.
  if (selected) tvwMain->setCurrentItem(selected);
}

QTreeWidgetItem* TfrmMain::SelectedNode() const {
  const QList<QTreeWidgetItem*> selection = tvwMain->selectedItems();
  return selection.isEmpty() ? nullptr : selection.first();
}

void TfrmMain::tvwMainChange(QTreeWidgetItem* Node) {
  if (SuppressChange || !Node) return;
  if (Node->parent()) {
    int index = -1;
    CurrentProject = Projects->FindProjectByName(TextOf(Node), index);
    if (CurrentProject) ShowProjectSummary();
  } else {
    ClearProjectSummary();
  }
}

void TfrmMain::tvwMainKeyDown(int Key, bool* Handled) {
  if (Key != Qt::Key_Delete) return;
  *Handled = true;
  Delete1Click();
}

void TfrmMain::NewCategory1Click() {
  const auto dialog = std::make_unique<TfrmCategory>(*msgMain, this);
  dialog->setWindowTitle(QStringLiteral("Add new category"));
  if (dialog->exec() != QDialog::Accepted) return;
  if (Workspace->Do(std::make_unique<workspace::TAddCategory>(dialog->edtName->text().toStdString())) ==
      workspace::TOutcome::Changed)
    FillTree("");
}

void TfrmMain::btn1Click() {
  // A project is filed under a category; with none yet, one is made first.
  if (Projects->Categories.Empty()) {
    if (!msgMain->Confirm("A project is filed under a category, and there is none yet. Do you want to make one now?"))
      return;
    NewCategory1Click();
    if (Projects->Categories.Empty()) return;
  }
  const auto dialog = std::make_unique<TfrmCreateProject>(Projects->Categories, *msgMain, this);
  if (dialog->exec() != QDialog::Accepted) return;
  auto add = std::make_unique<workspace::TAddProject>(FieldsOf(*dialog), dialog->chkDefault->isChecked());
  const workspace::TAddProject& added = *add;  // the workspace keeps it
  if (Workspace->Do(std::move(add)) != workspace::TOutcome::Changed) return;
  CurrentProject = added.Added();
  FillTree(CurrentProject->Name);
}

void TfrmMain::AddProject1Click() { btn1Click(); }

int TfrmMain::CategoryIndexOfNode(const QTreeWidgetItem* node) const {
  // Every change of the category list rebuilds the tree, so a top-level
  // node's position is its entry's position; this keeps two categories that
  // differ only in letter case apart.
  const int index = tvwMain->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
  if (index < 0 || index >= Projects->Categories.Count()) return -1;
  return Projects->Categories.Strings(index) == TextOf(node) ? index : -1;
}

void TfrmMain::Rename1Click() {
  const QTreeWidgetItem* node = SelectedNode();
  if (!node) return;
  if (node->parent())
    EditProject(TextOf(node));
  else
    EditCategory(node);
}

void TfrmMain::EditProject(const std::string& name) {
  int index = -1;
  TProject* project = Projects->FindProjectByName(name, index);
  if (!project) return;
  const auto dialog = std::make_unique<TfrmCreateProject>(Projects->Categories, *msgMain, this);
  dialog->setWindowTitle(QStringLiteral("Edit current project"));
  dialog->edtName->setText(ToQ(project->Name));
  // The project's own entry, not the first whose name differs only in
  // letter case: Ok must not move the project to another category.
  const int category = dialog->cbxCategories->findText(ToQ(project->Category), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (dialog->cbxCategories->count() > 0) dialog->cbxCategories->setCurrentIndex(category >= 0 ? category : 0);
  dialog->edtStartDate->setText(ToQ(project->StartDate));
  dialog->edtEndDate->setText(ToQ(project->EndDate));
  dialog->chkDefault->hide();
  if (dialog->exec() != QDialog::Accepted) return;
  if (Workspace->Do(std::make_unique<workspace::TEditProject>(*project, FieldsOf(*dialog))) ==
      workspace::TOutcome::Changed)
    FillTree(project->Name);
}

void TfrmMain::EditCategory(const QTreeWidgetItem* node) {
  const int index = CategoryIndexOfNode(node);
  if (index < 0) return;
  const auto dialog = std::make_unique<TfrmCategory>(*msgMain, this);
  dialog->setWindowTitle(QStringLiteral("Edit category"));
  dialog->edtName->setText(node->text(0));
  if (dialog->exec() != QDialog::Accepted) return;
  if (Workspace->Do(std::make_unique<workspace::TRenameCategory>(index, dialog->edtName->text().toStdString())) ==
      workspace::TOutcome::Changed)
    FillTree("");
}

void TfrmMain::Delete1Click() {
  const QTreeWidgetItem* node = SelectedNode();
  if (!node) return;
  if (node->parent())
    DeleteProject(TextOf(node));
  else
    DeleteCategory(node);
}

void TfrmMain::DeleteProject(const std::string& name) {
  int index = -1;
  TProject* project = Projects->FindProjectByName(name, index);
  if (!project) return;
  if (!msgMain->Confirm("Are you sure to delete current project?")) return;
  CurrentProject = nullptr;
  Workspace->Do(std::make_unique<workspace::TDeleteProject>(*project));
  FillTree("");
}

void TfrmMain::DeleteCategory(const QTreeWidgetItem* node) {
  const int index = CategoryIndexOfNode(node);
  if (index < 0) return;
  if (!msgMain->Confirm("Are you sure to delete current category?")) return;
  const workspace::TOutcome outcome = Workspace->Do(std::make_unique<workspace::TDeleteCategory>(index));
  if (outcome == workspace::TOutcome::Refused) {
    msgMain->MessageDlg(
        "You can't delete a category with asociated projects! Please remove first the projects and try again.",
        TMsgDlgType::Information, TMsgDlgButtons::OkCancel);
    return;
  }
  if (outcome == workspace::TOutcome::Changed) FillTree("");
}
