/*
 * Shows a cell's whole text as a tooltip only when the text is wider than the room its decorations
 * leave, and otherwise hides any tip that is showing.
 */
#include "controls/ElidedTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// Room the cell keeps for its check box or icon and its margins.
int DecorationWidth(const QModelIndex& index, const QAbstractItemView& view) {
  // With a margin of 2 and an indicator 13 wide, a checkable cell without an icon loses 2*2+4 plus
  // 13+4, 25 pixels.
  int width = 2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 4;
  if (index.data(Qt::CheckStateRole).isValid())
    width += view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + 4;
  if (index.data(Qt::DecorationRole).isValid()) width += view.iconSize().width() + 4;
  return width;
}

}  // namespace

bool ShowElidedTip(const QAbstractItemView& view, const QHelpEvent& event) {
  const QModelIndex index = view.indexAt(event.pos());
  const QString text = index.data(Qt::DisplayRole).toString();
  const int room = view.visualRect(index).width() - DecorationWidth(index, view);
  if (!index.isValid() || view.fontMetrics().horizontalAdvance(text) <= room) {
    QToolTip::hideText();
    return false;
  }
  // Passing the cell's rect keeps the tip up only while the pointer stays in that cell.
  QToolTip::showText(event.globalPos(), text, view.viewport(), view.visualRect(index));
  return true;
}
