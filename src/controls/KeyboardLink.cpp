/*
 * Attaches link behaviour to a control as a child object that filters the control's events. Enter,
 * Return or Space run the open callback while the link has a name, focus changes repaint the
 * control, and painting adds a dotted focus frame. SetName switches the control's focus policy,
 * and Of finds the link again among the control's direct children.
 */
#include "controls/KeyboardLink.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "controls/AccessibleControls.h"

TKeyboardLink& TKeyboardLink::Attach(QWidget& control, std::function<void()> open) {
  // The control frees its children, this link among them.
  return *new TKeyboardLink(control, std::move(open));
}

TKeyboardLink::TKeyboardLink(QWidget& control, std::function<void()> open)
    : QObject(&control), control_(control), open_(std::move(open)) {
  InstallAccessibleControls();
  control_.setFocusPolicy(Qt::NoFocus);
  control_.installEventFilter(this);
}

TKeyboardLink* TKeyboardLink::Of(const QObject& control) {
  return control.findChild<TKeyboardLink*>(QString(), Qt::FindDirectChildrenOnly);
}

void TKeyboardLink::SetName(const QString& name) {
  name_ = name;
  // Only a named link takes the focus; one that loses its name also drops any focus it holds, so
  // no nameless control keeps it.
  control_.setFocusPolicy(Active() ? Qt::StrongFocus : Qt::NoFocus);
  if (!Active() && control_.hasFocus()) control_.clearFocus();
}

void TKeyboardLink::Open() const {
  if (Active()) open_();
}

bool TKeyboardLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &control_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
      Open();
      return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      control_.update();
      return false;
    case QEvent::Paint: {
      if (!control_.hasFocus()) return false;
      // The control draws itself first; the focus mark goes on top.
      static_cast<QObject&>(control_).event(event);
      QPainter painter(&control_);
      painter.setPen(QPen(control_.palette().color(QPalette::WindowText), 1, Qt::DotLine));
      painter.drawRect(control_.rect().adjusted(0, 0, -1, -1));
      // Returning true stops the control from painting a second time over the frame.
      return true;
    }
    default:
      return false;
  }
}
