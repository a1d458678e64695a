/*
 * Reads the GIF blocks that follow the screen descriptor: runs of extensions, and image
 * descriptors with their data. ReadExtensionRun takes consecutive '!' blocks and keeps the graphic
 * control and comment extensions for the next image. It also notes any loop count and passes the
 * next block's introducer back through its reference argument. ReadImageBlock then reads the
 * descriptor, the local colours and the encoded data, and applies the kept graphic controls to the
 * frame. Data that ends early is marked with cut_off or DataCorrupted and what was read is kept.
 */
#include "gif/GifBlocks.h"

#include <algorithm>
#include <cstring>

#include "gif/GifLimits.h"

namespace gif {
namespace {

// Loop counts read from the file are capped at this value.
constexpr std::uint16_t kMaxLoopCount = 30000;

// GIF stores its numbers little-endian: bytes 0x2C 0x01 give 300.
std::uint16_t ReadU16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::string ReadHeader(GifByteReader& reader, std::size_t size) {
  // The string always has `size` bytes, so callers can index Header up to its fixed size whatever
  // the read delivers.
  std::string header(size, '\0');
  reader.ReadLenient(reinterpret_cast<std::uint8_t*>(header.data()), size);
  return header;
}

// Reads sub-blocks up to the terminator or the end of the data. False when
// the data ends inside a sub-block, which is then left out.
bool ReadDataBlocks(GifByteReader& reader, std::vector<std::string>& blocks) {
  while (!reader.AtEnd()) {
    const std::uint8_t length = reader.ReadByteLenient();
    if (length == 0) break;
    // The length byte is already consumed; the partial sub-block's bytes are not taken.
    if (length > reader.Remaining()) return false;
    blocks.emplace_back(reader.TakeExact(length));
  }
  return true;
}

// False unless the sub-blocks end with their terminator inside the data.
bool SkipDataBlocks(GifByteReader& reader) {
  while (!reader.AtEnd()) {
    const std::uint8_t length = reader.ReadByteLenient();
    if (length == 0) return true;
    if (length > reader.Remaining()) return false;
    reader.TakeExact(length);
  }
  // The data ended before a zero-length terminator.
  return false;
}

// The identifier is compared over as many bytes as the header's block size
// says, but never past the 11 bytes the header holds.
bool IsLoopExtension(const TExtension& extension) {
  if (extension.DataBlocks.empty()) return false;
  const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(extension.Header[0]), 11);
  const char* identifier = extension.Header.data() + 1;
  const bool known = std::memcmp(identifier, "NETSCAPE2.0", length) == 0 ||
                     std::memcmp(identifier, "ANIMEXTS1.0", length) == 0;
  const std::string& first = extension.DataBlocks.front();
  // The first sub-block must hold at least its ID and two count bytes, and its ID must be 1.
  return known && first.size() >= 3 && first[0] == 1;
}

// Applies each graphic control in order: later ones overwrite transparency and disposal, while the
// delay keeps the largest seen.
void ApplyGraphicControls(TGIFFrame& frame) {
  const TColorTable& colors = frame.Item->Colors;
  for (const TExtension& extension : frame.Extensions) {
    if (extension.Kind != TExtensionKind::ExtGraphicControl) continue;
    const auto* header = reinterpret_cast<const std::uint8_t*>(extension.Header.data());
    const std::uint8_t packed = header[1];
    // Header layout: [0] block size, [1] packed flags, [2..3] delay in hundredths of a second, [4]
    // transparent index.
    const std::uint8_t transparentIndex = header[4];
    // An index at or past the colour count leaves TransparentColor as it was.
    if ((packed & 1) == 0)
      frame.TransparentColor = clNone;
    else if (transparentIndex < colors.count)
      frame.TransparentColor = colors.Color(transparentIndex);
    // Hundredths to milliseconds: a delay of 25 gives 250.
    const std::uint32_t delay = std::uint32_t{ReadU16(header + 2)} * 10;
    frame.DelayMs = static_cast<std::uint16_t>(std::max<std::uint32_t>(delay, frame.DelayMs));
    // Bits 2 to 4 of the packed byte: 0x09 gives (0x09 >> 2) & 7 = 2, DisposalBackground, and its
    // bit 0 marks a transparent index.
    frame.Disposal = static_cast<std::uint8_t>(packed >> 2 & 7);
  }
}

}  // namespace

