// Decoding frames: LZW with real compression, interlacing, bitmap depth and
// palettes, and damaged code streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gif/GifLzw.h"
#include "gif/GifWriter.h"
#include "gif/TGIFImage.h"

namespace {

using gif::TGIFImage;
using gif_test::TestFrame;
using gif_test::GifWriter;

// Colour i is i * 0x010203 kept to 24 bits, so i = 7 gives 0x070E15; the mask only matters once
// the product passes 0xFFFFFF.
std::vector<std::uint32_t> Gradient(int count) {
  std::vector<std::uint32_t> colors;
  for (int i = 0; i < count; ++i) colors.push_back(static_cast<std::uint32_t>(i * 0x010203 & 0xFFFFFF));
  return colors;
}

// Seed 7 makes the noise repeatable, so a failing combination of colour count, interlacing and
// leading clear code shows up the same way on every run.
TEST(GifDecode, CompressedPicturesComeBackExactly) {
  std::mt19937 random(7);
  for (const int colors : {2, 16, 256}) {
    for (const bool interlaced : {false, true}) {
      TestFrame frame;
      frame.width = 123;
      frame.height = 77;
      frame.interlaced = interlaced;
      // Some writers leave out the clear code at the start; the data is
      // just as valid.
      frame.leadingClearCode = colors != 16;
      // Runs and noise, so that long code chains and table resets both occur.
      for (int i = 0; i < frame.width * frame.height; ++i)
        frame.pixels.push_back(static_cast<std::uint8_t>(i % 97 < 60 ? (i / 500) % colors : random() % colors));
      TGIFImage image;
      // The screen matches the frame size and carries the gradient as its global colour table, so
      // the frame needs no local table.
      image.LoadFromMemory(GifWriter(123, 77, Gradient(colors)).Frame(frame).Finish());
      const platform::Bitmap& bitmap = image.Frame(0).Bitmap();
      // The bitmap holds indexes in display row order, so for interlaced frames this also checks
      // that stored rows were put back in their places.
      EXPECT_EQ(bitmap.indexes, frame.pixels) << colors << " colours, interlaced " << interlaced << ", clear code first "
                                              << frame.leadingClearCode;
      EXPECT_FALSE(image.Frame(0).DataCorrupted);
    }
  }
}

TEST(GifDecode, InterlacedRowsOfASmallImageGoInPassOrder) {
  // Rows 0, 2, 1 of a three-row image, stored in that order, hold 10, 11, 12.
  std::vector<std::uint8_t> stored = {10, 11, 12};
  std::string encoded = gif_test::EncodeLzw(stored, 4);
  std::vector<std::uint8_t> pixels(3, 0);
  // DecodeLzw returns true only for damaged data. The target takes the buffer, width, height and
  // interlace flag.
  EXPECT_FALSE(gif::DecodeLzw(encoded, 4, gif::LzwTarget{pixels.data(), 1, 3, true}));
  // With height 3, pass 0 writes row 0, pass 1 would start at row 4 and is skipped, pass 2 writes
  // row 2 and pass 3 writes row 1. So 10, 11 and 12 land as {10, 12, 11}.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{10, 12, 11}));
}

// Two colours give depth 1 and a palette of exactly 2. Eight local colours give depth 4, and the
// palette is padded to 16 entries.
TEST(GifDecode, DepthAndGreyFillerEntriesFollowTheColourCount) {
  TestFrame two;
  two.width = 3;
  two.height = 1;
  two.pixels = {0, 1, 0};
  TestFrame eight = two;
  eight.localColors = Gradient(8);
  TGIFImage image;
  image.LoadFromMemory(GifWriter(3, 1, {0x000000, 0xFFFFFF}).Frame(two).Frame(eight).Finish());
  EXPECT_EQ(image.Frame(0).Bitmap().palette.size(), 2u);
  EXPECT_EQ(image.Frame(0).BitmapDepth(), 1);
  const platform::Bitmap& fourBit = image.Frame(1).Bitmap();
  EXPECT_EQ(image.Frame(1).BitmapDepth(), 4);
  ASSERT_EQ(fourBit.palette.size(), 16u);
  // Real entries keep their colour and gain a full alpha byte; entries 8 to 15 are opaque grey
  // filler.
  EXPECT_EQ(fourBit.palette[7], 0xFF000000u | (7 * 0x010203));
  for (int i = 8; i < 16; ++i) EXPECT_EQ(fourBit.palette[static_cast<std::size_t>(i)], 0xFF808080u);
}

TEST(GifDecode, DamagedCodeStreams) {
  std::vector<std::uint8_t> pixels(16, 0);
  const std::vector<std::uint8_t> source = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1};
  std::string encoded = gif_test::EncodeLzw(source, 2);

