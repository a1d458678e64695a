/*
 * A plain-text, underlined label with a hand cursor that emits Clicked on a left-button release
 * inside itself.
 */
#include "controls/LinkLabel.h"

#include <QMouseEvent>

#include "controls/SkinName.h"

TskLinkLabel::TskLinkLabel(Qt::Alignment alignment, QWidget* parent) : QLabel(parent) {
  SetSkinDataName(this, "stdlabel");
  setTextFormat(Qt::PlainText);
  setAlignment(alignment | Qt::AlignVCenter);
  setCursor(Qt::PointingHandCursor);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
}

void TskLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the label before its release emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}
