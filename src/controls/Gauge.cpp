/*
 * Draws a 0 to 100 progress bar with its text centred on it, first through the skin's gauge
 * painter and, when that declines, with palette colours. The setters repaint only on a change, and
 * a value change also notifies accessibility clients.
 */
#include "controls/Gauge.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

#include "controls/AccessibleControls.h"
#include "controls/SkinName.h"
#include "skin/qt/SkinStyle.h"

TskGauge::TskGauge(QWidget* parent) : QWidget(parent) {
  InstallAccessibleControls();
  SetSkinDataName(this, "statusgauge");
}

void TskGauge::SetValue(int value) {
  // Out-of-range values are pinned, so 150 shows as 100 and -5 as 0; an unchanged value sends no
  // repaint and no accessibility event.
  value = std::clamp(value, 0, 100);
  if (value == value_) return;
  value_ = value;
  update();
  QAccessibleValueChangeEvent changed(this, value_);
  QAccessible::updateAccessibility(&changed);
}

void TskGauge::SetProgressText(const QString& text) {
  if (text == progress_text_) return;
  progress_text_ = text;
  update();
}

QString TskGauge::DisplayText() const { return progress_text_ + QString::number(value_) + QLatin1Char('%'); }

void TskGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (skin::qt::PaintSkinnedGauge(*this, painter, value_, DisplayText())) return;
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(rect(), palette().base());
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  QRect bar = inner;
  // The width is an integer: an inner width of 198 at 67 percent fills 132 pixels.
  bar.setWidth(inner.width() * value_ / 100);
  painter.fillRect(bar, palette().highlight());
  painter.setPen(palette().mid().color());
  painter.drawRect(frame);
  // The text reads in the bar's colour over the empty part and in the
  // highlight's text colour over the filled part.
  painter.setPen(palette().text().color());
  painter.drawText(inner, Qt::AlignCenter, DisplayText());
  painter.setClipRect(bar);
  painter.setPen(palette().highlightedText().color());
  painter.drawText(inner, Qt::AlignCenter, DisplayText());
}
