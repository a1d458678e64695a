// The animator control on Qt's offscreen platform: playing, stopping, frame
// selection, sizing, placement, transparency, events, ticks on the clock
// thread and failing frames.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <thread>

#include <xcb/xcb.h>

#include "gif/GifWriter.h"
#include "gif/qt/BannerAnimator.h"
#include "gif/qt/TGIFAnimator.h"
#include "gif/qt/TImageControl.h"
#include "platform/ErrorReport.h"
#include "support/QtTestApplication.h"

namespace {

using gif::qt::TGIFAnimator;
using gif_test::TestFrame;
using gif_test::GifWriter;

// red, green, blue, white
const std::vector<std::uint32_t> kColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// The Qt test environment is registered with gtest, which takes ownership. Registering it through
// a namespace-scope constant makes this happen before main runs the tests.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new testsupport::TQtTestEnvironment<>);

using testsupport::PumpUntil;

// Builds a frame filled with one colour index. `delay` is in hundredths of a second, as GIF frames
// store it.
TestFrame Solid(int width, int height, std::uint8_t index, int delay = 0) {
  TestFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<std::size_t>(width * height), index);
  frame.delayHundredths = delay;
  return frame;
}

// What the X server sends when the window's coverage changes.
void ReportVisibility(QWidget& window, std::uint8_t state) {
  // Builds a visibility notification by hand. filterNativeEvent hands it to the installed native
  // event filters under the xcb event type name, as the xcb platform would. The returned result is
  // ignored.
  xcb_visibility_notify_event_t report{};
  report.response_type = XCB_VISIBILITY_NOTIFY;
  report.window = static_cast<xcb_window_t>(window.winId());
  report.state = state;
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &report, &result);
}

class GifAnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Errors the control reports are collected in errors_ instead of being shown, so a test can
    // count them. TearDown clears the presenter after the window is gone.
    platform::SetErrorPresenter([this](const std::string& message) { errors_.push_back(message); });
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 200);
    // The window owns the animator, so the raw pointer stays valid until window_ is reset or the
    // test deletes it.
    animator_ = new TGIFAnimator(window_.get());
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    platform::SetErrorPresenter(nullptr);
  }
  // grab() renders the control into a pixmap, so pixels can be read on the offscreen platform.
  QRgb PixelOf(int x, int y) { return animator_->grab().toImage().pixel(x, y); }

  std::unique_ptr<QWidget> window_;
  TGIFAnimator* animator_ = nullptr;  // owned by the window
  std::vector<std::string> errors_;
};

TEST_F(GifAnimatorTest, WithoutLoopPlaysOnceAndStopsOnTheFirstFrame) {
  // Three 4×4 frames of red, green and blue, each shown for 5 hundredths.
  animator_->Image().LoadFromMemory(
      GifWriter(4, 4, kColors).Frame(Solid(4, 4, 0, 5)).Frame(Solid(4, 4, 1, 5)).Frame(Solid(4, 4, 2, 5)).Finish());
  std::vector<int> shown;
  int stops = 0;
  animator_->OnFrameChanged = [&](TGIFAnimator& sender) { shown.push_back(sender.FrameIndex()); };
  animator_->OnStop = [&](TGIFAnimator&) { ++stops; };
  animator_->SetLoop(false);
  animator_->SetAnimate(true);
  ASSERT_TRUE(PumpUntil([&] { return stops > 0; }));
  // Without looping, the last frame is followed by a return to frame 0, and then the stop. The
  // changes are therefore 1, 2, 0, and the stop fires once.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0}));
  EXPECT_FALSE(animator_->Animate());
  EXPECT_EQ(animator_->FrameIndex(), 0);
  EXPECT_EQ(PixelOf(1, 1), qRgb(255, 0, 0));
}

