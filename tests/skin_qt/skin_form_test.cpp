// The skinned window frame: where its pieces land, and how a window wears,
// drops and changes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "skin/qt/SkinForm.h"
#include "skin/qt/SkinFrameLayout.h"
#include "skin/qt/SkinImage.h"
#include "skin/qt/SkinStyle.h"
#include "skin/SkinStreams.h"
#include "skin_qt/SkinQtFixture.h"

namespace {

using skin::qt::TskSkinForm;
using skin::qt::TSkinFormRole;

// The left and top margins are ClientRect's left and top. The right and bottom margins are picture
// width minus right (200−196 = 4) and picture height minus bottom (120−116 = 4).
TEST(FrameLayout, BordersAreTheClientRectanglesDistancesToThePictureEdges) {
  TskDataSkinFormInfo info;
  info.ClientRect = {4, 32, 196, 116};
  EXPECT_EQ(skin::qt::FrameMargins(info, QSize(200, 120)), QMargins(4, 32, 4, 4));
}

TEST(FrameLayout, ButtonsOnTheRightFollowTheRightEdgeAndTheCaptionStretches) {
  // A 200 pixel wide frame picture on a 500 pixel window.
  EXPECT_EQ(skin::qt::PlaceFrameObject({166, 4, 196, 28}, 200, 500), QRect(466, 4, 30, 24));
  EXPECT_EQ(skin::qt::PlaceFrameObject({8, 7, 26, 25}, 200, 500), QRect(8, 7, 18, 18));
  EXPECT_EQ(skin::qt::PlaceCaption({32, 0, 98, 32}, 200, 500), QRect(QPoint(32, 0), QPoint(397, 31)));
}

TEST(FrameLayout, ResizeEdgesAreTheGripsAlongEachEdge) {
  const QSize size(100, 80);
  // With a grip of 4, a point within 4 pixels of an edge picks that edge, a corner picks two, and
  // the middle picks none.
  EXPECT_EQ(skin::qt::ResizeEdges({1, 1}, size, 4), Qt::LeftEdge | Qt::TopEdge);
  EXPECT_EQ(skin::qt::ResizeEdges({99, 50}, size, 4), Qt::RightEdge);
  EXPECT_EQ(skin::qt::ResizeEdges({50, 77}, size, 4), Qt::BottomEdge);
  EXPECT_EQ(skin::qt::ResizeEdges({50, 40}, size, 4), Qt::Edges());
}

class SkinFormTest : public ::testing::Test {
 protected:
  // Members are built before SetUp runs, and app_first is declared before window, so the
  // application already exists when the QWidget is constructed.
  void SetUp() override {
    skinqttest::App();
    window.resize(300, 200);
    form = std::make_unique<TskSkinForm>(window, TSkinFormRole::MainWindow);
    // From here on the form frames the window with the default skin.
    data = skinqttest::DefaultSkinData(form.get());
  }
  void TearDown() override {
    data.reset();
    form.reset();
  }
  // The application exists before the window does.
  struct AppFirst {
    AppFirst() { skinqttest::App(); }
  } app_first;
  QWidget window;
  std::unique_ptr<TskSkinForm> form;
  std::unique_ptr<TskData> data;
};

TEST_F(SkinFormTest, TheFrameGrowsTheWindowAroundItsClientArea) {
  ASSERT_TRUE(form->Framed());
  EXPECT_EQ(form->Margins(), QMargins(4, 32, 4, 4));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  // The 300×200 client area keeps its size and the margins are added around it: 4+4 across, 32+4
  // down, giving 308×236.
  EXPECT_EQ(window.size(), QSize(308, 236));
  EXPECT_EQ(window.contentsRect(), QRect(4, 32, 300, 200));
  // The current style tracks the skin data that was loaded.
  EXPECT_EQ(skin::qt::TskSkinStyle::Current()->Skin(), data.get());
}

TEST_F(SkinFormTest, TheMaskShapesTheFrameAndKeepsTheClientArea) {
  const QRegion mask = window.mask();
  ASSERT_FALSE(mask.isEmpty());
  EXPECT_TRUE(mask.contains(window.contentsRect()));
  // The default frame's top corners are rounded off.
  EXPECT_FALSE(mask.contains(QPoint(0, 0)));
  EXPECT_FALSE(mask.contains(QPoint(window.width() - 1, 0)));
  window.resize(500, 400);
  // After the resize, the mask is rebuilt and still covers the whole 492×364 client area.
  EXPECT_TRUE(window.mask().contains(QRect(4, 32, 492, 364)));
}

TEST_F(SkinFormTest, ASkinThatFailsToLoadDropsTheFrameAndGivesTheClientSizeBack) {
  // A skin stream of format version 4 clears the skin after SkinChanging
  // and sends nothing more.
  skinqttest::LoadSkinBytes(*data, skintest::CompressedFile(std::string("\x04\0\0\0", 4)));
  ASSERT_TRUE(data->SkinEmpty());
  // With the skin emptied, the frameless flag and the mask are removed and the window shrinks back
  // to its client size.
  EXPECT_FALSE(form->Framed());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(window.size(), QSize(300, 200));
  EXPECT_TRUE(window.mask().isEmpty());
  EXPECT_EQ(skin::qt::TskSkinStyle::Current()->Skin(), nullptr);
}

TEST_F(SkinFormTest, EveryOpenWindowTheDialogsIncludedSwitchesToANewSkinAtOnce) {
  QDialog dialog(&window);
  dialog.setFixedSize(200, 100);
  // Attach gives the dialog its own TskSkinForm child. A dialog gets no minimize button.
  TskSkinForm::Attach(dialog);
  ASSERT_TRUE(dialog.findChild<TskSkinForm*>()->Framed());
  EXPECT_EQ(dialog.size(), QSize(208, 136));
  EXPECT_FALSE(dialog.findChild<TskSkinForm*>()->ButtonPlace(skin::Command::Minimize).has_value());

  // The colour is taken before the new skin loads, so the change can be seen.
  const QColor default_text = dialog.palette().color(QPalette::WindowText);

  skinqttest::LoadSkinBytes(*data, skinqttest::ExampleSkinFile());
  ASSERT_EQ(data->SkinInfo().SkinName, "Ember");
  // Both windows wear the new skin's frame and its label colour.
  const auto* label = dynamic_cast<const TskDataSkinStdLabelControl*>(data->FindControl("stdlabel"));
  ASSERT_NE(label, nullptr);
  // The stdlabel font colour of the new skin becomes the window-text colour of the dialog and of
  // the main window alike.
  EXPECT_EQ(dialog.palette().color(QPalette::WindowText), skin::qt::ToQColor(label->Font.colour));
  EXPECT_NE(dialog.palette().color(QPalette::WindowText), default_text);
  EXPECT_EQ(window.palette().color(QPalette::WindowText), skin::qt::ToQColor(label->Font.colour));
  EXPECT_TRUE(dialog.findChild<TskSkinForm*>()->Framed());
  // Each window keeps its client size and grows by the new skin's margins.
  EXPECT_EQ(dialog.size(), QSize(200, 100).grownBy(dialog.findChild<TskSkinForm*>()->Margins()));
  EXPECT_EQ(window.size(), QSize(300, 200).grownBy(form->Margins()));
}

// A window manager draws a title bar of its own for a window that asks for
// a title or caption buttons, frameless or not.
TEST_F(SkinFormTest, ASkinnedDialogAsksForNoTitleBarAndGetsItsOwnFlagsBackWithoutASkin) {
  QDialog dialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const Qt::WindowFlags own = dialog.windowFlags();
  TskSkinForm::Attach(dialog);
  // While skinned, only Dialog and FramelessWindowHint remain. An empty skin restores the flags
  // the dialog had before Attach.
  EXPECT_EQ(dialog.windowFlags(), Qt::Dialog | Qt::FramelessWindowHint);
  skinqttest::LoadSkinBytes(*data, skintest::CompressedFile(std::string("\x04\0\0\0", 4)));
  EXPECT_EQ(dialog.windowFlags(), own);
}

TEST_F(SkinFormTest, TheCloseButtonClosesTheWindow) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto close = form->ButtonPlace(skin::Command::Close);
  ASSERT_TRUE(close.has_value());
  // The button's last column stays 5 pixels short of the window's width, so it follows the right
  // edge.
  EXPECT_EQ(close->right(), window.width() - 5);
  QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, close->center());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(SkinFormTest, F10OpensTheSystemMenuWithTheWindowsCommandsAndTheirShortcutsFirst) {
  QAction save(QStringLiteral("Save Changes"));
  save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  window.addAction(&save);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QStringList items;
  // The menu is expected to run its own event loop inside keyClick. The timer fires there, records
  // each entry as text|shortcut or "-", and closes the menu so keyClick returns.
  QTimer::singleShot(0, [&items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      items << (action->isSeparator() ? QStringLiteral("-")
                                      : action->text() + "|" +
                                            (action->isShortcutVisibleInContextMenu() ? action->shortcut().toString()
                                                                                       : QString()));
    menu->close();
  });
  QTest::keyClick(&window, Qt::Key_F10);
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[0], QStringLiteral("Save Changes|Ctrl+S"));
  EXPECT_EQ(items[1], QStringLiteral("-"));
  EXPECT_EQ(items.last(), QStringLiteral("Close|"));
}

