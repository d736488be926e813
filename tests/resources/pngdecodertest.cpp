/*
 * Checks the fast PNG decoder against stb_image, the general one. PngParts assembles files from
 * chosen header fields, filter bytes and chunks, and RandomRows fills them with repeatable data.
 * Files the fast decoder takes must give the same size and pixels as stb_image; any other must be
 * refused, which Plain reports as an empty vector.
 */
#include "resources/pngdecoder.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Velkor;

namespace {

// A PNG put together chunk by chunk, so that every field and filter byte can be chosen.
struct PngParts {
  // The defaults describe a file the fast decoder accepts: 7 x 5, 8 bits, colour type 6 (RGBA),
  // not interlaced. Rows must be filled to match whenever one of these fields changes.
  int width = 7;
  int height = 5;
  int depth = 8;
  int colour = 6;
  int interlace = 0;
  // Each row: its filter byte, then its filtered bytes.
  std::string rows;
  std::vector<std::pair<std::string, std::string>> before; // chunks between IHDR and IDAT
  int idatParts = 1;
  bool end = true;

  // PNG numbers are stored highest byte first: 45455 is 0xB18F and gives 00 00 B1 8F.
  static std::string Big32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  }
  static std::string Chunk(const std::string& type, const std::string& body) {
    const std::string typed = type + body;
    // The checksum covers the type and the body but not the length, which counts the body alone.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return Big32(static_cast<uint32_t>(body.size())) + typed + Big32(static_cast<uint32_t>(crc));
  }
  std::string bytes() const {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += Chunk("IHDR", Big32(width) + Big32(height) +
                             std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0,
                                         static_cast<char>(interlace)});
    for (const auto& [type, body] : before) png += Chunk(type, body);
    // The buffer starts at the largest size compress can need and is cut to the real size
    // afterwards; leftover zeros would otherwise end up in the image data.
    std::string packed(compressBound(rows.size()), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(size);
    // The added 1 keeps the step above zero and the number of chunks within idatParts: 100 bytes
    // in 3 parts give a step of 34 and chunks of 34, 34 and 32.
    const size_t step = packed.size() / idatParts + 1;
    for (size_t at = 0; at < packed.size(); at += step) png += Chunk("IDAT", packed.substr(at, step));
    if (end) png += Chunk("IEND", "");
    return png;
  }
};

// Rows of random filtered bytes; filter < 0 gives each row a filter of its own.
std::string RandomRows(int width, int height, int channels, int filter, unsigned seed) {
  std::mt19937 random(seed);
  std::string rows;
  for (int y = 0; y < height; ++y) {
    // The five PNG filters are numbered 0 to 4, which is what the remainder by 5 yields.
    rows += static_cast<char>(filter >= 0 ? filter : static_cast<int>(random() % 5));
    for (int i = 0; i < width * channels; ++i) rows += static_cast<char>(random());
  }
  return rows;
}

std::vector<unsigned char> Plain(const std::string& png, int* width, int* height) {
  unsigned char* pixels =
      Pak::DecodePlainPng(reinterpret_cast<const unsigned char*>(png.data()), png.size(), width, height);
  if (pixels == nullptr) return {};
  // The cast comes first so that the product is computed as size_t and not as int.
  std::vector<unsigned char> result(pixels, pixels + static_cast<size_t>(*width) * *height * 4);
  // This buffer goes back through the decoder's own function, while the one in General belongs to
  // stb_image and its stbi_image_free.
  Pak::FreePlainPng(pixels);
  return result;
}

std::vector<unsigned char> General(const std::string& png, int* width, int* height) {
  int stored = 0;
  // STBI_rgb_alpha asks for four channels even when the file stores three, so RGB files can be
  // compared byte for byte too.
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                static_cast<int>(png.size()), width, height, &stored, STBI_rgb_alpha);
  if (pixels == nullptr) return {};
  std::vector<unsigned char> result(pixels, pixels + static_cast<size_t>(*width) * *height * 4);
  stbi_image_free(pixels);
  return result;
}

} // namespace