TEST_F(GifAnimatorTest, LoopingAnimationShowsEachFramesPicture) {
  // The blue frame is 32×24 at (16, 12), over the centre of the 64×48 screen. The centre
  // alternates red, blue, red, while the corner at (1, 1) stays red because the blue frame never
  // covers it.
  TestFrame red = Solid(64, 48, 0, 5);
  TestFrame blue = Solid(32, 24, 2, 5);
  blue.left = 16;
  blue.top = 12;
  animator_->Image().LoadFromMemory(GifWriter(64, 48, kColors).Frame(red).Frame(blue).Finish());
  animator_->move(20, 20);
  animator_->SetAnimate(true);
  // With TARVIK_GIF_SCREENSHOT_DIR set, the window is saved as each frame shows.
  const char* screenshots = std::getenv("TARVIK_GIF_SCREENSHOT_DIR");
  std::vector<QRgb> seen;
  // Records the centre colour each time it changes, and stops after three runs of colour.
  ASSERT_TRUE(PumpUntil([&] {
    const QRgb centre = PixelOf(32, 24);
    if (seen.empty() || seen.back() != centre) {
      seen.push_back(centre);
      if (screenshots) window_->grab().save(QString("%1/gif-%2.png").arg(screenshots).arg(seen.size()));
    }
    return seen.size() >= 3;
  }));
  EXPECT_EQ(seen[0], qRgb(255, 0, 0));
  EXPECT_EQ(seen[1], qRgb(0, 0, 255));
  EXPECT_EQ(seen[2], qRgb(255, 0, 0));
  EXPECT_EQ(PixelOf(1, 1), qRgb(255, 0, 0));
}

TEST_F(GifAnimatorTest, SwitchedOnBeforeTheLoadTheFirstWaitKeepsItsEnd) {
  QElapsedTimer sinceSwitchOn;
  sinceSwitchOn.start();
  animator_->SetAnimate(true);  // the clock starts a 1000 ms wait
  animator_->Image().LoadFromMemory(
      GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0, 5)).Frame(Solid(2, 2, 1, 5)).Finish());
  qint64 firstChange = -1;
  animator_->OnFrameChanged = [&](TGIFAnimator&) {
    if (firstChange < 0) firstChange = sinceSwitchOn.elapsed();
  };
  ASSERT_TRUE(PumpUntil([&] { return firstChange >= 0; }));
  // Frames last 50 ms, yet the first change comes no earlier than 1000 ms after switch-on: loading
  // the image does not cut short the wait already started.
  EXPECT_GE(firstChange, 1000);
}

TEST_F(GifAnimatorTest, TheClockRestsWhileNothingCanBeSeenOrPlayed) {
  animator_->SetAnimate(true);
  // With nothing loaded, the clock must stop by itself even though Animate is true.
  ASSERT_TRUE(PumpUntil([&] { return !animator_->Clock().Enabled(); })) << "an empty image keeps the clock going";
  animator_->Image().LoadFromMemory(
      GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0, 5)).Frame(Solid(2, 2, 1, 5)).Finish());
  // Loading two frames restarts the clock at once, without pumping.
  EXPECT_TRUE(animator_->Clock().Enabled());
  window_->showMinimized();
  ASSERT_TRUE(PumpUntil([&] { return window_->isMinimized(); }));
  EXPECT_FALSE(animator_->Clock().Enabled()) << "minimised";
  window_->showNormal();
  ASSERT_TRUE(PumpUntil([&] { return !window_->isMinimized(); }));
  EXPECT_TRUE(animator_->Clock().Enabled());
  window_->hide();
  // Hiding and showing are checked without pumping, so the clock must react within the call.
  EXPECT_FALSE(animator_->Clock().Enabled()) << "hidden";
  window_->show();
  EXPECT_TRUE(animator_->Clock().Enabled());
  ReportVisibility(*window_, XCB_VISIBILITY_FULLY_OBSCURED);
  EXPECT_FALSE(animator_->Clock().Enabled()) << "covered by other windows";
  // Partly covered still shows some of the control, so the clock runs again.
  ReportVisibility(*window_, XCB_VISIBILITY_PARTIALLY_OBSCURED);
  EXPECT_TRUE(animator_->Clock().Enabled());
  animator_->hide();
  EXPECT_FALSE(animator_->Clock().Enabled()) << "the control hidden";
  // Only the clock rests; the Animate setting stays on, so playing resumes when the control can be
  // seen again.
  EXPECT_TRUE(animator_->Animate());
}

