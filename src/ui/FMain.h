#pragma once
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/UProjects.h"
#include "update/UpdateCheck.h"
#include "workspace/Workspace.h"

class QAction;
class QDate;
class QMenu;
class QTimer;
class QTreeWidgetItem;
class TskBevel;
class TskButton;
class TskGauge;
class TskGroupBox;
class TskLinkLabel;
class TskListView;
class TskMessageBox;
class TskMonthCalendar;
class TskPageControl;
class TskPanel;
class TskSplitter;
class TskStdLabel;
class TskTabSheet;
class TskTreeView;
class TAlignLayout;
class TMainUpdateHost;
class TNetAntiFreeze;
class TNetHTTP;
class TskCompressedStoredSkin;
namespace skin::qt {
class TskSkinForm;
}
class TskData;
namespace gif::qt {
class TGIFAnimator;
class TImageControl;
}
namespace backup {
struct TBackupModel;
}
namespace exchange {
struct TImportRecords;
}
namespace find {
struct TFound;
}
namespace reminders {
struct TPlannerSlot;
namespace qt {
class TDesktopNotifications;
class TReminderClock;
}  // namespace qt
}  // namespace reminders
namespace workspace::recovery {
class TRecoveryWriter;
}

// The main window: the only top-level window of the program. Its controls
// belong to it through Qt's parent chain; the members below only point at
// them. The handlers are grouped by what they serve: FMain.cpp the window's
// life, FMainLayout.cpp its controls, FMainShell.cpp the configuration, the
// vendor's pages and the live update, FMainKeys.cpp the keys of every
// command, FMainAccessible.cpp what a screen reader hears, FMainFit.cpp the
// layout's limits, FMainTree.cpp the category and project tree,
// FMainTasks.cpp the summary and task list, FMainPlanner.cpp the day
// planner, FMainBackups.cpp the dated backups, FMainUndo.cpp saving, undo
// and redo, the unsaved mark and the question on closing, FMainRecovery.cpp
// the recovery copy, FMainFind.cpp Find, FMainReminders.cpp the reminders.
class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMain(QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Controls, top to bottom.
  TskPanel* skPanel1;
  TskButton* btn1;
  TskButton* btnSave;
  TskButton* btnHelp;
  TskButton* btnUpdate;
  TskButton* btnMakeMoney;
  TskPanel* panBanner;
  gif::qt::TImageControl* imgBanner;
  gif::qt::TGIFAnimator* gifBanner;
  TskPanel* skPanel2;
  TskBevel* skBevel1;
  TskStdLabel* lblProjName;
  TskStdLabel* skStdLabel2;
  TskStdLabel* lblStartDate;
  TskStdLabel* lblEndDate;
  TskGauge* MainGauge;
  TskPanel* panLinks;
  TskLinkLabel* lblLink1URL;
  TskLinkLabel* lblLink2URL;
  TskGroupBox* skGroupBox1;
  TskTreeView* tvwMain;
  TskSplitter* skSplitter1;
  TskPageControl* pgcMain;
  TskTabSheet* skTabSheet1;
  TskPanel* skPanel3;
  TskListView* lvwItems;
  TskPanel* skPanel5;
  TskButton* btnAdd;
  TskButton* btnEdit;
  TskButton* btnRemove;
  TskTabSheet* skTabSheet2;
  TskMonthCalendar* skMonthCalendar1;
  TskPanel* skPanel6;
  TskPanel* skPanel4;
  TskListView* lvwToDo;
  TskPanel* skPanel7;
  TskButton* btnEditHour;
  TskButton* skButton3;

  // Components.
  std::unique_ptr<skin::qt::TskSkinForm> skSkinForm1;
  std::unique_ptr<TskCompressedStoredSkin> skCompressedStoredSkin1;
  std::unique_ptr<TskData> skData1;
  std::unique_ptr<TskMessageBox> msgMain;
  std::unique_ptr<TNetAntiFreeze> NetAntiFreeze1;
  std::unique_ptr<TNetHTTP> NetHTTP1;
  std::vector<QIcon> ImageList1;  // 0: category folder, 1: project book
  QMenu* skPopupMenu1;
  QAction* NewCategory1;
  QAction* AddProject1;
  QAction* Rename1;
  QAction* Delete1;
  QTimer* Timer1;
  QTimer* Timer2;

  // Main window state. The workspace owns the user's data; Projects and
  // Hours point into it for as long as the window lives.
  TProject* CurrentProject = nullptr;
  std::unique_ptr<workspace::TWorkspace> Workspace;
  TProjects* Projects = nullptr;
  THours* Hours = nullptr;
  bool SuppressChange = false;
  std::string AffiliateID;
  std::string BannerURL;
  std::string BannerPath;
  std::string Link1URL, Link2URL;
  std::string Link1Name, Link2Name;
  std::string IconPath;

  // Category and project tree.
  void FillTree(const std::string& SelectName);
  void tvwMainChange(QTreeWidgetItem* Node);
  void tvwMainKeyDown(int Key, bool* Handled);
  void btn1Click();
  void AddProject1Click();
  void NewCategory1Click();
  void Rename1Click();
  void Delete1Click();

  // Project summary and task list.
  void ShowProjectSummary();
  void ClearProjectSummary();
  void ShowProgress();
  void lvwItemsChange(int Row);
  void lvwItemsDblClick();
  void lvwItemsKeyDown(int Key, bool* Handled);
  void btnAddClick();
  void btnEditClick();
  void btnRemoveClick();
  void btnSaveClick();

  // Saving, undo and redo, and the question before closing (FMainUndo.cpp).
  QAction* actSave;
  QAction* actUndo;
  QAction* actRedo;
  TskStdLabel* lblSaved;
  // Saves the three files; false when the user kept a file another writer
  // changed, so that the changes are not all on disk.
  bool SaveChanges();
  void UndoClick();
  void RedoClick();
  // Whether the window may close now: with unsaved changes the user is
  // asked to save them, and Cancel or a failed save keeps it open.
  bool MayClose();

  // Day planner.
  void RefreshDayPlanner();
  void skMonthCalendar1NumberClick();
  void skMonthCalendar1MouseEnter();
  void skMonthCalendar1MouseLeave();
  void Timer1Timer();
  void btnEditHourClick();
  void lvwToDoDblClick();
  void skButton3Click();

  // Dated backups (FMainBackups.cpp). RestoreBackup takes the backup's
  // records into the workspace as one undoable change.
  QAction* RestoreBackup1;
  void RestoreBackup1Click();
  void RestoreBackup(backup::TBackupModel& chosen);
  // Export and import (FMainExchange.cpp). ImportRecords adds what a file
  // offered as one undoable change and reports what it took and left out.
  void ExportClick();
  void ExportProjectClick();
  void ImportClick();
  void ImportRecords(exchange::TImportRecords records, const std::string& source);
  // Find (FMainFind.cpp): the Find window, and going to what was chosen.
  void FindClick();
  void GoToFound(const find::TFound& found);
  // The "Calendar" page on `day` with hour row `row` selected and focused.
  void ShowPlannedHour(QDate day, int row);

  // Reminders of planned hours (FMainReminders.cpp).
  reminders::qt::TReminderClock* ReminderClock1;
  reminders::qt::TDesktopNotifications* Notifications1;
  QAction* actRemind;
  void actRemindToggle(bool checked);
  void RemindOf(const reminders::TPlannerSlot& slot, const std::string& action);

  // Configuration, banner, links and the vendor's pages (FMainShell.cpp).
  void imgBannerClick();
  void gifBannerClick();
  void btnMakeMoneyClick();
  void btnHelpClick();

  // Live update (FMainShell.cpp). The folder its checks fetch the update
  // description from and how long they wait for it, read when the first
  // check starts; tests point them at a server of their own.
  std::string UpdateBaseUrl = update::UpdateBaseUrl();
  update::TUpdateTimeLimits UpdateTimeLimits;
  void Timer2Timer();
  void btnUpdateClick();
  void CheckForUpdate(bool Silent);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // The commands, the unsaved mark and the recovery copy of the workspace.
  void CreateWorkspaceCommands();
  void WorkspaceChanged();
  void ShowChanged(const workspace::TChanged& changed);
  // Offers to restore the changes a program that ended without saving left
  // behind (FMainRecovery.cpp).
  void OfferLeftChanges();
  void FormShow();
  void FormResize();
  void FormCloseQuery();
  void FormDestroy();

  // Runs one creation step; an error is reported and the next step still
  // runs, so that the window opens usable whatever a data file holds.
  void RunCreationStep(const std::function<void()>& step);

  // Creation steps that the window layout, the configuration and the
  // workspace fill in.
  void PlaceBannerControls();
  void SizePlannerPanel();
  void LoadConfig();
  void AddHourRows();
  void SelectTasksPage();
  void EnableUpdateTimer();
  void ApplyBanner(const std::string& banner_path, int position);
  void ApplyIcon();

  void CentreBanner();

  // The window's controls, band by band (FMainLayout.cpp).
  void CreateControls();
  void CreateButtonBar(TAlignLayout* window);
  void CreateBanner(TAlignLayout* window);
  void CreateSummary(TAlignLayout* window);
  void CreateLinks(TAlignLayout* window);
  void CreateTreePane(TAlignLayout* window);
  void CreatePages(TAlignLayout* window);
  void CreateTasksPage();
  void CreateCalendarPage();
  void CreateComponents();
  void CreateBackupCommands();
  void CreateExchangeCommands();
  // The chooser of Export and Import; an empty path when cancelled.
  QString ChooseExchangeFile(const QString& title, bool save, const QString& name);
  // The folder the chooser showed last.
  QString ExchangeFolder;
  void CreateFindCommand();
  void CreateReminders();
  // The keys of every command (FMainKeys.cpp).
  void CreateKeys();
  QAction* AddWindowCommand(const QString& text, const QList<QKeySequence>& keys, std::function<void()> command);
  void AddControlKeys(QWidget* control, const QList<QKeySequence>& keys, std::function<void()> command);
  // Screen-reader names and keyboard links (FMainAccessible.cpp); the links
  // are named once the configuration has given them their addresses.
  void DescribeControls();
  void NameLinks();
  // Minimum size, planner width and elided name (FMainFit.cpp).
  void KeepLayoutWhole();

  // The day text of the calendar's date in the short date format.
  std::string DayText() const;
  QTreeWidgetItem* SelectedNode() const;
  // Entry of the category list that a top-level node stands for, or -1.
  int CategoryIndexOfNode(const QTreeWidgetItem* node) const;
  void EditProject(const std::string& name);
  void EditCategory(const QTreeWidgetItem* node);
  void DeleteProject(const std::string& name);
  void DeleteCategory(const QTreeWidgetItem* node);

  TAlignLayout* planner_page_layout_ = nullptr;
  std::unique_ptr<TMainUpdateHost> update_host_;
  std::unique_ptr<update::TUpdateCheck> update_check_;
  bool closing_ = false;
  // The title the configuration gave, which the unsaved mark precedes.
  QString configured_title_;
  // Set once the user answered the closing question: the close that
  // follows asks no more.
  bool close_answered_ = false;
  bool left_changes_offered_ = false;
  // What creation steps reported before the window was shown.
  std::vector<std::string> creation_errors_;
  std::unique_ptr<workspace::recovery::TRecoveryWriter> recovery_writer_;
  // Set while FillTree empties the tree: the selection changes that raises
  // are no user's choice.
  bool emptying_tree_ = false;
};
