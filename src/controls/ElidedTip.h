#pragma once

class QAbstractItemView;
class QHelpEvent;

// A tooltip with the whole text of the cell under the pointer, where the
// view cut that text short with "…"; call from the view's viewportEvent on
// QEvent::ToolTip. Returns whether a tip shows.
bool ShowElidedTip(const QAbstractItemView& view, const QHelpEvent& event);
