// Files that other decoders show, read by giflib and by us: image data with
// clear codes back to back, and extensions with labels we do not know.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "gif/GifWriter.h"
#include "gif/TGIFImage.h"

namespace {

using gif::TGIFImage;
using gif_test::GifWriter;

// Four colours make pixel indexes 0..3, so every pixel in the cases below fits.
const std::vector<std::uint32_t> kFourColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// Packs (code, width in bits) pairs least significant bit first into one
// sub-block after a code size byte of 2, as an encoder would.
std::string PackCodes(const std::vector<std::pair<int, int>>& codes) {
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const auto& [code, width] : codes) {
    // After each code fewer than 8 bits are left, and codes are at most 12 bits wide, so 32 bits
    // never overflow.
    bits |= static_cast<std::uint32_t>(code) << count;
    count += width;
    while (count >= 8) {
      bytes += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) bytes += static_cast<char>(bits & 0xFF);
  // Everything goes into a single sub-block, so the packed codes must fit in 255 bytes.
  return std::string("\x02", 1) + static_cast<char>(bytes.size()) + bytes + std::string("\0", 1);
}

std::string ImageDescriptor(int width, int height) {
  // Left and top are 0, and width and height fill only their low bytes, so they must be below 256.
  // The packed field 0 means no local colour table and no interlacing.
  const char descriptor[] = {',', 0, 0, 0, 0, static_cast<char>(width), 0, static_cast<char>(height), 0, 0};
  return std::string(descriptor, sizeof descriptor);
}

// Read position over the bytes giflib asks for through its read callback.
struct Ends {
  std::string* bytes;
  std::size_t at = 0;
};

int ReadFromString(GifFileType* file, GifByteType* out, int count) {
  auto* source = static_cast<Ends*>(file->UserData);
  // Reads are clamped to the bytes left; past the end giflib gets 0 bytes back.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), source->bytes->size() - source->at);
  std::memcpy(out, source->bytes->data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

// giflib's colour indexes of the first image, or nothing when it refuses the file.
std::optional<std::vector<std::uint8_t>> GiflibFirstImage(std::string bytes) {
  // The string is taken by value, so the pointer in source stays valid for every read giflib
  // makes.
  Ends source{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&source, ReadFromString, &error);
  if (!file) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> pixels;
  if (DGifSlurp(file) == GIF_OK && file->ImageCount > 0) {
    const SavedImage& image = file->SavedImages[0];
    const auto* raster = image.RasterBits;
    // RasterBits holds Width * Height indexes in display order.
    pixels.emplace(raster, raster + image.ImageDesc.Width * image.ImageDesc.Height);
  }
  DGifCloseFile(file, &error);
  return pixels;
}

std::optional<std::vector<std::uint8_t>> OurFirstImage(const std::string& bytes) {
  try {
    TGIFImage image;
    image.LoadFromMemory(bytes);
    // A frame we mark as damaged counts as a refusal, so it compares equal to giflib returning
    // nothing.
    if (image.FrameCount() == 0 || image.Frame(0).DataCorrupted) return std::nullopt;
    return image.Frame(0).Bitmap().indexes;
  } catch (const gif::EGIFError&) {
    return std::nullopt;
  }
}

TEST(GifGiflibReference, ClearCodesInARowAndUnknownExtensions) {
  // Clear is 4 and end 5; codes are 3 bits wide until entry 8 is made.
  const std::string doubleClearFirst = PackCodes({{4, 3}, {4, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {5, 4}});
  const std::string tripleClearInside =
      PackCodes({{4, 3}, {1, 3}, {2, 3}, {4, 3}, {4, 3}, {4, 3}, {3, 3}, {0, 3}, {5, 3}});
  const std::string plain = PackCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {5, 4}});
  const std::string screen = GifWriter(4, 1, kFourColors).Finish(false);
  // An extension with a label neither reader knows, carrying two data sub-blocks and a terminator.
  const std::string unknownBlock = std::string("\x21\x99\x03" "abc" "\x02" "de" "\x00", 10);

  const struct {
    const char* name;
    std::string bytes;
    bool shown;
  } cases[] = {
      {"two clear codes first", screen + ImageDescriptor(4, 1) + doubleClearFirst + ";", true},
      {"three clear codes inside", screen + ImageDescriptor(4, 1) + tripleClearInside + ";", true},
      {"unknown label before the image", screen + unknownBlock + ImageDescriptor(4, 1) + plain + ";", true},
      {"unknown label after the image", screen + ImageDescriptor(4, 1) + plain + unknownBlock + ";", true},
      {"unknown block cut off", screen + std::string("\x21\x99\x05" "ab", 5), false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto reference = GiflibFirstImage(test.bytes);
    EXPECT_EQ(reference.has_value(), test.shown);
    EXPECT_EQ(OurFirstImage(test.bytes), reference);
    if (test.shown) {
      // Each accepted case decodes the 4x1 image to 1, 2, 3, 0.
      EXPECT_EQ(*reference, (std::vector<std::uint8_t>{1, 2, 3, 0}));
    }
  }
  // Our loader refuses the cut-off extension by throwing EGIFError, with a message that ends in
  // the label.
  try {
    TGIFImage image;
    image.LoadFromMemory(cases[4].bytes);
    ADD_FAILURE() << "a cut-off extension loaded";
  } catch (const gif::EGIFError& error) {
    EXPECT_STREQ(error.what(), "Неопределенное расширение GIF: 99");
  }
}

}  // namespace
