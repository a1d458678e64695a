/*
 * Loads a GIF from a file, a stream or a buffer into frames that share one copy of the encoded
 * bytes, and limits how many decoded frame bitmaps are kept at once. LoadFile calls LoadFromMemory
 * directly, and LoadStream goes through ReadGifStream to it; it resets the image, then ReadBlocks
 * parses the header, the logical screen and the global colour table and walks extension runs and
 * image blocks, each image block becoming one frame. Frame 0 can be decoded before OnChange fires.
 * MakeRoomFor keeps the decoded total under decoded_frame_limit_ by dropping the least recently
 * used bitmaps of other frames.
 */
#include "gif/TGIFImage.h"

#include <strings.h>

#include "gif/GifBlocks.h"
#include "gif/GifByteReader.h"
#include "gif/GifErrors.h"
#include "gif/GifLimits.h"
#include "platform/FileSystem.h"

namespace gif {
namespace {

// Signature and version are fixed three-byte fields with no terminator, so only three bytes are
// compared, and "gif" or "89A" match as well.
bool EqualsIgnoringCase(const std::uint8_t* bytes, const char* text) {
  return ::strncasecmp(reinterpret_cast<const char*>(bytes), text, 3) == 0;
}

}  // namespace

TGIFImage::TGIFImage(std::uint64_t decodedFrameLimit)
    : shared_data_(std::make_shared<TGIFData>()), decoded_frame_limit_(decodedFrameLimit) {}

void TGIFImage::LoadFile(const std::string& path) { LoadFromMemory(platform::ReadWholeFile(path), true); }

void TGIFImage::LoadStream(std::istream& stream) {
  // Only the bytes from the current position to the end are read: a start of 10 and an end of 110
  // read 100 bytes. If tellg fails, the size is 0 and the load yields an empty image.
  const std::istream::pos_type start = stream.tellg();
  stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = stream.tellg();
  stream.seekg(start);
  ReadGifStream(start < 0 || end < start ? 0 : static_cast<std::int64_t>(end - start), stream, true);
}

void TGIFImage::Reset() {
  // A new TGIFData is made rather than the old one cleared, because an image that took it over
  // through Assign may still hold the old one.
  shared_data_ = std::make_shared<TGIFData>();
  frames_.clear();
  active_frame_ = -1;
  background_color_ = clNone;
  loop_count_ = 1;
  has_loop_extension_ = false;
  version_ = GifVersionUnknown;
  logical_width_ = 0;
  logical_height_ = 0;
}

void TGIFImage::ReadGifStream(std::int64_t size, std::istream& stream, bool decodeFirst) {
  Reset();
  // A negative size is treated as zero, so nothing is read.
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  // A short read throws after Reset, so the image is left empty.
  if (!bytes.empty() && !stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw EGIFError(kStreamReadError);
  LoadFromMemory(std::move(bytes), decodeFirst);
}

void TGIFImage::LoadFromMemory(std::string bytes, bool decodeFirst) {
  // Also resets here because LoadFromMemory can be called directly.
  Reset();
  if (!bytes.empty()) {
    // Each frame's Item keeps this shared string, so the encoded bytes outlive the call and can be
    // decoded again later.
    const auto stream = std::make_shared<const std::string>(std::move(bytes));
    GifByteReader reader(*stream);
    ReadBlocks(reader, stream);
  }
  if (!frames_.empty()) {
    active_frame_ = 0;
    if (decodeFirst) {
      try {
        // Decoding frame 0 here makes a broken first frame fail the load. That frame is removed
        // and the error passes on, so PaletteDirty and OnChange are not reached. Any later frames
        // stay, with frame 0 active.
        frames_.front()->Bitmap();
      } catch (...) {
        frames_.erase(frames_.begin());
        if (frames_.empty()) active_frame_ = -1;
        throw;
      }
    }
  }
  PaletteDirty = true;
  if (OnChange) OnChange();
}

void TGIFImage::ReadBlocks(GifByteReader& reader, const std::shared_ptr<const std::string>& stream) {
  std::uint8_t signature[3];
  reader.ReadLenient(signature, 3);
  if (!EqualsIgnoringCase(signature, "GIF")) throw EGIFError(kUnknownVersion);
  std::uint8_t version[3];
  reader.ReadLenient(version, 3);
  if (EqualsIgnoringCase(version, "87a"))
    version_ = GifVersion87a;
  else if (EqualsIgnoringCase(version, "89a"))
    version_ = GifVersion89a;
  else
    throw EGIFError(kUnknownVersion);

  std::uint8_t screen[7];
  reader.ReadLenient(screen, sizeof screen);
  // Little-endian 16-bit values: the bytes 0x40, 0x01 give 320.
  logical_width_ = screen[0] | screen[1] << 8;
  logical_height_ = screen[2] | screen[3] << 8;
  const std::uint8_t packed = screen[4];
  TGIFData& data = *shared_data_;
  data.AspectRatio = screen[6];
  // A packed byte of 0xF7 gives ColorBits 8 and ColorResolution 8, and its 0x80 bit means a global
  // table of 1 << 8 = 256 entries, read as 768 bytes.
  data.ColorBits = (packed & 7) + 1;
  data.ColorResolution = (packed >> 4 & 7) + 1;
  CheckPictureSize("logical screen", static_cast<std::uint32_t>(logical_width_),
                   static_cast<std::uint32_t>(logical_height_), 4);
  if (packed & 0x80) {
    data.GlobalColors.count = 1 << data.ColorBits;
    reader.ReadLenient(data.GlobalColors.entries.data(), static_cast<std::size_t>(data.GlobalColors.count) * 3);
    // A background index outside the table leaves the background at clNone.
    if (screen[5] < data.GlobalColors.count) background_color_ = data.GlobalColors.Color(screen[5]);
  }

  // The loop info is carried through every run, and the image copies it after each run, so the
  // last loop extension seen wins.
  TLoopInfo loop;
  std::uint8_t introducer = reader.ReadByteLenient();
  while (introducer != 0 && introducer != kTrailer && !reader.AtEnd()) {
    TExtensionRun run = ReadExtensionRun(reader, introducer, loop);
    has_loop_extension_ = loop.HasLoopExtension;
    loop_count_ = loop.LoopCount;
    // Data cut off inside an extension ends the picture there, as data cut
    // off inside the last image does; only with no frame before it is there
    // nothing to show.
    if (run.cut_off && frames_.empty()) throw EGIFError(kStreamReadError);
    // The run just read ends at an image: its kept extensions become the new frame's.
    if (introducer == kImageIntroducer) {
      auto frame = std::make_unique<TGIFFrame>(*this);
      // The frame takes the global ColorBits only when a global table exists.
      if (data.GlobalColors.count > 0) frame->Item->ColorBits = data.ColorBits;
      frame->Item->stream = stream;
      frame->Extensions = std::move(run.kept);
      ReadImageBlock(reader, data, logical_width_, logical_height_, *frame);
      frames_.push_back(std::move(frame));
      if (reader.AtEnd()) {
        introducer = kTrailer;
      } else {
        // Zero bytes between blocks are skipped. Any byte that is not an extension, an image or a
        // trailer becomes 0, which ends the loop and keeps the frames read so far.
        introducer = reader.ReadByteLenient();
        while (introducer == 0 && !reader.AtEnd()) introducer = reader.ReadByteLenient();
        if (introducer != kExtensionIntroducer && introducer != kImageIntroducer && introducer != kTrailer)
          introducer = 0;
      }
    } else if (data.Comments.empty() && !run.kept.empty()) {
      // A run not followed by an image adds comments only while none are stored.
      AddComments(run.kept);
    } else if (introducer != 0 && introducer != kTrailer) {
      throw EGIFError(kStreamReadError);
    }
  }
}

void TGIFImage::AddComments(const std::vector<TExtension>& run) {
  std::vector<std::string>& comments = shared_data_->Comments;
  for (const TExtension& extension : run) {
    if (extension.Kind != TExtensionKind::ExtComment) continue;
    // Each data block becomes its own element, and a separator element goes between extensions.
    // Comments with blocks "a" and then "b","c" give {"a", "\r\n\r\n", "b", "c"}.
    if (!comments.empty()) comments.emplace_back("\r\n\r\n");
    comments.insert(comments.end(), extension.DataBlocks.begin(), extension.DataBlocks.end());
  }
}

void TGIFImage::Assign(const TGIFImage& source) {
  if (&source == this) return;
  Reset();
  shared_data_ = source.shared_data_;
  for (const auto& frame : source.frames_) {
    // Each copy is made for this image but points at the same Item as the source frame.
    auto copy = std::make_unique<TGIFFrame>(*this);
    copy->Item = frame->Item;
    copy->Extensions = frame->Extensions;
    copy->FrameLeft = frame->FrameLeft;
    copy->FrameTop = frame->FrameTop;
    copy->Interlaced = frame->Interlaced;
    copy->DataCorrupted = frame->DataCorrupted;
    copy->TransparentColor = frame->TransparentColor;
    copy->DelayMs = frame->DelayMs;
    copy->Disposal = frame->Disposal;
    copy->HasLocalColors = frame->HasLocalColors;
    frames_.push_back(std::move(copy));
  }
  active_frame_ = source.active_frame_;
  version_ = source.version_;
  logical_width_ = source.logical_width_;
  logical_height_ = source.logical_height_;
  background_color_ = source.background_color_;
  has_loop_extension_ = source.has_loop_extension_;
  loop_count_ = source.loop_count_;
  TransparentSwitch = source.TransparentSwitch;
  PaletteDirty = true;
  if (OnChange) OnChange();
}

std::uint64_t TGIFImage::DecodedBytes() const {
  std::uint64_t total = 0;
  for (const auto& frame : frames_) total += frame->DecodedBytes();
  return total;
}

void TGIFImage::MakeRoomFor(const TGIFFrame& frame, std::uint64_t bytes) {
  // The total as if the frame's current bitmap were replaced by `bytes`. With a limit of 100,
  // others holding 60 and 30, and 40 requested, the total is 130; dropping the oldest (say the 60)
  // leaves 70.
  std::uint64_t total = DecodedBytes() - frame.DecodedBytes() + bytes;
  while (total > decoded_frame_limit_) {
    TGIFFrame* oldest = nullptr;
    for (const auto& other : frames_)
      if (other.get() != &frame && other->HasBitmap() && (!oldest || other->LastUse() < oldest->LastUse()))
        oldest = other.get();
    // The frame itself is decoded even when it alone is past the limit.
    if (!oldest) return;
    total -= oldest->DecodedBytes();
    oldest->DropBitmap();
  }
}

bool TGIFImage::Empty() const {
  if (frames_.empty()) return true;
  // With no active frame, frame 0 stands in.
  const TGIFFrame& frame = *frames_[static_cast<std::size_t>(std::max(active_frame_, 0))];
  if (frame.HasBitmap()) return false;
  // A frame not yet decoded counts as empty only when it has no encoded data.
  return frame.Item->EncodedData.empty();
}

int TGIFImage::Width() {
  if (Empty() || active_frame_ < 0 || active_frame_ >= FrameCount()) return 0;
  // Bitmap() may decode the active frame to answer.
  return Frame(active_frame_).Bitmap().width;
}

int TGIFImage::Height() {
  if (Empty() || active_frame_ < 0 || active_frame_ >= FrameCount()) return 0;
  return Frame(active_frame_).Bitmap().height;
}

// The size comes from the GIF, so resizing always throws.
void TGIFImage::SetWidth(int) { throw EGIFError(kCannotResize); }
void TGIFImage::SetHeight(int) { throw EGIFError(kCannotResize); }

bool TGIFImage::Transparent() const {
  if (!TransparentSwitch) return false;
  for (const auto& frame : frames_)
    if (frame->TransparentColor != clNone) return true;
  return false;
}

const std::vector<std::uint32_t>* TGIFImage::Palette() {
  if (frames_.empty()) return nullptr;
  // Without an active frame this is frame 0's palette, which may need decoding first.
  return &Frame(std::max(active_frame_, 0)).Bitmap().palette;
}

void TGIFImage::Draw(platform::Bitmap& canvas, const Rect& rect) {
  if (active_frame_ >= 0) Frame(active_frame_).FrameDraw(canvas, rect, Transparent());
}

}  // namespace gif
