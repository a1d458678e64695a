#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Makes a control that opens an address when clicked (a link label, the
// banner) a link for the keyboard and for a screen reader: it takes the
// focus by Tab, shows the focus mark, and Enter or Space opens it. A
// control without an address takes no focus and is hidden from the screen
// reader, as there is nothing to open.
class TKeyboardLink : public QObject {
  Q_OBJECT
 public:
  // Attaches the link behaviour to `control`, which owns it; the control
  // starts without an address.
  static TKeyboardLink& Attach(QWidget& control, std::function<void()> open);
  static TKeyboardLink* Of(const QObject& control);

  // The name a screen reader reads; empty means no address.
  void SetName(const QString& name);
  const QString& Name() const { return name_; }
  bool Active() const { return !name_.isEmpty(); }
  void Open() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TKeyboardLink(QWidget& control, std::function<void()> open);

  QWidget& control_;
  std::function<void()> open_;
  QString name_;
};
