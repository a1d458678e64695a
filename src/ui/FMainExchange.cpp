// Export and import in the window: "Export...", "Export Selected
// Project..." and "Import..." in the frame's system menu. The format follows
// the file's extension. An import is one undoable change that waits for
// Save Changes like any other; a file that cannot be imported changes
// nothing and says where it went wrong.
#include <QAction>
#include <QDir>
#include <QTreeWidgetItem>
#include <memory>

#include "controls/MessageBox.h"
#include "controls/TreeView.h"
#include "exchange/ApplyImport.h"
#include "exchange/ExchangeFiles.h"
#include "skin/qt/QtText.h"
#include "ui/FChooseFile.h"
#include "ui/FMain.h"
#include "ui/Handler.h"
#include "workspace/AppendRecords.h"
#include "workspace/Workspace.h"

namespace {

// A file name proposed from a project's name: the characters no file name
// may hold become blanks.
QString FileNameFor(const std::string& name) {
  // simplified() trims the name and collapses inner whitespace, a slash becomes a blank, and NUL
  // characters go. An empty name or one starting with a dot gets "project" in front, and the
  // result is cut to 100 characters before ".ics" is added. For example, " My/Plan " becomes "My
  // Plan.ics" and ".x" becomes "project.x.ics".
  QString file = ToQ(name).simplified();
  file.replace(QLatin1Char('/'), QLatin1Char(' '));
  file.remove(QChar(0));
  if (file.isEmpty() || file.startsWith(QLatin1Char('.'))) file.prepend(QStringLiteral("project"));
  return file.left(100) + QStringLiteral(".ics");
}

}  // namespace

void TfrmMain::CreateExchangeCommands() {
  // Each caption becomes a window command with no keys of its own.
  const std::pair<const char*, void (TfrmMain::*)()> commands[] = {
      {"Export...", &TfrmMain::ExportClick},
      {"Export Selected Project...", &TfrmMain::ExportProjectClick},
      {"Import...", &TfrmMain::ImportClick},
  };
  for (const auto& [caption, handler] : commands)
    AddWindowCommand(QString::fromLatin1(caption), {}, Handler(this, handler));
}

// The first chooser opens in the home folder.
QString TfrmMain::ChooseExchangeFile(const QString& title, bool save, const QString& name) {
  TfrmChooseFile dialog(title, save ? TfrmChooseFile::TPurpose::Save : TfrmChooseFile::TPurpose::Open,
                        ExchangeFolder.isEmpty() ? QDir::homePath() : ExchangeFolder, name, this);
  const bool chosen = dialog.exec() == QDialog::Accepted;
  // The folder is kept even when the user cancels, so the next chooser opens where this one was
  // left.
  ExchangeFolder = dialog.Folder();
  return chosen ? dialog.Chosen() : QString();
}

void TfrmMain::ExportClick() {
  const QString path = ChooseExchangeFile(QStringLiteral("Export"), true, QStringLiteral("tarvik.ics"));
  if (path.isEmpty()) return;
  // The whole model is written, every project with its tasks and every planned hour, using the
  // system's exchange settings.
  exchange::ExportFile(*Projects, *Hours, path.toStdString(), exchange::TExchangeSettings::FromSystem());
  msgMain->Inform("Exported every project, task and planned hour to \"" + path.toStdString() + "\".");
}

void TfrmMain::ExportProjectClick() {
  const QTreeWidgetItem* node = SelectedNode();
  int index = -1;
  // Only a node with a parent is a project, and it is looked up by its caption; a category or no
  // selection leads to the hint below.
  const TProject* project =
      node && node->parent() ? Projects->FindProjectByName(node->text(0).toStdString(), index) : nullptr;
  if (!project) {
    msgMain->Inform("Select a project in the tree first; its tasks are what this exports.");
    return;
  }
  const QString path =
      ChooseExchangeFile(QStringLiteral("Export Selected Project"), true, FileNameFor(project->Name));
  if (path.isEmpty()) return;
  exchange::ExportProjectFile(*project, path.toStdString(), exchange::TExchangeSettings::FromSystem());
  msgMain->Inform("Exported the project \"" + project->Name + "\" to \"" + path.toStdString() + "\".");
}

void TfrmMain::ImportClick() {
  const QString path = ChooseExchangeFile(QStringLiteral("Import"), false, QString());
  if (path.isEmpty()) return;
  exchange::TImportRecords records;
  // Only TImportError is caught here, and it leaves the workspace untouched because no edit has
  // been made yet.
  try {
    records = exchange::ImportFile(path.toStdString(), exchange::TExchangeSettings::FromSystem());
  } catch (const exchange::TImportError& error) {
    msgMain->Inform(std::string(error.what()) + "\n\nNothing was imported.");
    return;
  }
  ImportRecords(std::move(records), path.toStdString());
}

void TfrmMain::ImportRecords(exchange::TImportRecords records, const std::string& source) {
  exchange::TImportReport report;
  // The lambda holds records and report by reference, and the report read below is the one it
  // filled while Do applied the import to the model.
  auto append = std::make_unique<workspace::TAppendRecords>(
      [&](workspace::TModel& model) { report = exchange::ApplyImport(std::move(records), model.projects, model.hours); });
  // The workspace keeps a changed edit as its undo step.
  const workspace::TAppendRecords& appended = *append;
  // The reference is taken before ownership of the edit moves into Do, so that its Changed() can
  // still be read afterwards.
  const workspace::TOutcome outcome = Workspace->Do(std::move(append));
  if (outcome == workspace::TOutcome::Changed) ShowChanged(appended.Changed());
  // The summary and the per-record details are shown even when nothing changed; only a changed
  // outcome adds the note about Save Changes and Undo.
  std::string text = "From \"" + source + "\": " + report.Summary() + ".";
  for (const std::string& detail : report.Details()) text += "\n- " + detail;
  if (outcome == workspace::TOutcome::Changed)
    text += "\n\nThe import waits for Save Changes; Undo (Ctrl+Z) takes it back whole.";
  msgMain->Inform(text);
}