// Every filter on RGB and RGBA rows, split image data and chunks it may skip: the same
// pixels as the general decoder.
TEST(PngDecoder, DecodesAsTheGeneralDecoderDoes) {
  for (int colour : {2, 6}) {
    const int channels = colour == 6 ? 4 : 3;
    // Filters 0 to 4 each get a small image of their own; -1 mixes them in a 301 x 67 image, which
    // also has split image data and extra chunks.
    for (int filter = -1; filter <= 4; ++filter) {
      SCOPED_TRACE("colour " + std::to_string(colour) + ", filter " + std::to_string(filter));
      PngParts parts;
      parts.colour = colour;
      parts.width = filter < 0 ? 301 : 7;
      parts.height = filter < 0 ? 67 : 5;
      parts.rows = RandomRows(parts.width, parts.height, channels, filter, 11u * colour + filter);
      if (filter < 0) {
        parts.idatParts = 3;
        parts.before = {{"tEXt", std::string("Comment\0atlas", 13)}, {"gAMA", PngParts::Big32(45455)}};
      }
      const std::string png = parts.bytes();
      int w = 0, h = 0, gw = 0, gh = 0;
      const std::vector<unsigned char> plain = Plain(png, &w, &h);
      const std::vector<unsigned char> general = General(png, &gw, &gh);
      // Without this, two decoders that both failed would give equal empty vectors and pass.
      ASSERT_FALSE(general.empty());
      EXPECT_EQ(w, gw);
      EXPECT_EQ(h, gh);
      EXPECT_TRUE(plain == general);
    }
  }
}

// Whatever it does not read as the general decoder would is left to that decoder.
TEST(PngDecoder, LeavesEveryOtherFileToTheGeneralDecoder) {
  // Each case starts from the same accepted file and changes one property, with new rows where the
  // row size changes, so the refusal can be put down to that property.
  const auto rgba = [] {
    PngParts parts;
    parts.rows = RandomRows(parts.width, parts.height, 4, -1, 3);
    return parts;
  };
  // A row is 1 + 7 * 4 = 29 bytes, so index 58 is the filter byte of the third row, and 5 is one
  // past the last filter. The short case drops exactly one row of 29.
  const struct {
    const char* name;
    std::function<void(PngParts&)> change;
  } cases[] = {
      {"grey", [](PngParts& p) { p.colour = 0; p.rows = RandomRows(p.width, p.height, 1, 0, 1); }},
      {"grey and alpha", [](PngParts& p) { p.colour = 4; p.rows = RandomRows(p.width, p.height, 2, 0, 1); }},
      {"16 bits", [](PngParts& p) { p.depth = 16; p.rows = RandomRows(p.width, p.height, 8, 0, 1); }},
      {"interlaced", [](PngParts& p) { p.interlace = 1; }},
      {"transparency key", [](PngParts& p) { p.colour = 2; p.rows = RandomRows(p.width, p.height, 3, 0, 1);
                                             p.before = {{"tRNS", std::string(6, '\0')}}; }},
      {"palette", [](PngParts& p) { p.before = {{"PLTE", std::string(3, '\0')}}; }},
      {"unknown filter", [](PngParts& p) { p.rows[(p.width * 4 + 1) * 2] = 5; }},
      {"a row short", [](PngParts& p) { p.rows.resize(p.rows.size() - p.width * 4 - 1); }},
      {"a byte over", [](PngParts& p) { p.rows += '\0'; }},
      {"no end", [](PngParts& p) { p.end = false; }},
      {"no width", [](PngParts& p) { p.width = 0; p.rows = std::string(p.height, '\0'); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PngParts parts = rgba();
    c.change(parts);
    const std::string png = parts.bytes();
    int w = 0, h = 0;
    EXPECT_TRUE(Plain(png, &w, &h).empty());
  }
  const std::string whole = rgba().bytes();
  int w = 0, h = 0;
  // The unchanged file must be accepted, or the refusals above would prove nothing.
  EXPECT_FALSE(Plain(whole, &w, &h).empty());
  // The cuts lose the last checksum byte, half of the file, and everything after the width in the
  // header: 8 signature bytes, 8 of length and type, 4 of width.
  for (size_t cut : {whole.size() - 1, whole.size() / 2, size_t{20}}) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(Plain(whole.substr(0, cut), &w, &h).empty());
  }
  EXPECT_TRUE(Plain("not an image", &w, &h).empty());
}
