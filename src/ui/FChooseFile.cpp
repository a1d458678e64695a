/*
 * Builds and runs the folder browser behind Export and Import. ShowFolder fills the list with a
 * parent row, the subfolders and the files whose names FormatOfName recognises. It records in
 * row_folders_ and row_files_ what each row stands for, so a row index below the folder count is a
 * folder and the rest are files. Enter, double-clicks and the Ok button all end in OpenRow or
 * btnOkClick, which either opens a folder or checks the typed name and accepts with chosen_ and
 * folder_ set. The caller reads Chosen() and Folder().
 */
#include "ui/FChooseFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <optional>

#include "controls/AlignLayout.h"
#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/OwnedBy.h"
#include "controls/StdLabel.h"
#include "exchange/ExchangeFiles.h"
#include "skin/qt/SkinForm.h"
#include "ui/Handler.h"

namespace {

constexpr QSize kClientSize(480, 340);
constexpr int kFolderWidth = 404;

// Gives no value for names that match no exchange format; such files are kept out of the list and
// refused when saving.
std::optional<exchange::TExchangeFormat> FormatOf(const QString& name) {
  return exchange::FormatOfName(name.toStdString());
}

}  // namespace

// folder is where the listing starts, with the home folder used instead when it does not exist.
// name is the proposed file name. purpose decides the Ok caption, the first focus, the first
// selected row and the checks in btnOkClick.
TfrmChooseFile::TfrmChooseFile(const QString& title, TPurpose purpose, const QString& folder, const QString& name,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      purpose_(purpose) {
  setObjectName(QStringLiteral("frmChooseFile"));
  setWindowTitle(title);
  setFixedSize(kClientSize);
  setModal(true);
  auto* layout = OwnedBy<TAlignLayout>(this, kClientSize);
  auto* folder_caption = OwnedBy<TskStdLabel>(this, QStringLiteral("Folder:"));
  lblFolder = OwnedBy<TskStdLabel>(this, QString());
  lblFolder->setObjectName(QStringLiteral("lblFolder"));
  layout->AddPlaced(folder_caption, QRect(8, 10, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(lblFolder, QRect(68, 10, kFolderWidth, 16));
  lvwFiles = OwnedBy<TskListView>(this, TskListView::Checkboxes::Off);
  lvwFiles->setObjectName(QStringLiteral("lvwFiles"));
  lvwFiles->setAccessibleName(QStringLiteral("Folders and files"));
  lvwFiles->AddColumn(QStringLiteral("Name"), TskListView::kAutoSize);
  lvwFiles->AddColumn(QStringLiteral("Type"), 110);
  layout->AddPlaced(lvwFiles, QRect(8, 32, 464, 238));
  lblName = OwnedBy<TskStdLabel>(this, QStringLiteral("File name:"));
  edtName = OwnedBy<TskEdit>(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  lblName->setBuddy(edtName);
  layout->AddPlaced(lblName, QRect(8, 282, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtName, QRect(80, 280, 392, 18));
  btnOk = OwnedBy<TskButton>(this, purpose == TPurpose::Open ? QStringLiteral("Import") : QStringLiteral("Export"),
                             TButtonFocus::TabStop);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancel = OwnedBy<TskButton>(this, QStringLiteral("Cancel"), TButtonFocus::TabStop);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  layout->AddPlaced(btnOk, QRect(283, 312, 93, 20));
  layout->AddPlaced(btnCancel, QRect(379, 312, 93, 20));
  setTabOrder(lvwFiles, edtName);
  setTabOrder(edtName, btnOk);
  setTabOrder(btnOk, btnCancel);
  connect(lvwFiles, &TskListView::KeyDown, this, Handler(this, &TfrmChooseFile::lvwFilesKeyDown));
  connect(lvwFiles, &TskListView::ItemChanged, this, Handler(this, &TfrmChooseFile::lvwFilesItemChanged));
  connect(lvwFiles, &TskListView::DblClick, this, Handler(this, &TfrmChooseFile::OpenRow));
  // The buttons are never a default button, so Enter in the field reaches
  // the dialog only through this.
  connect(edtName, &QLineEdit::returnPressed, this, Handler(this, &TfrmChooseFile::btnOkClick));
  connect(btnOk, &TskButton::clicked, this, Handler(this, &TfrmChooseFile::btnOkClick));
  connect(btnCancel, &TskButton::clicked, this, &QDialog::reject);
  // The proposed name first: opening a folder names its first file.
  edtName->setText(name);
  ShowFolder(QDir(folder).exists() ? folder : QDir::homePath());
  skin::qt::TskSkinForm::Attach(*this);
  // Saving starts from the proposed name; opening from the list to pick in.
  if (purpose == TPurpose::Save) {
    edtName->setFocus();
    edtName->selectAll();
  } else {
    lvwFiles->setFocus();
  }
}

void TfrmChooseFile::ShowFolder(const QString& folder) {
  // Stored as an absolute path, so that cdUp and relative names later resolve against a full path.
  folder_ = QDir(folder).absolutePath();
  // The label shows the path elided in the middle to fit its width, keeping the start and the last
  // folder; the tooltip and the accessible name carry it whole.
  lblFolder->setText(QFontMetrics(lblFolder->font()).elidedText(folder_, Qt::ElideMiddle, kFolderWidth));
  lblFolder->setToolTip(folder_);
  lblFolder->setAccessibleName(QStringLiteral("Folder: ") + folder_);
  const QDir dir(folder_);
  row_folders_.clear();
  row_files_.clear();
  std::vector<TListRow> rows;
  // cdUp fails at a root, so a root gets no ".." row; a copy is moved, so dir still names the
  // folder shown.
  if (QDir parent = dir; parent.cdUp()) {
    row_folders_.push_back(parent.absolutePath());
    rows.push_back({QStringLiteral(".."), false, {QStringLiteral("Parent folder")}});
  }
  const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
  // Folders and files are each sorted by name, ignoring case. All folders come before all files,
  // which keeps the folder rows first, as the row index arithmetic needs.
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order)) {
    row_folders_.push_back(sub.absoluteFilePath());
    rows.push_back({sub.fileName() + QLatin1Char('/'), false, {QStringLiteral("Folder")}});
  }
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, order)) {
    const std::optional<exchange::TExchangeFormat> format = FormatOf(file.fileName());
    // Files of no known format are left out, and only listed files get an entry in row_files_.
    if (!format) continue;
    row_files_.push_back(file.fileName());
    rows.push_back({file.fileName(),
                    false,
                    {*format == exchange::TExchangeFormat::kICalendar ? QStringLiteral("iCalendar")
                                                                      : QStringLiteral("CSV")}});
  }
  lvwFiles->SetRows(std::move(rows));
  // Opening starts on the first file, the likeliest choice; saving on the
  // first row, so that the proposed name stays.
  const bool first_file = purpose_ == TPurpose::Open && !row_files_.isEmpty();
  // With ".." and three subfolders, row_folders_ holds four paths, so the first file is row 4.
  // With no files, or when saving, row 0 is selected.
  if (lvwFiles->RowCount() > 0) lvwFiles->SelectRow(first_file ? static_cast<int>(row_folders_.size()) : 0);
}

void TfrmChooseFile::lvwFilesKeyDown(int key, bool* handled) {
  // Setting handled keeps the list from acting on the key itself.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    *handled = true;
    OpenRow();
  } else if (key == Qt::Key_Backspace) {
    *handled = true;
    // At a root cdUp fails, and Backspace does nothing more.
    if (QDir parent(folder_); parent.cdUp()) ShowFolder(parent.absolutePath());
  }
}