TEST_F(GifAnimatorTest, FrameIndexIgnoresValuesOutsideTheFrames) {
  animator_->Image().LoadFromMemory(GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0)).Frame(Solid(2, 2, 1)).Finish());
  int changes = 0;
  animator_->OnFrameChanged = [&](TGIFAnimator&) { ++changes; };
  // Index 2 is past the last frame and -1 is below the first. Index 0 is the current frame, so
  // setting it changes nothing either.
  for (int ignored : {2, -1, 0}) animator_->SetFrameIndex(ignored);
  EXPECT_EQ(changes, 0);
  animator_->SetFrameIndex(1);
  EXPECT_EQ(changes, 1);
  // Frame 1 is green.
  EXPECT_EQ(PixelOf(0, 0), qRgb(0, 255, 0));
}

TEST_F(GifAnimatorTest, FrameDelayIsClampedAndASingleFrameParksTheClock) {
  animator_->Image().LoadFromMemory(
      GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0, 0)).Frame(Solid(2, 2, 1, 2000)).Finish());
  // A delay of 0 becomes 50 ms. Frame 1's 2000 hundredths, which is 20000 ms, is clamped to 10000
  // ms.
  EXPECT_EQ(animator_->FrameDelay(), 50u);
  // The clock's interval follows the current frame's delay.
  EXPECT_EQ(animator_->Clock().Interval(), 50u);
  animator_->SetFrameIndex(1);
  EXPECT_EQ(animator_->FrameDelay(), 10000u);

  animator_->Image().LoadFromMemory(GifWriter(2, 2, kColors).Frame(Solid(2, 2, 2, 300)).Finish());
  // A single frame sets the interval to 0 and parks the clock, but its picture is still drawn in
  // blue.
  EXPECT_EQ(animator_->Clock().Interval(), 0u);
  EXPECT_EQ(PixelOf(1, 1), qRgb(0, 0, 255));
}

TEST_F(GifAnimatorTest, AutoSizeTakesTheLogicalScreen) {
  // AutoSize keeps the position, even a negative top, and takes the 468×60 logical screen, not the
  // 10×10 frame.
  animator_->move(280, -75);
  animator_->Image().LoadFromMemory(GifWriter(468, 60, kColors).Frame(Solid(10, 10, 0)).Finish());
  EXPECT_EQ(animator_->geometry(), QRect(280, -75, 468, 60));
  EXPECT_EQ(animator_->sizeHint(), QSize(468, 60));
}

