#pragma once

class QAbstractItemView;

// A tree or list marks its focus on its current row; one without a current
// row (empty, or nothing chosen yet) marks it around its whole viewport
// instead, so that the focus never vanishes. Call at the end of the view's
// paintEvent.
void PaintFocusWithoutCurrentRow(QAbstractItemView& view);
