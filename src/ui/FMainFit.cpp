// A window that never draws over itself: the planner keeps clear of the
// calendar whatever the splitter leaves the pages, a long project name ends
// before the dates, and the window cannot be shrunk below the size at which
// every control is still whole.
#include <QEvent>

#include "controls/OwnedBy.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/StdLabel.h"
#include "ui/FMain.h"

namespace {

// The smallest client area at which the button bar, the summary, the task
// buttons, and the calendar beside the planner's buttons all fit with the
// tree pane at its stored width.
constexpr QSize kMinimumClientSize(724, 430);

// Runs `react` after each event of `type` that `watched` receives.
class TEventWatch : public QObject {
 public:
  TEventWatch(QEvent::Type type, std::function<void()> react, QWidget* watched)
      : QObject(watched), type_(type), react_(std::move(react)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) react_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> react_;
};

}  // namespace

void TfrmMain::KeepLayoutWhole() {
  // The splitter changes the pages' width without resizing the window.
  OwnedBy<TEventWatch>(skTabSheet2, QEvent::Resize, [this] { SizePlannerPanel(); });
  lblProjName->ElideBefore(lblStartDate);
  OwnedBy<TEventWatch>(skPanel2, QEvent::Resize, [this] { lblProjName->update(); });
  // The skinned frame's margins come on top of the client area, and change
  // with the skin.
  const auto keep_minimum = [this] { setMinimumSize(kMinimumClientSize.grownBy(contentsMargins())); };
  OwnedBy<TEventWatch>(this, QEvent::ContentsRectChange, keep_minimum);
  keep_minimum();
}