TEST_F(GifAnimatorTest, TransparentPixelsShowTheParentBackground) {
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor(10, 200, 30));
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
  TestFrame frame = Solid(2, 1, 0);
  // Pixel 1 uses index 3, the transparent index, so the parent's green shows through. With
  // transparency off, it shows index 3's own colour, white.
  frame.pixels = {0, 3};
  frame.transparentIndex = 3;
  animator_->Image().LoadFromMemory(GifWriter(2, 1, kColors).Frame(frame).Finish());
  EXPECT_EQ(PixelOf(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(PixelOf(1, 0), qRgb(10, 200, 30));
  animator_->SetTransparent(false);
  EXPECT_EQ(PixelOf(1, 0), qRgb(255, 255, 255));
}

TEST_F(GifAnimatorTest, CenteredPictureWiderThanTheControlIsClippedOnBothSides) {
  TestFrame frame = Solid(10, 1, 0);
  frame.pixels = {0, 0, 0, 0, 0, 2, 2, 2, 2, 2};
  animator_->Image().LoadFromMemory(GifWriter(10, 1, kColors).Frame(frame).Finish());
  // With a 10-column picture centred in 4 columns, the offset is (10 − 4) / 2 = 3. Control column
  // 0 shows picture column 3 and control column 3 shows picture column 6.
  animator_->SetAutoSize(false);
  animator_->resize(4, 1);
  animator_->SetCenter(true);
  EXPECT_EQ(PixelOf(0, 0), qRgb(255, 0, 0));  // picture column 3
  EXPECT_EQ(PixelOf(3, 0), qRgb(0, 0, 255));  // picture column 6
}

TEST_F(GifAnimatorTest, AFrameThatCannotBeShownStopsTheAnimationWithOneReport) {
  TestFrame first = Solid(2, 2, 0, 5);
  first.localColors = {0xFF0000, 0x00FF00};
  // The global table is empty. Only the first frame brings its own two colours, so the second
  // frame has none to be drawn with.
  animator_->Image().LoadFromMemory(GifWriter(2, 2, {}).Frame(first).Frame(Solid(2, 2, 1, 5)).Finish());
  animator_->SetAnimate(true);
  ASSERT_TRUE(PumpUntil([&] { return !animator_->Animate(); }));
  // Pumping more, repainting, and pumping again checks that later ticks and paints add no second
  // report.
  PumpUntil([] { return false; }, 200);
  animator_->update();
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(errors_, (std::vector<std::string>{"Неверное число цветов; должно быть степенью числа 2"}));
}

TEST_F(GifAnimatorTest, StretchScalesThePictureToTheWholeControl) {
  TestFrame frame = Solid(2, 1, 0);
  frame.pixels = {0, 2};
  animator_->Image().LoadFromMemory(GifWriter(2, 1, kColors).Frame(frame).Finish());
  animator_->SetAutoSize(false);
  animator_->resize(8, 4);
  animator_->SetCenter(true);
  animator_->SetStretch(true);  // wins over Center
  // Stretching 2×1 to 8×4 turns each picture pixel into a 4×4 block: columns 0–3 are red and
  // columns 4–7 are blue.
  EXPECT_EQ(PixelOf(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(PixelOf(3, 3), qRgb(255, 0, 0));
  EXPECT_EQ(PixelOf(4, 0), qRgb(0, 0, 255));
  EXPECT_EQ(PixelOf(7, 3), qRgb(0, 0, 255));
}

TEST_F(GifAnimatorTest, ChangeStartAndStopEvents) {
  std::vector<std::string> events;
  animator_->OnChange = [&](TGIFAnimator& sender) { events.push_back("change " + std::to_string(sender.FrameIndex())); };
  animator_->OnStart = [&](TGIFAnimator& sender) { events.push_back(sender.Animate() ? "start" : "start, not animating"); };
  animator_->OnStop = [&](TGIFAnimator& sender) { events.push_back(sender.Animate() ? "stop, animating" : "stop"); };
  animator_->Image().LoadFromMemory(GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0)).Frame(Solid(2, 2, 1)).Finish());
  animator_->SetAnimate(true);
  animator_->SetAnimate(true);  // unchanged: no event
  animator_->SetAnimate(false);
  // Empty data leaves no frame, so the change reports index −1. The handlers read Animate as it
  // stands during each event: already on for the start, already off for the stop.
  animator_->Image().LoadFromMemory("");
  EXPECT_EQ(events, (std::vector<std::string>{"change 0", "start", "stop", "change -1"}));
}

// Compares the calling thread with the application's own thread.
bool OnMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

TEST_F(GifAnimatorTest, AsyncDrawingTicksOnTheClockThreadAndPaintsOnTheMainThread) {
  animator_->Image().LoadFromMemory(
      GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0, 5)).Frame(Solid(2, 2, 2, 5)).Finish());
  animator_->SetAsyncDrawing(true);
  // Once async drawing is on, the clock reports that its tick events are not synchronous; the rest
  // of the test relies on this mode.
  EXPECT_FALSE(animator_->Clock().SyncEvent());
  std::vector<int> shown;
  bool onMain = true;
  animator_->OnFrameChanged = [&](TGIFAnimator& sender) {
    shown.push_back(sender.FrameIndex());
    // onMain stays true only if every change handler ran on the main thread.
    onMain = onMain && OnMainThread();
  };
  animator_->SetAnimate(true);
  std::vector<QRgb> seen;
  ASSERT_TRUE(PumpUntil([&] {
    const QRgb pixel = PixelOf(0, 0);
    if (seen.empty() || seen.back() != pixel) seen.push_back(pixel);
    return shown.size() >= 3 && seen.size() >= 2;
  }));
  EXPECT_TRUE(onMain);
  // Only the first three changes are compared, since the pump may let more frames pass before it
  // returns.
  EXPECT_EQ((std::vector<int>(shown.begin(), shown.begin() + 3)), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(seen[0], qRgb(255, 0, 0));
  EXPECT_EQ(seen[1], qRgb(0, 0, 255));
}

