#pragma once
#include <QLabel>

// A one-line caption that sizes itself to its text (skin element "stdlabel").
class TskStdLabel : public QLabel {
  Q_OBJECT
 public:
  TskStdLabel(const QString& caption, QWidget* parent);

  // Keeps the caption clear of `neighbour`, a label to its right: a caption
  // that would run into it ends in "…" and shows whole in a tooltip.
  void ElideBefore(const QWidget* neighbour);
  bool Elided() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int Room() const;

  const QWidget* neighbour_ = nullptr;
};
