/*
 * Draws the style's focus frame one pixel inside the viewport of a focused view that has no
 * current index, painted over whatever the view drew.
 */
#include "controls/ViewFocus.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionFocusRect>

void PaintFocusWithoutCurrentRow(QAbstractItemView& view) {
  if (!view.hasFocus() || view.currentIndex().isValid()) return;
  QPainter painter(view.viewport());
  QStyleOptionFocusRect mark;
  mark.initFrom(&view);
  mark.rect = view.viewport()->rect().adjusted(1, 1, -1, -1);
  view.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, &view);
}