TEST_F(GifAnimatorTest, AsyncDrawingDropsAnAdvanceQueuedBeforeTheStopOrTheDestruction) {
  animator_->Image().LoadFromMemory(
      GifWriter(2, 2, kColors).Frame(Solid(2, 2, 0, 5)).Frame(Solid(2, 2, 2, 5)).Finish());
  animator_->SetAsyncDrawing(true);
  int changes = 0;
  animator_->OnFrameChanged = [&](TGIFAnimator&) { ++changes; };
  animator_->SetAnimate(true);
  // The clock ticks after 50 ms and hands the advance over; the main thread
  // is busy and gets to it only after the stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  animator_->SetAnimate(false);
  // Pumping lets any advance queued before the stop run; it must be dropped, so no change occurs
  // and frame 0 stays.
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(animator_->FrameIndex(), 0);

  // The same with the control destroyed instead: nothing of it may run.
  animator_->SetAnimate(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The control is deleted while an advance may still be queued. The pump afterwards must not
  // reach the freed control, so the count stays at 0.
  delete animator_;
  animator_ = nullptr;
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(changes, 0);
}

TEST_F(GifAnimatorTest, AClickIsAPressAndReleaseInside) {
  animator_->resize(20, 20);
  int clicks = 0;
  QObject::connect(animator_, &gif::qt::TImageControl::Clicked, [&] { ++clicks; });
  auto send = [&](QEvent::Type type, QPointF at) {
    // The buttons are held on press and on double-click, and none on release, as Qt reports them.
    QMouseEvent event(type, at, animator_->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(animator_, &event);
  };
  send(QEvent::MouseButtonPress, QPointF(5, 5));
  // The release is at a different point from the press but still inside the 20×20 control, so it
  // counts as a click.
  send(QEvent::MouseButtonRelease, QPointF(6, 6));
  send(QEvent::MouseButtonPress, QPointF(5, 5));
  send(QEvent::MouseButtonRelease, QPointF(50, 50));  // released outside: no click
  EXPECT_EQ(clicks, 1);

  int doubleClicks = 0;
  QObject::connect(animator_, &gif::qt::TImageControl::DoubleClicked, [&] { ++doubleClicks; });
  // A double-click is counted by its own signal, separate from Clicked.
  send(QEvent::MouseButtonDblClick, QPointF(5, 5));
  EXPECT_EQ(doubleClicks, 1);
}

// The same control without the animator: the window's still banner.
TEST_F(GifAnimatorTest, AStillPictureSizesTheControlAndLetsThePanelShowThrough) {
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor(10, 200, 30));
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
  // A 3×2 red picture whose pixel (2, 1) is fully transparent.
  QImage picture(3, 2, QImage::Format_ARGB32);
  picture.fill(qRgb(255, 0, 0));
  picture.setPixel(2, 1, qRgba(0, 0, 0, 0));
  auto* still = new gif::qt::TImageControl(window_.get());
  still->SetPicture(QPixmap::fromImage(picture));
  still->show();
  // The control takes the picture's size.
  EXPECT_EQ(still->size(), QSize(3, 2));
  const QImage shown = still->grab().toImage();
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(2, 1), qRgb(10, 200, 30));
}

TEST_F(GifAnimatorTest, BannerAnimatorHasTheFormSettings) {
  TGIFAnimator* banner = gif::qt::CreateBannerAnimator(window_.get());
  // The banner is created with these settings already applied: position, size, playing, looping,
  // transparency and object name.
  EXPECT_EQ(banner->geometry(), QRect(280, -75, 98, 140));
  EXPECT_TRUE(banner->Animate());
  EXPECT_TRUE(banner->AutoSize());
  EXPECT_TRUE(banner->Loop());
  EXPECT_TRUE(banner->Transparent());
  EXPECT_EQ(banner->objectName(), "gifBanner");
}

}  // namespace
