/*
 * Decodes a frame's picture lazily. Bitmap() asks the owning image to make room for the frame's
 * pixel count, decodes the LZW data into an indexed bitmap whose palette is padded with grey, and
 * stamps a use count the image can go by when choosing bitmaps to drop.
 */
#include "gif/TGIFFrame.h"

#include <bit>

#include "gif/GifErrors.h"
#include "gif/GifLzw.h"
#include "gif/TGIFImage.h"

namespace gif {
namespace {

constexpr std::uint32_t kFillerGrey = 0xFF808080u;

// One bit stays 1-bit, 2 to 4 bits use 4-bit, and 5 to 8 use 8-bit; any other count throws.
int DepthForColorBits(int colorBits) {
  if (colorBits == 1) return 1;
  if (colorBits >= 2 && colorBits <= 4) return 4;
  if (colorBits >= 5 && colorBits <= 8) return 8;
  throw EGIFError(kBadColorCount);
}

}  // namespace

const platform::Bitmap& TGIFFrame::Bitmap() {
  // An empty bitmap, as left for a frame without data, is rebuilt on each call.
  if (!bitmap_ || bitmap_->IsEmpty()) {
    // One index byte per pixel; the product is taken in 64 bits so that 65535 by 65535 cannot
    // overflow.
    owner_.MakeRoomFor(*this, std::uint64_t{static_cast<std::uint32_t>(BitmapWidth())} *
                                  static_cast<std::uint32_t>(BitmapHeight()));
    DecodeFrame();
  }
  last_use_ = owner_.NextUse();
  return *bitmap_;
}

int TGIFFrame::Width() {
  // A frame without data that has not been decoded reports 0 without decoding.
  if (!bitmap_ && Item->EncodedData.empty()) return 0;
  return Bitmap().width;
}

int TGIFFrame::Height() {
  if (!bitmap_ && Item->EncodedData.empty()) return 0;
  return Bitmap().height;
}

void TGIFFrame::DecodeFrame() {
  if (Item->EncodedData.empty()) {
    bitmap_ = std::make_unique<platform::Bitmap>();
    return;
  }
  const int depth = DepthForColorBits(Item->ColorBits);
  auto decoded = std::make_unique<platform::Bitmap>(platform::Bitmap::Indexed(Item->Width, Item->Height));
  // ColorBits 3 gives depth 4: 16 entries, 8 colours and then 8 grey.
  decoded->palette.assign(std::size_t{1} << depth, kFillerGrey);
  for (int i = 0; i < Item->Colors.count && i < static_cast<int>(decoded->palette.size()); ++i)
    decoded->palette[static_cast<std::size_t>(i)] = ArgbFromColor(Item->Colors.Color(i));
  // The |= keeps a DataCorrupted already set by ReadImageBlock.
  DataCorrupted |= DecodeLzw(Item->EncodedData, Item->ColorBits,
                             LzwTarget{decoded->indexes.data(), decoded->width, decoded->height, Interlaced});
  bitmap_ = std::move(decoded);
}

// The palette has 2^depth entries.
int TGIFFrame::BitmapDepth() {
  const std::size_t entries = Bitmap().palette.size();
  // 16 entries give 4.
  return entries == 0 ? 0 : std::countr_zero(entries);
}

void TGIFFrame::FrameDraw(platform::Bitmap& canvas, const Rect& rect, bool transparent) {
  const platform::Bitmap& picture = Bitmap();
  const TColor key = transparent ? TransparentColor : clNone;
  DrawTransparentStretched(canvas, rect, picture, Rect{0, 0, picture.width, picture.height}, key);
}

std::vector<std::string> TGIFFrame::Comments() const {
  // Only the first comment extension's sub-blocks are returned.
  for (const TExtension& extension : Extensions)
    if (extension.Kind == TExtensionKind::ExtComment) return extension.DataBlocks;
  return {};
}

}  // namespace gif
