/*
 * Shows a still picture in a widget that paints every pixel itself. Each paint event draws into an
 * offscreen image: first the background colour, then the parent's window background and any lower
 * visible siblings overlapping it, then the picture. The image is then copied to the screen.
 * SetPicture stores the pixmap, sizes the widget to it and schedules a repaint. A left press and
 * release inside the control emits Clicked, and a left double-click emits DoubleClicked.
 */
#include "gif/qt/TImageControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ScopedFlag.h"

namespace gif::qt {

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) {
  // Qt then skips erasing the area before paintEvent; Paint's fillRect covers every pixel instead.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(105, 105);
}

void TImageControl::paintEvent(QPaintEvent*) {
  if (size().isEmpty()) return;
  // A paint arriving during this control's own buffered pass draws straight to the device rather
  // than nesting a second buffer.
  if (paintBuffered_) {
    QPainter painter(this);
    Paint(painter);
    return;
  }
  QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
  {
    const TScopedFlag buffered(paintBuffered_);
    QPainter bufferPainter(&buffer);
    Paint(bufferPainter);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, buffer);
}

void TImageControl::Paint(QPainter& painter) {
  painter.fillRect(rect(), palette().color(backgroundRole()));
  const TScopedFlag drawing(drawing_);
  PaintImage(painter);
}

void TImageControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  resize(picture.size());
  update();
}

void TImageControl::PaintImage(QPainter& painter) {
  // A still picture may leave pixels transparent (an icon); the panel shows
  // through them.
  PaintParentBackground(painter);
  painter.drawPixmap(0, 0, picture_);
}

void TImageControl::PaintParentBackground(QPainter& painter) {
  QWidget* parent = parentWidget();
  if (!parent) return;
  const QRect ours = geometry();
  // The offset puts the parent's pixel at our corner at the buffer origin: for a control at
  // (10,20), parent point (10,20) lands at (0,0).
  parent->render(&painter, -ours.topLeft(), QRegion(ours), QWidget::DrawWindowBackground);
  // Children are listed lowest first, so stopping at this control renders only the siblings
  // beneath it.
  for (QObject* child : parent->children()) {
    if (child == this) break;
    auto* sibling = qobject_cast<QWidget*>(child);
    if (!sibling || !sibling->isVisible() || sibling->isWindow()) continue;
    const QRect overlap = sibling->geometry().intersected(ours);
    if (overlap.isEmpty()) continue;
    auto* imageSibling = qobject_cast<TImageControl*>(sibling);
    if (imageSibling) imageSibling->paintedAsCopy_ = true;
    sibling->render(&painter, sibling->pos() - ours.topLeft(), QRegion(overlap.translated(-sibling->pos())),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (imageSibling) imageSibling->paintedAsCopy_ = false;
  }
}

void TImageControl::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TImageControl::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left press sets pressed_ and every release clears it. In a double-click, the second
  // release follows no press event, so it emits no second Clicked.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
  QWidget::mouseReleaseEvent(event);
}

void TImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace gif::qt