void TfrmChooseFile::lvwFilesItemChanged(int row) {
  // A file's row names the file, so that Enter anywhere then chooses it.
  const int file = row - static_cast<int>(row_folders_.size());
  // Only the selected row renames, so changes to other rows leave the field alone.
  if (row == lvwFiles->SelectedRow() && file >= 0) edtName->setText(row_files_[file]);
}

void TfrmChooseFile::OpenRow() {
  const int row = lvwFiles->SelectedRow();
  if (row < 0) return;
  // Folder rows come first, so a low index is a folder path, ".." included.
  if (row < static_cast<int>(row_folders_.size())) {
    ShowFolder(row_folders_[row]);
    return;
  }
  edtName->setText(row_files_[row - static_cast<int>(row_folders_.size())]);
  // A file row goes through the same checks as a typed name, so saving over it still asks first.
  btnOkClick();
}

void TfrmChooseFile::btnOkClick() {
  QString typed = edtName->text().trimmed();
  if (typed.isEmpty()) return;
  // Only a "~" alone or followed by a slash stands for the home folder: "~/out.csv" becomes the
  // home path followed by "/out.csv", while "~x" stays as typed.
  if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/"))) typed.replace(0, 1, QDir::homePath());
  // A relative name resolves against the folder shown; an absolute one is taken as it is.
  const QFileInfo file(QDir(folder_), typed);
  // A folder's name opens that folder instead of choosing it, and the field is cleared for a file
  // name.
  if (file.isDir()) {
    ShowFolder(file.absoluteFilePath());
    edtName->clear();
    return;
  }
  const TskMessageBox message(this);
  const std::string path = file.absoluteFilePath().toStdString();
  if (purpose_ == TPurpose::Open && !file.exists()) {
    message.Inform("There is no file \"" + path + "\".");
    return;
  }
  if (purpose_ == TPurpose::Save) {
    // Saving picks the format from the name, so the name is checked before any question about
    // replacing.
    if (!FormatOf(typed)) {
      message.Inform("Name the file with .ics at its end for iCalendar, or with .csv for CSV.");
      return;
    }
    // Declining keeps the dialog open with the name as typed.
    if (file.exists() && !message.AskYesNo("The file \"" + path + "\" is there already. Replace it?")) return;
  }
  chosen_ = file.absoluteFilePath();
  // Taken from the chosen file, which can differ from the folder shown when a path with folders
  // was typed.
  folder_ = file.absolutePath();
  accept();
}
