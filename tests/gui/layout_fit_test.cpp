// The main window never draws over itself: whatever the splitter and the
// window's size, every control stays whole and clear of its neighbours.
#include <QHeaderView>
#include <QTest>

#include "controls/Button.h"
#include "controls/ListView.h"
#include "controls/MonthCalendar.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"
#include "controls/StdLabel.h"
#include "gui/MainWindowFixture.h"

namespace guitest {
namespace {

// Whether `control` lies whole inside the window's client area.
bool Whole(const QWidget& window, const QWidget& control) {
  // The control's rectangle in window coordinates: its top-left corner mapped through its parents,
  // with its own size.
  const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
  // contentsRect leaves out the window's margins, and contains requires the whole rectangle to lie
  // inside it.
  return window.contentsRect().contains(place);
}

class LayoutFitTest : public MainWindowTest {};

TEST_F(LayoutFitTest, ThePlannerKeepsClearOfTheCalendarAndTheWindowStopsAtItsMinimum) {
  Open();
  window->pgcMain->SetActivePageIndex(1);
  const auto planner_clear = [this] {
    // A page too narrow for both leaves the planner no width at all.
    return window->skPanel6->width() == 0 || window->skPanel6->x() > window->skMonthCalendar1->geometry().right();
  };
  // Each drag starts at x=5 on the splitter and moves 200, then 600 pixels to the right. The
  // planner is checked after each one.
  for (const int drag : {200, 600}) {
    QTest::mousePress(window->skSplitter1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 100));
    QTest::mouseMove(window->skSplitter1, QPoint(5 + drag, 100));
    QTest::mouseRelease(window->skSplitter1, Qt::LeftButton, Qt::NoModifier, QPoint(5 + drag, 100));
    EXPECT_TRUE(planner_clear()) << "splitter dragged by " << drag;
  }
  QTest::mousePress(window->skSplitter1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 100));
  // Drags the handle far to the left, to -800, before the window is shrunk.
  QTest::mouseMove(window->skSplitter1, QPoint(-800, 100));
  QTest::mouseRelease(window->skSplitter1, Qt::LeftButton, Qt::NoModifier, QPoint(-800, 100));

  // 300×200 is smaller than the window's minimum, so the window is expected to stay wider and
  // settle exactly at its minimum size.
  window->resize(300, 200);
  QApplication::processEvents();
  EXPECT_GT(window->width(), 300);
  EXPECT_EQ(window->size(), window->minimumSize());
  window->resize(window->minimumSize());  // the stored tree width again
  QApplication::processEvents();
  EXPECT_TRUE(planner_clear());
  // One list per page index, each holding the controls that sit at the outer edges of that page.
  const std::vector<std::vector<const QWidget*>> pages = {
      {window->btnMakeMoney, window->lblEndDate, window->btnRemove, window->lvwItems},
      {window->skButton3, window->skMonthCalendar1, window->lvwToDo}};
  for (int page = 0; page < 2; ++page) {
    window->pgcMain->SetActivePageIndex(page);
    QApplication::processEvents();
    for (const QWidget* control : pages[static_cast<size_t>(page)])
      EXPECT_TRUE(Whole(*window, *control)) << control->objectName().toStdString();
  }
}

TEST_F(LayoutFitTest, ALongProjectNameEndsBeforeTheDatesAndTaskColumnsResize) {
  // A 300-character name is too long for the label, so it must be cut short.
  Open("Work\r\n",
       "Header^" + std::string(300, 'N') + "^Work^1/1/2008^2/1/2008^\r\n^False^,^T^,^^,^^,^^\r\nEndProject\r\n");
  ClickNode(Node(std::string(300, 'N'), "Work"));
  EXPECT_TRUE(window->lblProjName->Elided());
  window->lblProjName->setText(QStringLiteral("Project Name:  Short"));
  EXPECT_FALSE(window->lblProjName->Elided());

  QHeaderView* header = window->lvwItems->header();
  // Interactive lets the user drag each column's width.
  for (int column = 0; column < header->count(); ++column)
    EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Interactive) << column;
  int total = 0;
  for (int column = 0; column < header->count(); ++column) total += header->sectionSize(column);
  // The column widths must add up to the viewport's width exactly, with no gap and no overflow.
  EXPECT_EQ(total, window->lvwItems->viewport()->width()) << "the auto-sized columns fill the list";
}

}  // namespace
}  // namespace guitest
