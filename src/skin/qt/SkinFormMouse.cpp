/*
 * Handles mouse and window events for a skinned frame through eventFilter. Paint, resize and
 * activation events refresh the frame. A left press on the frame either presses a caption button
 * or arms a drag. Later moves start that drag, follow it, or update the hover and the cursor. A
 * release ends the drag, or runs the pressed button's command if the pointer is still over it.
 * drag_ passes from None to Pending in Press, then to BySystem, Move or Resize in Drag through
 * StartDrag, and back to None in Release. Returning true keeps an event from the window.
 */
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "skin/TskData.h"
#include "skin/qt/SkinForm.h"
#include "skin/qt/SkinFrameLayout.h"
#include "skin/qt/WindowSystemDrag.h"

// What the mouse does on a skinned frame: the caption buttons and the
// system menu, moving by the caption bar and resizing by the borders.
namespace skin::qt {

// `where` is used only by the system menu; the other commands ignore it.
void TskSkinForm::RunCommand(Command command, QPoint where) {
  switch (command) {
    case Command::Close: window_.close(); break;
    case Command::Minimize: window_.showMinimized(); break;
    case Command::Maximize: window_.isMaximized() ? window_.showNormal() : window_.showMaximized(); break;
    case Command::SysMenu: ShowSystemMenu(where); break;
    default: break;
  }
}

bool TskSkinForm::Press(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  const QPoint at = event.position().toPoint();
  // Presses inside the contents area are left to the window's controls.
  if (window_.contentsRect().contains(at)) return false;
  if (const TskDataSkinStdButton* button = ButtonAt(at)) {
    pressed_ = button;
    // The system menu opens at the press, below its button. pressed_ is cleared again, so the
    // release that follows runs nothing.
    if (button->Command == Command::SysMenu) {
      pressed_ = nullptr;
      RunCommand(Command::SysMenu, PlaceFrameObject(button->SkinRect, skin_->MainBitmap().width, window_.width())
                                       .bottomLeft());
    }
    window_.update();
    return true;
  }
  // The grip is at least 4 pixels wide: a BorderWidth of 2 still gives a 4-pixel resize band.
  const int grip = std::max(skin_->FormInfo().BorderWidth, 4);
  drag_edges_ = Resizable() && !window_.isMaximized() ? ResizeEdges(at, window_.size(), grip) : Qt::Edges();
  // A press on an edge, or on the caption strip above the top margin, arms a drag. Any other press
  // on the frame arms nothing but is still taken from the window.
  if (drag_edges_ || at.y() < margins_.top()) drag_ = TDrag::Pending;
  // Positions are taken in screen coordinates, so the distance moved does not change as the window
  // itself moves.
  drag_start_ = event.globalPosition().toPoint();
  drag_start_geometry_ = window_.geometry();
  return true;
}

void TskSkinForm::StartDrag() {
  QWindow* handle = window_.windowHandle();
  // When the window system takes neither a resize nor a move, the form moves or resizes the window
  // itself in Drag.
  const bool by_system =
      handle && (drag_edges_ ? handle->startSystemResize(drag_edges_) : handle->startSystemMove());
  if (by_system)
    drag_ = TDrag::BySystem;
  else
    drag_ = drag_edges_ ? TDrag::Resize : TDrag::Move;
}

bool TskSkinForm::Drag(QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  const QPoint moved = event.globalPosition().toPoint() - drag_start_;
  if (drag_ == TDrag::Pending) {
    // If the button was let go while the drag was pending, the drag is dropped and the move is
    // handled as a hover.
    if (!(event.buttons() & Qt::LeftButton)) drag_ = TDrag::None;
    else if (moved.manhattanLength() < QApplication::startDragDistance())
      return true;
    else
      StartDrag();
  }
  if (drag_ == TDrag::Move) {
    // With the window at (100,50) and the pointer moved by (30,-10), the window goes to (130,40).
    window_.move(drag_start_geometry_.topLeft() + moved);
    return true;
  }
  if (drag_ == TDrag::Resize) {
    QRect g = drag_start_geometry_;
    // The smallest size is the window's own minimum, but never less than the frame margins plus
    // one pixel.
    const QSize least = window_.minimumSizeHint().expandedTo(window_.minimumSize()).expandedTo(QSize(
        margins_.left() + margins_.right() + 1, margins_.top() + margins_.bottom() + 1));
    // Each edge is clamped against the opposite one. With left 100, right 499, a least width of
    // 200 and x moved by +250, left becomes min(350, 300) = 300.
    if (drag_edges_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + moved.x(), g.right() + 1 - least.width()));
    if (drag_edges_ & Qt::RightEdge) g.setRight(std::max(g.right() + moved.x(), g.left() + least.width() - 1));
    if (drag_edges_ & Qt::TopEdge) g.setTop(std::min(g.top() + moved.y(), g.bottom() + 1 - least.height()));
    if (drag_edges_ & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + moved.y(), g.top() + least.height() - 1));
    window_.setGeometry(g);
    return true;
  }
  // A button is hovered only outside the contents. A change repaints only the caption strip,
  // margins_.top() pixels high.
  const TskDataSkinStdButton* hovered = window_.contentsRect().contains(at) ? nullptr : ButtonAt(at);
  if (hovered != hovered_) {
    hovered_ = hovered;
    window_.update(QRect(0, 0, window_.width(), margins_.top()));
  }
  const Qt::Edges edges = Resizable() && !window_.isMaximized() && !window_.contentsRect().contains(at)
                              ? ResizeEdges(at, window_.size(), std::max(skin_->FormInfo().BorderWidth, 4))
                              : Qt::Edges();
  // Corners get the diagonal cursors; a single edge gets a horizontal or vertical cursor.
  if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
    window_.setCursor(Qt::SizeFDiagCursor);
  else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
    window_.setCursor(Qt::SizeBDiagCursor);
  else if (edges & (Qt::LeftEdge | Qt::RightEdge))
    window_.setCursor(Qt::SizeHorCursor);
  else if (edges & (Qt::TopEdge | Qt::BottomEdge))
    window_.setCursor(Qt::SizeVerCursor);
  else
    window_.unsetCursor();
  // A hover move goes on to the window as well.
  return false;
}