  std::string badCodeSize = encoded;
  // A code size of 1 is below the smallest one the decoder accepts, and that alone counts as
  // damage.
  badCodeSize[0] = 1;
  EXPECT_TRUE(gif::DecodeLzw(badCodeSize, 2, gif::LzwTarget{pixels.data(), 4, 4, false}));

  // Data that stops early leaves the missing rows at 0 and is damage.
  std::fill(pixels.begin(), pixels.end(), 0);
  // Keeps the code size byte, the sub-block length and one data byte; setting the length to 1
  // makes the block match what is left, so only the first few codes arrive.
  std::string cut = encoded.substr(0, 3);
  cut[1] = 1;
  EXPECT_TRUE(gif::DecodeLzw(cut, 2, gif::LzwTarget{pixels.data(), 4, 4, false}));
  EXPECT_NE(pixels.front(), 0);
  EXPECT_EQ(pixels.back(), 0);

  // So is data that ends right after a clear code: 8-bit codes, the clear
  // code 128, then nothing.
  std::vector<std::uint8_t> afterClear(2, 0);
  // With a code size of 7 the clear code is 1 << 7 = 128.
  EXPECT_TRUE(gif::DecodeLzw(std::string("\x07\x01\x80\x00", 4), 7, gif::LzwTarget{afterClear.data(), 2, 1, false}));

  // Without an end code but with every pixel present there is nothing wrong.
  std::vector<std::uint8_t> noEnd(4, 0);
  // Both pixels of the 2x1 target get filled, so a missing end code is not damage.
  EXPECT_FALSE(gif::DecodeLzw(std::string("\x02\x02\x44\x01\x00", 5), 2, gif::LzwTarget{noEnd.data(), 2, 1, false}));
}