TEST_F(SkinFormTest, DraggingTheCaptionMovesTheWindow) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();
  const QPoint grip(60, 16);
  QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, grip);
  // The move is sent straight to the window with the left button held, so the drag follows the
  // 30,20 offset without real mouse input.
  QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)), window.mapToGlobal(QPointF(grip + QPoint(30, 20))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &move);
  QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 20));
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

TEST_F(SkinFormTest, DraggingTheBottomRightCornerResizesTheWindow) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QSize start = window.size();
  // A point 2 pixels in from the bottom-right corner lies inside both the right and the bottom
  // grip.
  const QPoint grip(window.width() - 2, window.height() - 2);
  QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, grip);
  const QPoint to = grip + QPoint(40, 25);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), window.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&window, &move);
  QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(window.size(), start + QSize(40, 25));
  // All of the growth goes to the client area: 300+40 by 200+25.
  EXPECT_EQ(window.contentsRect().size(), QSize(340, 225));
}

TEST_F(SkinFormTest, AnInactiveWindowsFrameIsDimmedByTheSkinsEffect) {
  // The comparison relies on the default skin rendering its inactive frame with the brightness
  // effect.
  ASSERT_TRUE(data->FormInfo().AutoRenderingInactiveImage);
  ASSERT_EQ(data->FormInfo().InactiveEffect, skin::InactiveEffect::Brightness);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // A point of the caption bar between the caption and the buttons.
  const QPoint caption(window.width() / 2 + 40, 16);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QColor active = window.grab().toImage().pixelColor(caption);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  const QColor inactive = window.grab().toImage().pixelColor(caption);
  // Once another window takes focus, the same caption pixel must be more than 20 lighter.
  EXPECT_GT(inactive.lightness(), active.lightness() + 20);
}

}  // namespace
