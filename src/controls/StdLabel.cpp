/*
 * A skinned one-line plain-text caption that, once given a neighbour to its right, paints its text
 * cut short with "…" before that neighbour. It shows the whole caption as a tooltip only while the
 * text is cut. Room, computed from both widgets' current x positions, decides both.
 */
#include "controls/StdLabel.h"

#include <algorithm>

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "controls/SkinName.h"

TskStdLabel::TskStdLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  SetSkinDataName(this, "stdlabel");
  // Until the skin gives its label font: a small one, so that captions fit
  // the places the layout gives them ("Start Date:" and "End Date:" sit
  // 127 pixels apart).
  setFont(ArialPixels(11));
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

namespace {

constexpr int kGapBeforeNeighbour = 8;

}  // namespace

void TskStdLabel::ElideBefore(const QWidget* neighbour) {
  neighbour_ = neighbour;
  update();
}

// Called only once neighbour_ is set. The result is negative when the neighbour sits left of the
// label plus the gap, and callers clamp it to zero; for example, a label at x 73 and a neighbour
// at x 200 leave 119 pixels.
int TskStdLabel::Room() const { return neighbour_->x() - kGapBeforeNeighbour - x(); }

bool TskStdLabel::Elided() const {
  return neighbour_ && fontMetrics().horizontalAdvance(text()) > std::max(0, Room());
}

void TskStdLabel::paintEvent(QPaintEvent* event) {
  if (!Elided()) return QLabel::paintEvent(event);
  QPainter painter(this);
  const int room = std::max(0, Room());
  const QRect area(contentsRect().topLeft(), QSize(room, contentsRect().height()));
  style()->drawItemText(&painter, area, alignment(), palette(), isEnabled(),
                        fontMetrics().elidedText(text(), Qt::ElideRight, room), foregroundRole());
}

bool TskStdLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && neighbour_) {
    if (Elided())
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
      QToolTip::hideText();
    // Consumed either way, so QLabel shows no tip of its own beside this one.
    return true;
  }
  return QLabel::event(event);
}
