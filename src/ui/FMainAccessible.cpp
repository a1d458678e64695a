// What the main window's controls tell a screen reader beyond their
// captions, and the links and banner made reachable from the keyboard.
#include <QAbstractItemModel>
#include <QTreeWidgetItem>

#include "controls/Gauge.h"
#include "controls/KeyboardLink.h"
#include "controls/LinkLabel.h"
#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/StdLabel.h"
#include "controls/TreeView.h"
#include "gif/qt/TGIFAnimator.h"
#include "gif/qt/TImageControl.h"
#include "platform/ShortDate.h"
#include "shell/OpenUrl.h"
#include "skin/qt/QtText.h"
#include "ui/FMain.h"

namespace {

// Top-level nodes are categories, the nodes under them projects.
void DescribeNodes(QTreeWidgetItem& node) {
  // A node with a parent is a project and a top-level node a category; the recursion also
  // describes the children of a node that arrives with its projects already under it.
  node.setData(0, Qt::AccessibleDescriptionRole,
               node.parent() ? QStringLiteral("Project") : QStringLiteral("Category"));
  for (int i = 0; i < node.childCount(); ++i) DescribeNodes(*node.child(i));
}

}  // namespace

void TfrmMain::DescribeControls() {
  tvwMain->setAccessibleName(QStringLiteral("Projects"));
  lvwItems->setAccessibleName(QStringLiteral("Tasks"));
  lvwToDo->setAccessibleName(QStringLiteral("Day planner"));
  skStdLabel2->setBuddy(MainGauge);
  // The descriptions follow every insertion, not one pass, so nodes added when the tree is
  // refilled or edited are described too; an invalid parent index means the rows are top-level
  // ones.
  connect(tvwMain->model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            QTreeWidgetItem* owner = parent.isValid() ? tvwMain->itemFromIndex(parent) : nullptr;
            for (int row = first; row <= last; ++row) {
              QTreeWidgetItem* node = owner ? owner->child(row) : tvwMain->topLevelItem(row);
              if (node) DescribeNodes(*node);
            }
          });

  // A day counts as planned when any hour's stored Day text equals that day written in the short
  // date format. Hours is still null when this is set up, because the constructor calls
  // DescribeControls before FormCreate creates the workspace, so until then no day is planned.
  skMonthCalendar1->SetPlannedDays([this](QDate day) {
    if (!Hours) return false;
    const std::string text = platform::FormatShortDate(day.year(), day.month(), day.day());
    for (int i = 0; i < Hours->Count(); ++i)
      if (Hours->Objects(i)->Day == text) return true;
    return false;
  });

  // Each link opens whatever URL its label holds when the key is pressed.
  for (TskLinkLabel* label : {lblLink1URL, lblLink2URL})
    TKeyboardLink::Attach(*label, [label] { OpenWithDefaultHandler(label->URL); });
  TKeyboardLink::Attach(*imgBanner, [this] { imgBannerClick(); });
  TKeyboardLink::Attach(*gifBanner, [this] { gifBannerClick(); });
}

void TfrmMain::NameLinks() {
  for (TskLinkLabel* label : {lblLink1URL, lblLink2URL}) {
    // A link without a caption is named by its URL, and one without a URL gets an empty name; the
    // banner pictures take BannerURL as theirs.
    const QString caption = label->text().isEmpty() ? ToQ(label->URL) : label->text();
    TKeyboardLink::Of(*label)->SetName(label->URL.empty() ? QString() : caption);
  }
  for (QWidget* banner : {static_cast<QWidget*>(imgBanner), static_cast<QWidget*>(gifBanner)})
    TKeyboardLink::Of(*banner)->SetName(ToQ(BannerURL));
}
