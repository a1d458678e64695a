/*
 * Draws text-view frames, selected list rows and scroll bars from pieces of skin pictures.
 * DrawScrollBar paints the track, then the two arrows, then the thumb. It places each from the
 * given style's subControlRect, so the pictures sit where that style hit-tests the mouse. The
 * arrow and thumb pictures follow one state rule: pressed beats hovered, and only the active part
 * of an enabled bar leaves its normal look.
 */
#include "skin/qt/SkinDrawing.h"

namespace skin::qt {

void DrawTextViewFrame(TSkinPaint paint, const TskDataSkinControl& entry, const QRect& rect) {
  // The frame is composed at the rectangle's size with the fixed kTextViewBorder as its border.
  DrawComposed(paint.painter, paint.pieces.Framed(entry.PictureIndex, entry.SkinRect, kTextViewBorder, rect.size(), false),
               rect);
}

void DrawSelectedRow(TSkinPaint paint, const TskDataSkinListBox& entry, const QRect& row, bool focused) {
  // A focused row uses FocusItemRect, with ActiveItemRect passed to StateOr as the alternative. An
  // unfocused row always uses ActiveItemRect.
  const Rect& piece = focused ? StateOr(entry.FocusItemRect, entry.ActiveItemRect) : entry.ActiveItemRect;
  const QPixmap strip =
      paint.pieces.HorizontalStrip(entry.PictureIndex, piece, entry.ItemLeftOffset, entry.ItemRightOffset, row.width());
  // An empty strip draws nothing, so the row is left as it is.
  if (strip.isNull()) return;
  // Rows are as high as the list's font makes them, not as the picture.
  paint.painter.drawPixmap(row, strip);
}

int ScrollBarExtent(const TskDataSkinScrollBarControl& entry, bool vertical) {
  // This is the bar's thickness: the picture's width for a vertical bar and its height for a
  // horizontal one.
  return vertical ? entry.SkinRect.Width() : entry.SkinRect.Height();
}

namespace {

enum class PartState { Normal, Hovered, Pressed };

// The pressed state is checked before hovered. Each alternative falls back to `normal` through
// StateOr.
const Rect& ArrowState(const Rect& normal, const Rect& active, const Rect& down, PartState state) {
  if (state == PartState::Pressed) return StateOr(down, normal);
  if (state == PartState::Hovered) return StateOr(active, normal);
  return normal;
}

}  // namespace

void DrawScrollBar(TSkinPaint paint, const TskDataSkinScrollBarControl& entry, const QStyleOptionSlider& option,
                   const QStyle& style, const QWidget* widget) {
  const bool vertical = option.orientation == Qt::Vertical;
  DrawComposed(paint.painter, paint.pieces.Entry(entry, entry.SkinRect, option.rect.size(), true), option.rect);

  const bool enabled = option.state & QStyle::State_Enabled;
  const bool sunken = option.state & QStyle::State_Sunken;
  const bool mouse_over = option.state & QStyle::State_MouseOver;
  const auto state = [&](QStyle::SubControl part) {
    // A disabled bar, or a part that is not the active sub-control, stays normal. Otherwise sunken
    // gives pressed, and the mouse over it gives hovered.
    if (!enabled || option.activeSubControls != part) return PartState::Normal;
    if (sunken) return PartState::Pressed;
    return mouse_over ? PartState::Hovered : PartState::Normal;
  };
  const UpDownButtonRects& b = entry.Buttons;
  const QRect sub = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, widget);
  const QRect add = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, widget);
  paint.painter.drawPixmap(sub, paint.pieces.Piece(entry.PictureIndex,
                                                   ArrowState(b.up, b.active_up, b.down_up,
                                                              state(QStyle::SC_ScrollBarSubLine))));
  paint.painter.drawPixmap(add, paint.pieces.Piece(entry.PictureIndex,
                                                   ArrowState(b.down, b.active_down, b.down_down,
                                                              state(QStyle::SC_ScrollBarAddLine))));

  // No thumb is drawn on a disabled bar or on an empty range, where maximum equals minimum.
  if (!enabled || option.maximum == option.minimum) return;
  const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, widget);
  const Rect& thumb =
      ArrowState(entry.ThumbRect, entry.ActiveThumbRect, entry.DownThumbRect, state(QStyle::SC_ScrollBarSlider));
  // The thumb strip runs along the bar's length, with ThumbOffset1 and ThumbOffset2 as its fixed
  // ends.
  const QPixmap pixmap =
      vertical ? paint.pieces.VerticalStrip(entry.PictureIndex, thumb, entry.ThumbOffset1, entry.ThumbOffset2,
                                            slider.height())
               : paint.pieces.HorizontalStrip(entry.PictureIndex, thumb, entry.ThumbOffset1, entry.ThumbOffset2,
                                              slider.width());
  DrawComposed(paint.painter, pixmap, slider);
}

void DrawScrollCorner(TSkinPaint paint, const TskDataSkinScrollBarControl& vertical, const QRect& rect) {
  const Rect& s = vertical.SkinRect;
  const Rect& c = vertical.ClientRect;
  // ClientRect is taken relative to SkinRect. For example, a SkinRect at (10, 0) with a ClientRect
  // of (0, 17, 16, 80) cuts the picture rectangle from (10, 17) to (26, 80), which is then tiled
  // across the corner.
  const QPixmap track =
      paint.pieces.Piece(vertical.PictureIndex, {s.left + c.left, s.top + c.top, s.left + c.right, s.top + c.bottom});
  if (!track.isNull()) paint.painter.drawTiledPixmap(rect, track);
}

}  // namespace skin::qt
