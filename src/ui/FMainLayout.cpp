// The controls of the main window, created band by band from the top with
// the places and sizes they have at the window's design size, 772 x 566.
#include <QMenu>
#include <QTimer>

#include "controls/AlignLayout.h"
#include "controls/Bevel.h"
#include "controls/Button.h"
#include "controls/Gauge.h"
#include "controls/GroupBox.h"
#include "controls/LinkLabel.h"
#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/OwnedBy.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"
#include "controls/StdLabel.h"
#include "controls/TreeView.h"
#include "gif/qt/BannerAnimator.h"
#include "gif/qt/TImageControl.h"
#include "shell/OpenUrl.h"
#include "ui/FMain.h"
#include "ui/Handler.h"
#include "ui/TreeImages.h"

namespace {

// Every design rectangle and band size below is given against this client size; each inner
// TAlignLayout gets the design size of the container it fills, so a control's place is read in
// that container's own coordinates.
constexpr QSize kDesignClientSize(772, 566);
constexpr int kButtonBarHeight = 36;
constexpr int kBannerHeight = 65;
// The four full-width bands take 36 + 65 + 87 + 36 = 224 pixels of the 566, leaving 342 for the
// tree pane and the pages.
constexpr int kSummaryHeight = 87;
constexpr int kLinksHeight = 36;
// The tree pane and the splitter are docked left in this order, so the page control gets 772 − 201
// − 10 = 561 pixels of width; the page size below is that less one pixel on each side, 559.
constexpr int kTreePaneWidth = 201;
constexpr int kSplitterWidth = 10;
constexpr int kMinPaneSize = 10;
// A page is the page control's client area less its one-pixel frame.
constexpr QSize kDesignPageSize(559, 314);
constexpr int kTaskButtonsHeight = 44;
constexpr int kPlannerButtonsHeight = 40;
// Docked right on a 559-pixel page, the planner panel leaves 559 − 339 = 220 pixels, where the
// calendar sits at x 10 with width 200, 10 pixels clear of the panel.
constexpr int kPlannerPanelWidth = 339;

// Anchor sets for AddPlaced: kLeftTopRight goes to the bevel and gauge that span the summary,
// kTopRight to the date labels and the right link, and kLeftBottom to the buttons of the pages'
// strips; the other placements pass {}.
constexpr TAnchors kLeftTopRight{true, true, true, false};
constexpr TAnchors kTopRight{false, true, true, false};
constexpr TAnchors kLeftBottom{true, false, false, true};

// Sets the object name and hands back the same pointer with its own type, so a control is created,
// named and stored in its member in one expression, with no cast.
template <typename T>
T* Named(T* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// Bar buttons never take the focus; CreateKeys gives their commands window keys instead.
TskButton* BarButton(QWidget* bar, const char* name, const char* caption) {
  return Named(OwnedBy<TskButton>(bar, QString::fromLatin1(caption), TButtonFocus::NeverFocused), name);
}

TskButton* TabStopButton(QWidget* panel, const char* name, const char* caption) {
  return Named(OwnedBy<TskButton>(panel, QString::fromLatin1(caption), TButtonFocus::TabStop), name);
}

TskPanel* Panel(QWidget* parent, const char* name, TPanelBorder border) {
  return Named(OwnedBy<TskPanel>(parent, border), name);
}

}  // namespace

// Order matters: the top and bottom bands come before the left docks and the client, the splitter
// needs the tree pane it is given, and CreateComponents connects to tvwMain, so the tree must
// exist by then.
void TfrmMain::CreateControls() {
  auto* window = OwnedBy<TAlignLayout>(this, kDesignClientSize);
  CreateButtonBar(window);
  CreateBanner(window);
  CreateSummary(window);
  CreateLinks(window);
  CreateTreePane(window);
  CreatePages(window);
  CreateComponents();
}

// The buttons sit 5 pixels down with 4 pixels between them: btn1 ends at 6 + 99 = 105 and btnSave
// starts at 109. Their clicks are wired here, and CreateKeys reads the captions set here.
void TfrmMain::CreateButtonBar(TAlignLayout* window) {
  skPanel1 = Panel(this, "skPanel1", TPanelBorder::None);
  window->AddDocked(skPanel1, TAlign::Top, kButtonBarHeight);
  auto* bar = OwnedBy<TAlignLayout>(skPanel1, QSize(kDesignClientSize.width(), kButtonBarHeight));
  btn1 = BarButton(skPanel1, "btn1", "New Project");
  btnSave = BarButton(skPanel1, "btnSave", "Save Changes");
  btnHelp = BarButton(skPanel1, "btnHelp", "Help");
  btnUpdate = BarButton(skPanel1, "btnUpdate", "Check Updates");
  btnMakeMoney = BarButton(skPanel1, "btnMakeMoney", "Make Money");
  bar->AddPlaced(btn1, QRect(6, 5, 99, 20));
  bar->AddPlaced(btnSave, QRect(109, 5, 98, 20));
  bar->AddPlaced(btnHelp, QRect(211, 5, 98, 20));
  bar->AddPlaced(btnUpdate, QRect(313, 5, 99, 20));
  bar->AddPlaced(btnMakeMoney, QRect(416, 5, 98, 20));
  connect(btn1, &TskButton::clicked, this, Handler(this, &TfrmMain::btn1Click));
  connect(btnSave, &TskButton::clicked, this, Handler(this, &TfrmMain::btnSaveClick));
  connect(btnHelp, &TskButton::clicked, this, Handler(this, &TfrmMain::btnHelpClick));
  connect(btnUpdate, &TskButton::clicked, this, Handler(this, &TfrmMain::btnUpdateClick));
  connect(btnMakeMoney, &TskButton::clicked, this, Handler(this, &TfrmMain::btnMakeMoneyClick));
}

void TfrmMain::CreateBanner(TAlignLayout* window) {
  panBanner = Panel(this, "panBanner", TPanelBorder::Lowered);
  // 65 is only the design height: ApplyBanner later hides this panel or sets it to the picture's
  // height plus 10.
  window->AddDocked(panBanner, TAlign::Top, kBannerHeight);
  // The pictures are centred by FormShow and FormResize, not by a layout.
  imgBanner = Named(OwnedBy<gif::qt::TImageControl>(panBanner), "imgBanner");
  imgBanner->setGeometry(0, 0, 0, 0);
  connect(imgBanner, &gif::qt::TImageControl::Clicked, this, Handler(this, &TfrmMain::imgBannerClick));
  gifBanner = gif::qt::CreateBannerAnimator(panBanner);
  connect(gifBanner, &gif::qt::TImageControl::Clicked, this, Handler(this, &TfrmMain::gifBannerClick));
}

void TfrmMain::CreateSummary(TAlignLayout* window) {
  skPanel2 = Panel(this, "skPanel2", TPanelBorder::None);
  window->AddDocked(skPanel2, TAlign::Top, kSummaryHeight);
  auto* summary = OwnedBy<TAlignLayout>(skPanel2, QSize(kDesignClientSize.width(), kSummaryHeight));
  skBevel1 = Named(OwnedBy<TskBevel>(skPanel2), "skBevel1");
  // The trailing spaces matter: btnAddClick takes a caption that trims to "Project Name:" as
  // meaning no project is open, and ClearProjectSummary sets this same text back.
  lblProjName = Named(OwnedBy<TskStdLabel>(skPanel2, QStringLiteral("Project Name:  ")), "lblProjName");
  skStdLabel2 = Named(OwnedBy<TskStdLabel>(skPanel2, QStringLiteral("Progress:")), "skStdLabel2");
  lblStartDate = Named(OwnedBy<TskStdLabel>(skPanel2, QStringLiteral("Start Date:")), "lblStartDate");
  lblEndDate = Named(OwnedBy<TskStdLabel>(skPanel2, QStringLiteral("End Date:")), "lblEndDate");
  MainGauge = Named(OwnedBy<TskGauge>(skPanel2), "MainGauge");
  MainGauge->SetProgressText(QStringLiteral("0/0 tasks  "));
  // The bevel spans 10 to 762, 10 pixels in from each side of the 772-pixel strip; the gauge spans
  // 96 to 748.
  summary->AddPlaced(skBevel1, QRect(10, 13, 752, 62), kLeftTopRight);
  // A zero width and height with KeepLeft lets the label take its caption's size while its left
  // edge stays put, so the longer captions set later still fit.
  summary->AddPlaced(lblProjName, QRect(23, 22, 0, 0), {}, TAutoSize::KeepLeft);
  summary->AddPlaced(skStdLabel2, QRect(25, 44, 0, 0), {}, TAutoSize::KeepLeft);
  summary->AddPlaced(lblStartDate, QRect(480, 22, 0, 0), kTopRight, TAutoSize::KeepLeft);
  summary->AddPlaced(lblEndDate, QRect(607, 22, 0, 0), kTopRight, TAutoSize::KeepLeft);
  summary->AddPlaced(MainGauge, QRect(96, 43, 652, 19), kLeftTopRight);
}

void TfrmMain::CreateLinks(TAlignLayout* window) {
  panLinks = Panel(this, "panLinks", TPanelBorder::Framed);
  window->AddDocked(panLinks, TAlign::Bottom, kLinksHeight);
  auto* links = OwnedBy<TAlignLayout>(panLinks, QSize(kDesignClientSize.width(), kLinksHeight));
  lblLink1URL = Named(OwnedBy<TskLinkLabel>(panLinks, Qt::AlignLeft), "lblLink1URL");
  lblLink2URL = Named(OwnedBy<TskLinkLabel>(panLinks, Qt::AlignRight), "lblLink2URL");
  // The URL is read from the label at click time, so the addresses LoadConfig sets later are the
  // ones opened.
  for (TskLinkLabel* label : {lblLink1URL, lblLink2URL})
    connect(label, &TskLinkLabel::Clicked, this, [label] { OpenWithDefaultHandler(label->URL); });
  links->AddPlaced(lblLink1URL, QRect(13, 8, 0, 0), {}, TAutoSize::KeepLeft);
  // Right-justified: its right edge stays 13 pixels from the strip's edge
  // whatever the caption's length.
  links->AddPlaced(lblLink2URL, QRect(723, 8, 36, 0), kTopRight, TAutoSize::KeepRight);
}

void TfrmMain::CreateTreePane(TAlignLayout* window) {
  skGroupBox1 = Named(OwnedBy<TskGroupBox>(this, QStringLiteral("Projects")), "skGroupBox1");
  window->AddDocked(skGroupBox1, TAlign::Left, kTreePaneWidth);
  tvwMain = Named(OwnedBy<TskTreeView>(skGroupBox1), "tvwMain");
  OwnedBy<TAlignLayout>(skGroupBox1, QSize(kTreePaneWidth, 300))->AddDocked(tvwMain, TAlign::Client);
  tvwMain->setIndentation(19);
  // The splitter is given the window layout and the tree pane, and is docked left right after that
  // pane.
  skSplitter1 = Named(OwnedBy<TskSplitter>(this, window, skGroupBox1, kMinPaneSize), "skSplitter1");
  window->AddDocked(skSplitter1, TAlign::Left, kSplitterWidth);
  connect(tvwMain, &TskTreeView::itemSelectionChanged, this, [this] {
    // While emptying_tree_ is set, selection changes caused by clearing the tree reach no
    // tvwMainChange.
    if (!emptying_tree_) Handler(this, &TfrmMain::tvwMainChange)(SelectedNode());
  });
  connect(tvwMain, &TskTreeView::KeyDown, this, Handler(this, &TfrmMain::tvwMainKeyDown));
}

void TfrmMain::CreatePages(TAlignLayout* window) {
  pgcMain = Named(OwnedBy<TskPageControl>(this), "pgcMain");
  window->AddDocked(pgcMain, TAlign::Client);
  skTabSheet1 = Named(pgcMain->AddPage(QStringLiteral("Tasks")), "skTabSheet1");
  skTabSheet2 = Named(pgcMain->AddPage(QStringLiteral("Calendar")), "skTabSheet2");
  CreateTasksPage();
  CreateCalendarPage();
}

void TfrmMain::CreateTasksPage() {
  auto* page = OwnedBy<TAlignLayout>(skTabSheet1, kDesignPageSize);
  skPanel3 = Panel(skTabSheet1, "skPanel3", TPanelBorder::None);
  skPanel5 = Panel(skTabSheet1, "skPanel5", TPanelBorder::Framed);
  // The 44-pixel button strip is docked to the bottom before the list panel is docked to take the
  // rest, 314 − 44 = 270 pixels at design size.
  page->AddDocked(skPanel5, TAlign::Bottom, kTaskButtonsHeight);
  page->AddDocked(skPanel3, TAlign::Client);

  // With checkboxes on, a tick comes back through ItemChanged to lvwItemsChange, which records it
  // as a TTickTask.
  lvwItems = Named(OwnedBy<TskListView>(skPanel3, TskListView::Checkboxes::On), "lvwItems");
  OwnedBy<TAlignLayout>(skPanel3, kDesignPageSize)->AddDocked(lvwItems, TAlign::Client);
  // Five columns: Done, then the four text columns that ShowProjectSummary fills in this order
  // from each task's name, notes, start date and end date.
  lvwItems->AddColumn(QStringLiteral("Done"), 40);
  lvwItems->AddColumn(QStringLiteral("Task Description"), TskListView::kAutoSize);
  lvwItems->AddColumn(QStringLiteral("Task Notes"), TskListView::kAutoSize);
  lvwItems->AddColumn(QStringLiteral("Start Date"), 100);
  lvwItems->AddColumn(QStringLiteral("End Date"), 100);

  auto* buttons = OwnedBy<TAlignLayout>(skPanel5, QSize(kDesignPageSize.width(), kTaskButtonsHeight));
  btnAdd = TabStopButton(skPanel5, "btnAdd", "Add New Task");
  btnEdit = TabStopButton(skPanel5, "btnEdit", "Edit Selected Task");
  btnRemove = TabStopButton(skPanel5, "btnRemove", "Remove Selected Task");
  buttons->AddPlaced(btnAdd, QRect(6, 9, 110, 20), kLeftBottom);
  buttons->AddPlaced(btnEdit, QRect(119, 9, 133, 20), kLeftBottom);
  buttons->AddPlaced(btnRemove, QRect(255, 9, 150, 20), kLeftBottom);

  connect(lvwItems, &TskListView::ItemChanged, this, Handler(this, &TfrmMain::lvwItemsChange));
  connect(lvwItems, &TskListView::DblClick, this, Handler(this, &TfrmMain::lvwItemsDblClick));
  connect(lvwItems, &TskListView::KeyDown, this, Handler(this, &TfrmMain::lvwItemsKeyDown));
  connect(btnAdd, &TskButton::clicked, this, Handler(this, &TfrmMain::btnAddClick));
  connect(btnEdit, &TskButton::clicked, this, Handler(this, &TfrmMain::btnEditClick));
  connect(btnRemove, &TskButton::clicked, this, Handler(this, &TfrmMain::btnRemoveClick));
}

void TfrmMain::CreateCalendarPage() {
  planner_page_layout_ = OwnedBy<TAlignLayout>(skTabSheet2, kDesignPageSize);
  skMonthCalendar1 = Named(OwnedBy<TskMonthCalendar>(skTabSheet2), "skMonthCalendar1");
  planner_page_layout_->AddPlaced(skMonthCalendar1, QRect(10, 12, 200, 150));
  skPanel6 = Panel(skTabSheet2, "skPanel6", TPanelBorder::None);
  planner_page_layout_->AddDocked(skPanel6, TAlign::Right, kPlannerPanelWidth);

  auto* planner = OwnedBy<TAlignLayout>(skPanel6, QSize(kPlannerPanelWidth, kDesignPageSize.height()));
  skPanel4 = Panel(skPanel6, "skPanel4", TPanelBorder::None);
  skPanel7 = Panel(skPanel6, "skPanel7", TPanelBorder::None);
  planner->AddDocked(skPanel7, TAlign::Bottom, kPlannerButtonsHeight);
  planner->AddDocked(skPanel4, TAlign::Client);

  // No checkboxes here; each row's caption is an hour, and sub-item 0, the Action column, holds
  // what the planner code writes for that day and hour.
  lvwToDo = Named(OwnedBy<TskListView>(skPanel4, TskListView::Checkboxes::Off), "lvwToDo");
  // 274 is the page height less the 40-pixel button strip: 314 − 40.
  OwnedBy<TAlignLayout>(skPanel4, QSize(kPlannerPanelWidth, 274))->AddDocked(lvwToDo, TAlign::Client);
  lvwToDo->AddColumn(QStringLiteral("Hour"), 60);
  lvwToDo->AddColumn(QStringLiteral("Action"), TskListView::kAutoSize);

  auto* buttons = OwnedBy<TAlignLayout>(skPanel7, QSize(kPlannerPanelWidth, kPlannerButtonsHeight));
  btnEditHour = TabStopButton(skPanel7, "btnEditHour", "Edit selected action");
  skButton3 = TabStopButton(skPanel7, "skButton3", "Clear selected action");
  buttons->AddPlaced(btnEditHour, QRect(2, 8, 133, 20), kLeftBottom);
  buttons->AddPlaced(skButton3, QRect(138, 8, 150, 20), kLeftBottom);

  // A number click refreshes the planner at once; entering or leaving the calendar starts Timer1,
  // which then refreshes it every second.
  connect(skMonthCalendar1, &TskMonthCalendar::NumberClick, this, Handler(this, &TfrmMain::skMonthCalendar1NumberClick));
  connect(skMonthCalendar1, &TskMonthCalendar::MouseEnter, this, Handler(this, &TfrmMain::skMonthCalendar1MouseEnter));
  connect(skMonthCalendar1, &TskMonthCalendar::MouseLeave, this, Handler(this, &TfrmMain::skMonthCalendar1MouseLeave));
  connect(lvwToDo, &TskListView::DblClick, this, Handler(this, &TfrmMain::lvwToDoDblClick));
  connect(btnEditHour, &TskButton::clicked, this, Handler(this, &TfrmMain::btnEditHourClick));
  connect(skButton3, &TskButton::clicked, this, Handler(this, &TfrmMain::skButton3Click));
}

void TfrmMain::CreateComponents() {
  ImageList1 = MakeTreeImages();

  skPopupMenu1 = Named(OwnedBy<QMenu>(this), "skPopupMenu1");
  // CreateKeys reads this action's text for its Ctrl+Shift+N command, so it must run after these
  // are made.
  NewCategory1 = Named(skPopupMenu1->addAction(QStringLiteral("New Category")), "NewCategory1");
  skPopupMenu1->addSeparator();
  AddProject1 = Named(skPopupMenu1->addAction(QStringLiteral("New Project")), "AddProject1");
  Rename1 = Named(skPopupMenu1->addAction(QStringLiteral("Edit")), "Rename1");
  Delete1 = Named(skPopupMenu1->addAction(QStringLiteral("Delete")), "Delete1");
  connect(NewCategory1, &QAction::triggered, this, Handler(this, &TfrmMain::NewCategory1Click));
  connect(AddProject1, &QAction::triggered, this, Handler(this, &TfrmMain::AddProject1Click));
  connect(Rename1, &QAction::triggered, this, Handler(this, &TfrmMain::Rename1Click));
  connect(Delete1, &QAction::triggered, this, Handler(this, &TfrmMain::Delete1Click));
  // The menu opens without holding up the tree.
  connect(tvwMain, &TskTreeView::PopupRequested, skPopupMenu1,
          [this](const QPoint& position) { skPopupMenu1->popup(position); });

  Timer1 = Named(OwnedBy<QTimer>(this), "Timer1");
  // Not started here: the planner code starts it on the first mouse entry into or exit from the
  // calendar, and each tick refreshes the day planner.
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, Handler(this, &TfrmMain::Timer1Timer));
  Timer2 = Named(OwnedBy<QTimer>(this), "Timer2");
  // Timer2Timer stops it before its silent update check, so each start gives one check, 100 ms
  // later.
  Timer2->setInterval(100);
  connect(Timer2, &QTimer::timeout, this, Handler(this, &TfrmMain::Timer2Timer));
}
