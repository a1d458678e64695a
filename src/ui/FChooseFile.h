#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class TskButton;
class TskEdit;
class TskListView;
class TskStdLabel;

// The file chooser of Export and Import, drawn from the skin like every
// window: a folder's subfolders and its iCalendar and CSV files, and the
// file's name. Enter in the name field, or on a file's row, chooses; Enter
// on a folder's row (or a folder's name typed) opens it, and Backspace in
// the list goes up a folder. Saving asks before it replaces a file and
// wants a name ending in .ics or .csv, since that picks the format.
class TfrmChooseFile : public QDialog {
  Q_OBJECT
 public:
  enum class TPurpose { Open, Save };
  TfrmChooseFile(const QString& title, TPurpose purpose, const QString& folder, const QString& name,
                 QWidget* parent);

  TskStdLabel* lblFolder;
  TskListView* lvwFiles;
  TskStdLabel* lblName;
  TskEdit* edtName;
  TskButton* btnOk;
  TskButton* btnCancel;

  // The chosen file's absolute path, once accepted.
  QString Chosen() const { return chosen_; }
  // The folder shown last, or the chosen file's: the next chooser starts there.
  QString Folder() const { return folder_; }

 private:
  void ShowFolder(const QString& folder);
  void lvwFilesKeyDown(int key, bool* handled);
  void lvwFilesItemChanged(int row);
  void OpenRow();
  void btnOkClick();

  TPurpose purpose_;
  QString folder_;
  // What each row stands for: a folder's path, or a file's name.
  QStringList row_folders_;
  QStringList row_files_;
  QString chosen_;
};
