#include <QAbstractButton>

#include "skin/qt/SkinForm.h"

// The caption buttons are pictures on the frame, which a screen reader
// cannot see. Each gets an unseen button over its picture that the screen
// reader finds by name and can press; the mouse and the painting go on
// through the frame as before.
namespace skin::qt {

namespace {

class TCaptionButtonStandIn : public QAbstractButton {
 public:
  TCaptionButtonStandIn(const QString& name, QWidget* window) : QAbstractButton(window) {
    setText(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

struct TCaptionButton {
  Command command;
  const char* name;
};
constexpr TCaptionButton kCaptionButtons[] = {
    {Command::Minimize, "Minimize"}, {Command::Maximize, "Maximize"}, {Command::Close, "Close"}};

}  // namespace

void TskSkinForm::PlaceCaptionButtonStandIns() {
  for (size_t i = 0; i < std::size(kCaptionButtons); ++i) {
    const TCaptionButton& button = kCaptionButtons[i];
    const std::optional<QRect> place = framed_ ? ButtonPlace(button.command) : std::nullopt;
    QAbstractButton*& stand_in = caption_stand_ins_[i];
    if (!place) {
      if (stand_in) stand_in->hide();
      continue;
    }
    if (!stand_in) {
      stand_in = new TCaptionButtonStandIn(QString::fromLatin1(button.name), &window_);
      connect(stand_in, &QAbstractButton::clicked, this,
              [this, command = button.command, place = *place] { RunCommand(command, place.bottomLeft()); });
    }
    stand_in->setGeometry(*place);
    stand_in->show();
  }
}

}  // namespace skin::qt