TExtensionRun ReadExtensionRun(GifByteReader& reader, std::uint8_t& introducer, TLoopInfo& loop) {
  TExtensionRun run;
  while (introducer == kExtensionIntroducer) {
    // An introducer with nothing after it is an extension cut off before its
    // label, not one with an unknown label.
    if (reader.AtEnd()) {
      run.cut_off = true;
      break;
    }
    const std::uint8_t label = reader.ReadByteLenient();
    TExtension extension;
    bool complete = true;
    switch (label) {
      case 0xF9:
        extension.Kind = TExtensionKind::ExtGraphicControl;
        extension.Header = ReadHeader(reader, kGraphicControlHeaderSize);
        break;
      case 0x01:
        extension.Kind = TExtensionKind::ExtPlainText;
        extension.Header = ReadHeader(reader, kPlainTextHeaderSize);
        complete = ReadDataBlocks(reader, extension.DataBlocks);
        break;
      case 0xFF:
        extension.Kind = TExtensionKind::ExtApplication;
        extension.Header = ReadHeader(reader, kApplicationHeaderSize);
        complete = ReadDataBlocks(reader, extension.DataBlocks);
        break;
      case 0xFE:
        extension.Kind = TExtensionKind::ExtComment;
        // A comment has no header, so its Header stays empty.
        complete = ReadDataBlocks(reader, extension.DataBlocks);
        break;
      default:
        // An extension this decoder has no use for is skipped, sub-blocks and
        // all, as the format asks of every reader; only one that does not end
        // inside the data leaves nothing safe to go on with.
        if (!SkipDataBlocks(reader)) throw EGIFError(UnknownExtensionMessage(label));
        // Running out of data after a skipped extension is reported as the trailer.
        introducer = reader.AtEnd() ? kTrailer : reader.ReadByteLenient();
        continue;
    }
    if (extension.Kind == TExtensionKind::ExtPlainText) run.kept.clear();
    if (extension.Kind == TExtensionKind::ExtApplication && IsLoopExtension(extension)) {
      const std::string& first = extension.DataBlocks.front();
      loop.HasLoopExtension = true;
      // The count sits in bytes 1 and 2 of the first sub-block: 01 00 00 gives 0.
      loop.LoopCount = std::min(ReadU16(reinterpret_cast<const std::uint8_t*>(first.data()) + 1), kMaxLoopCount);
    }
    // Application and plain text extensions are used here and then dropped.
    if (extension.Kind == TExtensionKind::ExtGraphicControl || extension.Kind == TExtensionKind::ExtComment)
      run.kept.push_back(std::move(extension));
    // The partial extension has already been kept or applied before the run stops.
    if (!complete) {
      run.cut_off = true;
      break;
    }
    introducer = reader.AtEnd() ? kTrailer : reader.ReadByteLenient();
  }
  // The trailer tells the caller to stop reading blocks.
  if (run.cut_off) introducer = kTrailer;
  return run;
}

void ReadImageBlock(GifByteReader& reader, const TGIFData& data, int logicalWidth, int logicalHeight,
                    TGIFFrame& frame) {
  TGIFItem& item = *frame.Item;
  // On any exception EncodedData is emptied, so the frame never points at a partly read image, and
  // the exception goes on.
  try {
    std::uint8_t descriptor[9];
    // Left, top, width and height as 16-bit values, then the packed flags byte.
    reader.ReadExact(descriptor, sizeof descriptor);
    const std::uint8_t packed = descriptor[8];
    frame.Interlaced = (packed & 0x40) != 0;
    std::uint32_t width = ReadU16(descriptor + 4);
    std::uint32_t height = ReadU16(descriptor + 6);
    // A zero size stands for the logical screen's.
    if (width == 0) width = static_cast<std::uint32_t>(logicalWidth);
    if (height == 0) height = static_cast<std::uint32_t>(logicalHeight);
    CheckPictureSize("frame", width, height, 1);

    if (packed & 0x80) {
      // Packed 0x87 gives 8 bits, so 256 entries and 768 bytes, exactly what entries holds.
      item.ColorBits = (packed & 7) + 1;
      frame.HasLocalColors = true;
      item.Colors.count = 1 << item.ColorBits;
      reader.ReadExact(item.Colors.entries.data(), static_cast<std::size_t>(item.Colors.count) * 3);
    } else {
      frame.HasLocalColors = false;
      item.Colors.Clear();
    }

    // Starting at the code size byte makes EncodedData that byte followed by the sub-blocks.
    const std::size_t start = reader.Position();
    reader.ReadByteExact();
    std::size_t end = reader.Position();
    while (!reader.AtEnd()) {
      const std::uint8_t length = reader.ReadByteLenient();
      // A sub-block running past the data ends the image data at the last whole sub-block.
      if (length > reader.Remaining()) {
        frame.DataCorrupted = true;
        break;
      }
      reader.TakeExact(length);
      // end moves only past whole sub-blocks, the zero terminator included.
      end = reader.Position();
      if (length == 0) break;
    }
    item.EncodedData = reader.Passed(start, end);

    frame.FrameLeft = ReadU16(descriptor);
    frame.FrameTop = ReadU16(descriptor + 2);
    item.Width = static_cast<std::int32_t>(width);
    item.Height = static_cast<std::int32_t>(height);
    item.DescriptorFlags = packed;
    // The global table must be in item.Colors before ApplyGraphicControls looks up the transparent
    // index there.
    if (!frame.HasLocalColors) item.Colors = data.GlobalColors;
    ApplyGraphicControls(frame);
  } catch (...) {
    item.EncodedData = {};
    throw;
  }
}

}  // namespace gif
