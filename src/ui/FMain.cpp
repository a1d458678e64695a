#include "ui/FMain.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>

#include "controls/AlignLayout.h"
#include "controls/ListView.h"
#include "controls/MessageBox.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/PendingEvents.h"
#include "gif/qt/QtMainThreadDispatcher.h"
#include "gif/qt/TGIFAnimator.h"
#include "gif/qt/TImageControl.h"
#include "net/TNetAntiFreeze.h"
#include "net/TNetHTTP.h"
#include "platform/ErrorReport.h"
#include "skin/TskData.h"
#include "skin/qt/QtText.h"
#include "skin/qt/SkinForm.h"
#include "skin/stored/StoredSkin.h"
#include "ui/MainUpdateHost.h"
#include "update/UpdateCheck.h"
#include "workspace/recovery/RecoveryWriter.h"

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent),
      skSkinForm1(std::make_unique<skin::qt::TskSkinForm>(*this, skin::qt::TSkinFormRole::MainWindow)),
      skCompressedStoredSkin1(std::make_unique<TskCompressedStoredSkin>()),
      skData1(std::make_unique<TskData>(skSkinForm1.get())),
      msgMain(std::make_unique<TskMessageBox>(this)),
      NetAntiFreeze1(std::make_unique<TNetAntiFreeze>()),
      NetHTTP1(CreateNetHTTP1()) {
  setObjectName("frmMain");
  setWindowTitle("Project Tarvik");
  // The client area; the skinned frame grows the window around it.
  resize(772, 566);
  // The skin stored with the window dresses every window from the start.
  skin::LoadStoredSkin(*skCompressedStoredSkin1);
  skData1->SetCompressedStoredSkin(skCompressedStoredSkin1.get());
  // While a download waits, the window keeps handling its events; animated
  // banners tick on the main thread.
  TNetAntiFreeze::SetProcessMessagesHook(HandlePendingEvents);
  gif::qt::InstallQtMainThreadDispatcher();
  // Errors that end a handler or a creation step show in the window's own
  // message box from now on.
  platform::SetErrorPresenter([this](const std::string& message) { msgMain->Inform(message); });
  CreateControls();
  CreateBackupCommands();
  CreateExchangeCommands();
  CreateFindCommand();
  CreateKeys();
  DescribeControls();
  KeepLayoutWhole();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  ArrangeNow(this);
  FormCreate();
  CreateWorkspaceCommands();
}

TfrmMain::~TfrmMain() {
  // The controls outlive the model by a moment and may still report
  // changes while they go.
  SuppressChange = true;
  FormDestroy();
  platform::SetErrorPresenter(nullptr);
}

void TfrmMain::RunCreationStep(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    // Before the window shows, a message (a damaged data file, say) waits
    // for it, so that it appears over the window that holds what was read.
    if (isVisible())
      platform::ReportCurrentException();
    else
      creation_errors_.push_back(platform::CurrentErrorText());
  }
}

void TfrmMain::FormCreate() {
  RunCreationStep([this] { PlaceBannerControls(); });
  RunCreationStep([this] { SizePlannerPanel(); });
  RunCreationStep([this] { LoadConfig(); });
  RunCreationStep([this] { NameLinks(); });
  // Both collections come into being with the workspace, empty; step 8
  // only loads them.
  Workspace = std::make_unique<workspace::TWorkspace>();
  Hours = &Workspace->Hours();
  Projects = &Workspace->Projects();
  RunCreationStep([this] { Hours->LoadHours(); });
  RunCreationStep([this] { AddHourRows(); });
  RunCreationStep([this] { RefreshDayPlanner(); });
  RunCreationStep([this] { SelectTasksPage(); });
  RunCreationStep([this] { Projects->LoadCategories(); });
  RunCreationStep([this] { Projects->LoadProjects(); });
  RunCreationStep([this] { FillTree(""); });
  RunCreationStep([this] { EnableUpdateTimer(); });
  RunCreationStep([this] { CreateReminders(); });
}

void TfrmMain::PlaceBannerControls() { gifBanner->setGeometry(imgBanner->geometry()); }

void TfrmMain::SizePlannerPanel() {
  // Never wider than the room right of the calendar, so that it never
  // covers it, however narrow the splitter leaves the page.
  const int width = std::max(0, skTabSheet2->width() - (skMonthCalendar1->x() + skMonthCalendar1->width() + 10));
  planner_page_layout_->SetExtent(skPanel6, width);
  ArrangeNow(skTabSheet2);
}

void TfrmMain::AddHourRows() {
  std::vector<TListRow> rows;
  for (int row = 1; row <= 24; ++row) rows.push_back({ToQ(HourCaption(row)), false, {QString()}});
  lvwToDo->SetRows(std::move(rows));
  // The stored 60 pixels were made for a smaller font than the lists use
  // here; the column grows so that no hour reads "10:00 ...".
  lvwToDo->resizeColumnToContents(0);
  lvwToDo->header()->resizeSection(0, std::max(60, lvwToDo->columnWidth(0)));
}

void TfrmMain::SelectTasksPage() { pgcMain->SetActivePageIndex(0); }

void TfrmMain::EnableUpdateTimer() { Timer2->start(); }

void TfrmMain::CentreBanner() {
  // Each operand is halved on its own, dropping the remainder: a 105 x 105
  // picture in a 772 x 65 panel sits at 334, -20.
  for (QWidget* picture : {static_cast<QWidget*>(imgBanner), static_cast<QWidget*>(gifBanner)})
    picture->move(panBanner->width() / 2 - picture->width() / 2, panBanner->height() / 2 - picture->height() / 2);
}

void TfrmMain::FormShow() { CentreBanner(); }

void TfrmMain::FormResize() {
  CentreBanner();
  SizePlannerPanel();
}

void TfrmMain::FormCloseQuery() { SuppressChange = true; }

void TfrmMain::FormDestroy() {
  CurrentProject = nullptr;
  // A window that closes with its changes saved, or with the user's word
  // that they go, leaves no recovery copy. One that goes with changes
  // nobody was asked about (the session ended without a word) keeps it for
  // the next start.
  if (recovery_writer_ && (close_answered_ || !Workspace->Unsaved())) recovery_writer_->StopAndRemove();
  recovery_writer_.reset();
  Projects = nullptr;
  Hours = nullptr;
  Workspace.reset();
}

void TfrmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
  // Once the window is there to show the messages and the question over.
  if (!std::exchange(left_changes_offered_, true))
    QTimer::singleShot(0, this, [this] {
      for (const std::string& message : std::exchange(creation_errors_, {})) platform::ReportError(message);
      RunCreationStep([this] { OfferLeftChanges(); });
    });
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!close_answered_ && !MayClose()) {
    event->ignore();
    return;
  }
  FormCloseQuery();
  // A download waiting inside the anti-freeze ends now, its socket closed,
  // so that the program leaves its message loop at once.
  closing_ = true;
  NetAntiFreeze1->AbortPendingCalls();
  event->accept();
}