// The decoder written the plain way, pixel by pixel through a stack, to hold
// the fast one to the same answers on damaged data too.
bool PlainDecode(const std::string& encoded, int colorBits, int width, int height, bool interlaced,
                 std::vector<std::uint8_t>& out) {
  // A first byte outside 2..9 marks damage, but it is still clamped so the code widths and
  // clear/end codes stay in range.
  int codeSize0 = static_cast<std::uint8_t>(encoded[0]);
  bool corrupted = codeSize0 < 2 || codeSize0 > 9;
  codeSize0 = std::clamp(codeSize0, 2, 9);
  std::vector<std::uint8_t> bytes;
  // Sub-blocks are length-prefixed and concatenated. Reading goes on past a zero length, and a
  // block that claims more bytes than remain is cut short.
  for (std::size_t pos = 1; pos < encoded.size();) {
    const std::size_t n = static_cast<std::uint8_t>(encoded[pos++]);
    for (std::size_t i = 0; i < n && pos < encoded.size(); ++i) bytes.push_back(static_cast<std::uint8_t>(encoded[pos++]));
  }
  std::size_t bitPos = 0;
  // Reads codes least significant bit first; returns false without moving when fewer than size
  // bits remain.
  auto next = [&](int size, int& code) {
    if (bitPos + static_cast<std::size_t>(size) > bytes.size() * 8) return false;
    code = 0;
    for (int i = 0; i < size; ++i, ++bitPos) code |= (bytes[bitPos / 8] >> (bitPos % 8) & 1) << i;
    return true;
  };
  int x = 0, y = 0, pass = 0;
  // Writes one pixel and advances. Interlaced rows step by 8, 8, 4 and 2 from start rows 0, 4, 2
  // and 1, and a pass whose start row is past the height is skipped. Writes once y reaches height
  // are dropped.
  auto put = [&](int value) {
    if (y >= height) return;
    out[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(value);
    if (++x < width) return;
    x = 0;
    if (!interlaced) { ++y; return; }
    y += pass <= 1 ? 8 : pass == 2 ? 4 : 2;
    if (y < height) return;
    if (pass == 0) { pass = 1; if (height > 4) { y = 4; return; } }
    if (pass == 1) { pass = 2; if (height > 2) { y = 2; return; } }
    if (pass == 2) { pass = 3; y = 1; }
  };
  // For 2 colour bits and code size 2: mask 3, clear 4, end 5, first free entry 6. Codes above the
  // mask walk the table; entries never written hold 0 and so yield pixel 0.
  const int mask = (1 << colorBits) - 1, clear = 1 << codeSize0, end = clear + 1;
  std::vector<int> prefix(4096, 0), suffix(4096, 0), stack;
  int codeSize = codeSize0 + 1, limit = 1 << codeSize, free = clear + 2, old = 0, last = 0, code = 0;
  bool full = false;
  // The first code is a plain pixel and adds no table entry; a bad code size byte skips it.
  bool have = next(codeSize, code);
  if (have && code != clear && code != end && !corrupted) {
    old = code; last = code & mask; put(last);
    have = next(codeSize, code);
  }
  while (have && code != end && y < height) {
    if (code == clear) {
      codeSize = codeSize0 + 1; limit = 1 << codeSize; free = clear + 2;
      // Clear codes in a row are skipped, and the code after them starts a new string without
      // adding an entry.
      do have = next(codeSize, code); while (have && code == clear);
      if (!have || code == end) break;
      // Clearing also unfreezes a table that reached 4096 entries.
      old = code; last = code & mask; put(last); full = false;
    } else {
      int current = code;
      stack.clear();
      // A code not yet in the table is the previous string plus its own first pixel; last holds
      // that first pixel.
      if (code >= free) { current = old; stack.push_back(last); }
      while (current > mask) {
        // A chain longer than the table can only come from a loop in damaged data, so it ends the
        // decode as damage.
        if (stack.size() > 4096) return true;
        stack.push_back(suffix[current]);
        current = prefix[current];
      }
      // With a bad code size byte, decoding stops at the first table code, before its pixels are
      // written.
      if (corrupted) return true;
      last = current & mask;
      stack.push_back(last);
      for (auto it = stack.rbegin(); it != stack.rend(); ++it) put(*it);
      if (!full) {
        // The new entry is the previous string extended by the first pixel of the string just
        // written.
        prefix[free] = old; suffix[free] = last;
        // The width grows when free reaches 1 << codeSize, so with code size 2 codes are 3 bits
        // until entry 8, then 4. At 12 bits the table stops growing until a clear.
        if (++free >= limit) { if (codeSize >= 12) full = true; else { ++codeSize; limit <<= 1; } }
      }
      old = code;
    }
    have = next(codeSize, code);
  }
  // Damage means a bad header or codes that ran out before the last row; an early end code is not
  // counted.
  return corrupted || (!have && y < height);
}

// Every third round encodes real pixels and flips up to three bits after the code size byte; the
// other rounds are random bytes with code size 1..10. Both decoders must agree on pixels and on
// damage.
TEST(GifDecode, AgreesWithThePlainDecoderOnArbitraryData) {
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    const int width = 1 + static_cast<int>(random() % 40), height = 1 + static_cast<int>(random() % 20);
    const int colorBits = 1 + static_cast<int>(random() % 8);
    std::string data;
    if (round % 3 == 0) {
      std::vector<std::uint8_t> source(static_cast<std::size_t>(width * height));
      // Values stay below both the colour count and 5.
      for (auto& value : source) value = static_cast<std::uint8_t>(random() % (1u << colorBits) % 5);
      // The encoder gets at least 2, the smallest code size the decoders accept.
      data = gif_test::EncodeLzw(source, std::max(2, colorBits));
      for (int flips = static_cast<int>(random() % 4); flips > 0; --flips)
        data[1 + random() % (data.size() - 1)] ^= static_cast<char>(1 << (random() % 8));
    } else {
      data.assign(1 + random() % 200, '\0');
      for (char& c : data) c = static_cast<char>(random());
      data[0] = static_cast<char>(1 + random() % 10);
    }
    const bool interlaced = (round & 1) != 0;
    std::vector<std::uint8_t> fast(static_cast<std::size_t>(width * height), 0), plain = fast;
    const bool fastCorrupted = gif::DecodeLzw(data, colorBits, gif::LzwTarget{fast.data(), width, height, interlaced});
    const bool plainCorrupted = PlainDecode(data, colorBits, width, height, interlaced, plain);
    ASSERT_EQ(fast, plain) << "round " << round;
    ASSERT_EQ(fastCorrupted, plainCorrupted) << "round " << round;
  }
}

TEST(GifDecode, ArbitraryBytesNeverLeaveTheBitmap) {
  std::mt19937 random(11);
  // One byte beyond the 31x17 bitmap holds 0xAB, so any write past the bitmap changes it.
  std::vector<std::uint8_t> pixels(31 * 17 + 1, 0);
  pixels.back() = 0xAB;
  for (int round = 0; round < 2000; ++round) {
    std::fill(pixels.begin(), pixels.end() - 1, 0);
    std::string junk(static_cast<std::size_t>(random() % 300), '\0');
    for (char& c : junk) c = static_cast<char>(random());
    // Code sizes 2..9 reach the decoder, so random codes rather than header checks drive it.
    if (!junk.empty()) junk[0] = static_cast<char>(2 + random() % 8);
    gif::DecodeLzw(junk, 1 + static_cast<int>(random() % 8), gif::LzwTarget{pixels.data(), 31, 17, (round & 1) != 0});
    ASSERT_EQ(pixels.back(), 0xAB);
  }
}

}  // namespace
