/*
 * Draws the skin's popup menus and hint windows. Both panels are composed from the whole window
 * picture, sized to the target rectangle and drawn into it, using the four corner points and inner
 * rectangle that the Geometry helpers pack. Menu items are horizontal strips cut from the item
 * picture, with the text at the left, the shortcut at the right and a check mark in the left
 * margin. MenuItemSize applies the same margins as DrawMenuItem, so a measured item is wide enough
 * for what is painted in it.
 */
#include <algorithm>

#include "skin/TskData.h"
#include "skin/qt/SkinDrawing.h"
#include "skin/qt/SkinImage.h"

namespace skin::qt {
namespace {

// Gives the bounds of the whole picture at `index` in the active picture set. An index outside
// that set yields an empty Rect instead of reading past the list.
Rect WholePicture(const TskData& data, int index) {
  const auto& pictures = data.ActivePictures();
  if (index < 0 || index >= static_cast<int>(pictures.size())) return {};
  const platform::Bitmap& picture = pictures[static_cast<std::size_t>(index)];
  return {0, 0, picture.width, picture.height};
}

}  // namespace

// Packs the four corner points and then the items rectangle, in that order, into the geometry used
// for composing the panel.
PieceGeometry PopupGeometry(const TskDataSkinPopupWindow& popup) {
  return {popup.LTPoint, popup.RTPoint, popup.LBPoint, popup.RBPoint, popup.ItemsRect};
}

Rect PopupSkinRect(const TskData& data, const TskDataSkinPopupWindow& popup) {
  return WholePicture(data, popup.WindowPictureIndex);
}

// Composes the panel at exactly the size of `rect` from the full window picture. The per-side
// stretch flags are handed on with it, then the result is drawn into `rect`.
void DrawPopupPanel(TSkinPaint paint, const TskDataSkinPopupWindow& popup, const QRect& rect) {
  const StretchFlags stretch{popup.LeftStretch, popup.TopStretch, popup.RightStretch, popup.BottomStretch};
  DrawComposed(paint.painter,
               paint.pieces.Nine(popup.WindowPictureIndex, PopupSkinRect(paint.pieces.Data(), popup),
                                 PopupGeometry(popup), rect.size(), true, stretch),
               rect);
}

void DrawMenuItem(TSkinPaint paint, const TskDataSkinMenuItem& item, const QStyleOptionMenuItem& option) {
  QPainter& painter = paint.painter;
  const QRect& rect = option.rect;
  // A separator is only the divider strip at the item's width, with its own left and right
  // offsets. No text or background is drawn for it.
  if (option.menuItemType == QStyleOptionMenuItem::Separator) {
    const QPixmap divider = paint.pieces.HorizontalStrip(item.ActivePictureIndex, item.DividerRect,
                                                         item.DividerLeftOffset, item.DividerRightOffset, rect.width());
    DrawComposed(painter, divider, rect);
    return;
  }
  const bool enabled = option.state & QStyle::State_Enabled;
  // Selection counts only on an enabled item, so a disabled item under the mouse keeps its plain
  // background.
  const bool selected = enabled && (option.state & QStyle::State_Selected);
  const Rect& piece = selected ? StateOr(item.ActiveSkinRect, item.SkinRect) : item.SkinRect;
  const QPixmap background = paint.pieces.HorizontalStrip(item.ActivePictureIndex, piece, item.ItemLeftOffset,
                                                          item.ItemRightOffset, rect.width());
  if (!background.isNull()) painter.drawPixmap(rect, background);

  // The colour is chosen in priority order: disabled first, then selected, then the font's own
  // colour.
  QColor colour = ToQColor(item.Font.colour);
  if (!enabled)
    colour = ToQColor(item.UnEnabledFontColor);
  else if (selected)
    colour = ToQColor(item.ActiveFontColor);
  // Qt hands the item's shortcut after a tab; it is written at the right.
  const QString text = option.text.section(QLatin1Char('\t'), 0, 0);
  const QString shortcut = option.text.section(QLatin1Char('\t'), 1);
  // This is the space from the text rectangle's right edge to the skin rectangle's right edge,
  // with a floor of 8 pixels. For example, a width of 200 with a right edge of 180 gives 20, while
  // a right edge of 196 gives 4, which is raised to 8.
  const int right_margin = std::max(item.SkinRect.Width() - item.TextRect.right, 8);
  const QRect text_rect(rect.left() + item.TextRect.left, rect.top(),
                        rect.width() - item.TextRect.left - right_margin, rect.height());
  // Saving here and restoring at the end keeps the item's font and pen from leaking into whatever
  // is painted next.
  painter.save();
  painter.setFont(ToQFont(item.Font));
  painter.setPen(colour);
  painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text);
  if (!shortcut.isEmpty()) painter.drawText(text_rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
  // A checked command ("Remind Me of Planned Hours") wears its mark in the
  // margin before its text, where the skin leaves room.
  if (option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked)
    painter.drawText(QRect(rect.left(), rect.top(), item.TextRect.left, rect.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("\u2713"));
  painter.restore();
}

// The width is TextRect.left plus the text, the gap, the shortcut and the right margin. For
// example, 24 + (60 + 18 + 40) + 20 gives 162, and the result is never narrower than `contents`.
// The height is the larger of the skin rectangle and the font's line height.
QSize MenuItemSize(const TskDataSkinMenuItem& item, const QStyleOptionMenuItem& option, QSize contents) {
  if (option.menuItemType == QStyleOptionMenuItem::Separator)
    return QSize(contents.width(), std::max(item.DividerRect.Height(), 1));
  const int right_margin = item.SkinRect.Width() - item.TextRect.right;
  const QFontMetrics metrics(ToQFont(item.Font));
  const QString shortcut = option.text.section(QLatin1Char('\t'), 1);
  // A gap of three average character widths is kept between text and shortcut, but only when there
  // is a shortcut.
  const int gap = shortcut.isEmpty() ? 0 : 3 * metrics.averageCharWidth();
  const int text_width =
      metrics.horizontalAdvance(option.text.section(QLatin1Char('\t'), 0, 0)) + gap + metrics.horizontalAdvance(shortcut);
  return QSize(std::max(contents.width(), item.TextRect.left + text_width + std::max(right_margin, 8)),
               std::max(item.SkinRect.Height(), metrics.height()));
}

// This packs the hint window's geometry the same way as the popup's, with ClientRect as the inner
// rectangle.
PieceGeometry HintGeometry(const TskDataSkinHintWindow& hint) {
  return {hint.LTPoint, hint.RTPoint, hint.LBPoint, hint.RBPoint, hint.ClientRect};
}

Rect HintSkinRect(const TskData& data, const TskDataSkinHintWindow& hint) {
  return WholePicture(data, hint.WindowPictureIndex);
}

void DrawHintPanel(TSkinPaint paint, const TskDataSkinHintWindow& hint, const QRect& rect) {
  const StretchFlags stretch{hint.LeftStretch, hint.TopStretch, hint.RightStretch, hint.BottomStretch};
  DrawComposed(paint.painter,
               paint.pieces.Nine(hint.WindowPictureIndex, HintSkinRect(paint.pieces.Data(), hint), HintGeometry(hint),
                                 rect.size(), true, stretch),
               rect);
}

}  // namespace skin::qt