bool TskSkinForm::Release(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  // A release that arrives while the window system runs the drag means it took the pointer too
  // late, so that drag is cancelled.
  if (drag_ == TDrag::BySystem) CancelWindowSystemDrag(window_);
  // A release that ends any drag, even one still pending, is kept from the window.
  const bool dragged = drag_ != TDrag::None;
  drag_ = TDrag::None;
  const TskDataSkinStdButton* pressed = pressed_;
  pressed_ = nullptr;
  if (pressed) {
    window_.update();
    // The command runs only when the release lands on the same button; moving off the button
    // before releasing cancels it.
    if (ButtonAt(event.position().toPoint()) == pressed) RunCommand(pressed->Command, {});
    return true;
  }
  return dragged;
}

bool TskSkinForm::eventFilter(QObject* watched, QEvent* event) {
  // Without a frame or a skin, every event goes to the window untouched.
  if (watched != &window_ || !framed_ || !skin_) return false;
  switch (event->type()) {
    // Returns false, so the window's own paint handling still runs.
    case QEvent::Paint: Paint(); return false;
    case QEvent::Resize:
      UpdateMask();
      PlaceCaptionButtonStandIns();
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowTitleChange:
    // Repaints so that the frame shows the window's activation, title and maximised state.
    case QEvent::WindowStateChange: window_.update(); return false;
    case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove: return Drag(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonDblClick: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // Only a double-click on the caption strip, away from the buttons, toggles maximise, and
      // only for a window that shows a maximise button.
      if (at.y() >= margins_.top() || ButtonAt(at) || !Shows(Command::Maximize)) return false;
      RunCommand(Command::Maximize, at);
      return true;
    }
    case QEvent::Leave:
      // Leaving the window clears the hover, so no button stays lit.
      if (hovered_) {
        hovered_ = nullptr;
        window_.update();
      }
      return false;
    default: return false;
  }
}

}  // namespace skin::qt
