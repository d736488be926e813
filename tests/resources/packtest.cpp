/*
 * Round-trips resource packs: a pack is built in memory, written raw, gzip or zlib compressed,
 * parsed back as an atlas and compared with what went in. PackFixture holds the shared input and
 * the comparison. Other tests put packs together byte by byte to reach what a normal pack does not
 * show, such as odd section lengths, images of chosen sizes, damaged bytes and paths that are not
 * regular files. The rest check that the background loader agrees with Parse and the decoder, that
 * InflateStreamBuffer detects its format, and that images decode to RGBA.
 */
#include "core/exceptions.h"
#include "content/packwriter.h"
#include "resources/atlas.h"
#include "resources/inflatestream.h"
#include "support/standin.h"
#include "support/tempdir.h"

#include <boost/property_tree/exceptions.hpp>
#include <stb_image_write.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <sstream>

using namespace Velkor;
using Content::Compression;

namespace {

// Compares field by field, so a field added to Resource, SurfaceProperty or Track goes unchecked
// by the round-trip tests until it is added here.
bool SameResource(const Resource& a, const Resource& b) {
  const auto sameTracks = [](const TrackCollection& x, const TrackCollection& y) {
    if (x.frameWidth != y.frameWidth || x.frameHeight != y.frameHeight || x.tracks.size() != y.tracks.size())
      return false;
    // Tracks are compared by position, so a reader that kept them but changed their order would
    // fail. The sizes were compared before, which keeps y.tracks[i] in range.
    for (size_t i = 0; i < x.tracks.size(); ++i) {
      const Track& s = x.tracks[i];
      const Track& t = y.tracks[i];
      if (s.name != t.name || s.start != t.start || s.end != t.end || s.fps != t.fps) return false;
    }
    return true;
  };
  const SurfaceProperty& p = a.property;
  const SurfaceProperty& q = b.property;
  return a.atlasKey == b.atlasKey && a.name == b.name && a.animated == b.animated &&
         sameTracks(a.trackCollection, b.trackCollection) && p.physics == q.physics && p.signal == q.signal &&
         p.type == q.type && p.behaviour == q.behaviour && p.baseDamage == q.baseDamage &&
         p.activated == q.activated && p.resolve == q.resolve && p.gravity == q.gravity && p.visible == q.visible &&
         p.script == q.script && p.treatAsCollider == q.treatAsCollider && p.smoothed == q.smoothed;
}

bool SameTexel(const Pak::AtlasTexel& a, const Pak::AtlasTexel& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Two resources (one animated) on a 4 x 2 atlas.
class PackFixture : public ::testing::Test {
protected:
  // The two resources differ on purpose: grass sets properties away from their defaults and has no
  // tracks, bat keeps default properties and has two tracks. A mix-up between entries therefore
  // shows in the comparison.
  PackFixture() {
    Resource grass;
    grass.name = "RESOURCES\\TILE\\GRASS";
    grass.atlasKey = "tiles/grass.png";
    grass.property.physics = 1;
    grass.property.baseDamage = 2.5f;
    grass.property.resolve = false;
    grass.property.script = "scripts/grass.lua";
    Resource bat;
    bat.name = "RESOURCES\\SPRITE\\BAT";
    bat.atlasKey = "sprites/bat.png";
    bat.animated = true;
    // The tracks are not in name order, since "fly" comes before "default", so a reader that
    // sorted them by name would be caught.
    bat.trackCollection = {16, 16, {{"fly", 0, 3, 8}, {"default", 4, 5, 2}}};
    resources = {grass, bat};
    for (const Resource& r : resources) pack.add(r);
    pack.map("tiles/grass.png", {0, 0, 2, 2});
    pack.map("sprites/bat.png", {2, 0, 2, 1});
    image = Content::Image::Filled(4, 2, 10, 20, 30, 255);
    // Makes the first pixel's red 200 instead of 10, so the image is not one flat colour and its
    // encoded bytes depend on where that pixel is.
    image.rgba[0] = 200;
    pack.image(image);
  }

  // A failing ASSERT here returns from this helper only; the calling test goes on. The lookups use
  // at(), so a missing name raises an exception instead of comparing against an empty entry.
  void expectPackContents(const Pak::Atlas& atlas) const {
    ASSERT_EQ(atlas.resourceIndex().size(), resources.size());
    for (const Resource& r : resources) EXPECT_TRUE(SameResource(atlas.resourceIndex().at(r.name), r)) << r.name;
    ASSERT_EQ(atlas.atlasMap().size(), 2u);
    EXPECT_TRUE(SameTexel(atlas.atlasMap().at("sprites/bat.png"), {2, 0, 2, 1}));
    // Encodes the image a second time and compares with the stored bytes, which relies on
    // EncodePng giving the same bytes for the same pixels.
    const std::string png = Content::EncodePng(image);
    // The size must be asserted before the next line, which reads png.size() bytes from the
    // atlas's buffer.
    ASSERT_EQ(atlas.imageByteArraySize(), static_cast<int64_t>(png.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(atlas.imageByteArray()), png.size()), png);
    // State 0 means the image is still held; release turns it to 1.
    EXPECT_EQ(atlas.state(), 0);
  }

  // Kept beside the pack as the expected values, because the pack itself is only written and never
  // asked for its resources.
  std::vector<Resource> resources;
  Content::ResourcePack pack;
  Content::Image image;
  Tests::TempDir dir;
};

} // namespace

// The three formats go to the same path in turn, so each write must fully replace the previous
// file. The reader is told nothing of the compression and has to find it from the bytes.
TEST_F(PackFixture, RawGzipAndZlibLoadTheSame) {
  for (Compression compression : {Compression::Raw, Compression::Gzip, Compression::Zlib}) {
    SCOPED_TRACE(static_cast<int>(compression));
    const std::string path = dir.file("resources.pak");
    pack.write(path, compression);
    expectPackContents(*Pak::Atlas::Parse(path));
  }
  // Loading alone would also pass if every format were written raw, so the first byte is checked
  // too: 0x1F starts the gzip signature, 0x78 is the usual first byte of a zlib stream.
  EXPECT_EQ(static_cast<unsigned char>(pack.bytes(Compression::Gzip)[0]), 0x1F);
  EXPECT_EQ(static_cast<unsigned char>(pack.bytes(Compression::Zlib)[0]), 0x78);
}

// After release the pointer is null and the size 0 together, while names and texels can still be
// looked up.
TEST_F(PackFixture, ReleaseDropsOnlyTheImage) {
  pack.write(dir.file("resources.pak"), Compression::Gzip);
  auto atlas = Pak::Atlas::Parse(dir.file("resources.pak"));
  atlas->release();
  EXPECT_EQ(atlas->state(), 1);
  EXPECT_EQ(atlas->imageByteArray(), nullptr);
  EXPECT_EQ(atlas->imageByteArraySize(), 0);
  EXPECT_EQ(atlas->resourceIndex().size(), 2u);
  EXPECT_EQ(atlas->atlasMap().size(), 2u);
}

// The worker that reads the pack and decodes its image ahead gives what Parse and the
// decoder give; a second take of the pixels decodes again, a released pack has none.
TEST_F(PackFixture, LoaderGivesWhatParseAndDecodeGive) {
  const std::string path = dir.file("resources.pak");
  pack.write(path, Compression::Gzip);
  // The loader is a temporary that is gone at the end of this statement, so the atlas that take
  // returns must not depend on it.
  auto loaded = Pak::AtlasLoader(path).take();
  expectPackContents(*loaded);
  // Decoded from a separate Parse, so the expected pixels share nothing with the loaded atlas
  // under test.
  const Pak::AtlasPixels expected = Pak::DecodeImage(*Pak::Atlas::Parse(path), path);
  for (int take = 0; take < 2; ++take) {
    SCOPED_TRACE(take);
    const Pak::DecodedImage pixels = loaded->takeDecodedImage(path);
    ASSERT_EQ(pixels.width, expected.width);
    ASSERT_EQ(pixels.height, expected.height);
    // The pixels come as a bare pointer without a length, so the count is taken from the expected
    // pixels. The asserts on width and height above must come first, or this copy could run past
    // the buffer.
    EXPECT_EQ(std::vector<unsigned char>(pixels.rgba.get(), pixels.rgba.get() + expected.rgba.size()), expected.rgba);
  }
  // Starts a decode and releases straight after, so pixels prepared ahead must not outlive the
  // release: taking them has to fail.
  loaded->decodeAhead();
  loaded->release();
  EXPECT_THROW(loaded->takeDecodedImage(path), EngineException);
}

// Errors of the worker come out of take (and of takeDecodedImage) as Parse and the decoder
// raise them.
TEST(Pack, LoaderRaisesTheErrorsOfParseAndDecode) {
  Tests::TempDir dir;
  const std::string path = dir.file("resources.pak");
  // Turns the outcome of a call into text so that two calls can be compared. Two calls that both
  // succeed also compare equal, as "no error", so a separate check is needed that an error was
  // raised at all.
  const auto message = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // Nothing has been written to the path yet, so this pair compares the errors for a missing file.
  EXPECT_EQ(message([&] { Pak::AtlasLoader(path).take(); }), message([&] { Pak::Atlas::Parse(path); }));
  // Two bytes are only half of the four-byte index length at the start of a pack.
  dir.write("resources.pak", std::string("\x10\x00", 2));
  EXPECT_EQ(message([&] { Pak::AtlasLoader(path).take(); }), message([&] { Pak::Atlas::Parse(path); }));
  EXPECT_NE(message([&] { Pak::Atlas::Parse(path); }).find(path), std::string::npos);

  // The sections are well formed and only the image is rubbish, so take succeeds and the error has
  // to wait until the pixels are asked for.
  dir.write("resources.pak", Content::PackBytes(R"({"resources":[]})", "{}", "not an image"));
  auto loaded = Pak::AtlasLoader(path).take();
  // The label passed in ends up in the message, so both calls must use the same one for the texts
  // to match.
  const std::string decodeError = message([&] { Pak::DecodeImageInPlace(*Pak::Atlas::Parse(path), "The pack"); });
  EXPECT_NE(decodeError.find("The pack"), std::string::npos);
  EXPECT_EQ(message([&] { loaded->takeDecodedImage("The pack"); }), decodeError);
}

TEST(Pack, SectionEdgeCases) {
  Tests::TempDir dir;
  // The literal below is given its length of 8, one NUL and seven letters; without it the string
  // would stop at the NUL and add nothing to the index.
  const std::string index = R"({"resources":[{"key":"A","value":"a"}]})";
  // A NUL ends the index text; reading resumes after the declared length.
  dir.write("nul.pak", Content::PackBytes(index + std::string("\0garbage", 8), "{}", "IMG"));
  auto atlas = Pak::Atlas::Parse(dir.file("nul.pak"));
  EXPECT_EQ(atlas->resourceIndex().count("A"), 1u);
  EXPECT_TRUE(atlas->atlasMap().empty());
  // "IMG" is no image, yet Parse keeps its three bytes: parsing stores the image undecoded.
  EXPECT_EQ(atlas->imageByteArraySize(), 3);

  // An image section of no bytes is accepted by Parse and reported as size 0.
  dir.write("noimage.pak", Content::PackBytes(index, "{}", ""));
  EXPECT_EQ(Pak::Atlas::Parse(dir.file("noimage.pak"))->imageByteArraySize(), 0);
}

// The image is read in chunks that start at 4 KiB and grow to 1 MiB into a buffer that
// grows with them: every byte arrives once and in place, whatever size ends where.
TEST(Pack, ImagesOfEverySizeAroundTheReadChunksArriveWhole) {
  Tests::TempDir dir;
  // 4095, 4096 and 4097 end just before, at and just after the first chunk. The last two, 3158016
  // and 5242887 bytes, need several chunks of the full 1 MiB.
  for (const size_t size : {size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{12288},
                            (size_t{3} << 20) + 4096 * 3, (size_t{5} << 20) + 7}) {
    std::string image(size, '\0');
    // Takes bits 13 to 20 of the product, which gives 0, 187, 119 for i = 0, 1, 2. Bytes 1 MiB
    // apart always differ by 128, so a full chunk stored twice or one place off does not match.
    for (size_t i = 0; i < size; ++i) image[i] = static_cast<char>((i * 2654435761u) >> 13);
    for (Compression compression : {Compression::Raw, Compression::Gzip}) {
      SCOPED_TRACE(std::to_string(size) + (compression == Compression::Raw ? " raw" : " gzip"));
      dir.write("image.pak", Content::Compress(Content::PackBytes(R"({"resources":[]})", "{}", image), compression));
      const auto atlas = Pak::Atlas::Parse(dir.file("image.pak"));
      ASSERT_EQ(atlas->imageByteArraySize(), static_cast<int64_t>(size));
      // char may be signed, where 187 is held as -69, so it is cast before the comparison.
      // EXPECT_TRUE also avoids printing megabytes when it fails.
      EXPECT_TRUE(std::equal(image.begin(), image.end(), atlas->imageByteArray(),
                             [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
    }
  }
}

// Quoted and bare integers are both read, unknown keys are skipped and negative positions pass
// through. A value must be an integer from end to end: 1.5 and "1a" are refused, not cut to 1.
TEST(Pack, MappingValues) {
  const auto map = Pak::DeserializeMappings(R"({
    "a": {"x": "1", "y": 2, "width": "3", "height": 4, "extra": "ignored"},
    "a": {"x": 9, "y": 9, "width": 9, "height": 9},
    "b": {"x": -5, "y": 0, "width": 0, "height": 0}
  })");
  ASSERT_EQ(map.size(), 2u);
  EXPECT_TRUE(SameTexel(map.at("a"), {1, 2, 3, 4})); // the first of a name stays
  EXPECT_TRUE(SameTexel(map.at("b"), {-5, 0, 0, 0}));
  EXPECT_THROW(Pak::DeserializeMappings(R"({"a": {"x": 1.5, "y": 0, "width": 1, "height": 1}})"),
               boost::property_tree::ptree_bad_data);
  EXPECT_THROW(Pak::DeserializeMappings(R"({"a": {"x": "1a", "y": 0, "width": 1, "height": 1}})"),
               boost::property_tree::ptree_bad_data);
  try {
    // y, width and height are all missing, but the test expects height to be the one named, so
    // changing the order in which the reader looks them up can break it.
    Pak::DeserializeMappings(R"({"a": {"x": 1}})");
    FAIL();
  } catch (const boost::property_tree::ptree_bad_path& e) {
    EXPECT_NE(std::string(e.what()).find("height"), std::string::npos) << e.what();
  }
  // A plain value in place of an object has no children, so it counts as a missing path and not as
  // bad data.
  EXPECT_THROW(Pak::DeserializeMappings(R"({"a": 5})"), boost::property_tree::ptree_bad_path);
}

namespace {
// Lowest byte first, as the pack stores its lengths: 1000 is 0x3E8 and gives E8 03 00 00, -1 gives
// four FF bytes. The cast to unsigned keeps the shifts well defined for negative lengths.
std::string LengthBytes(int32_t n) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((static_cast<uint32_t>(n) >> shift) & 0xFF);
  return out;
}
} // namespace

// Every damaged pack fails with a message that names the file; none reads past its data.
TEST(Pack, DamagedPacksFailNamingTheFile) {
  const std::string index = R"({"resources":[]})";
  const std::string good = Content::PackBytes(index, "{}", "PNG");
  const std::string gzip = Content::Compress(good, Compression::Gzip);
  const std::string zlib = Content::Compress(good, Compression::Zlib);
  std::string flipped = gzip;
  // XOR with a nonzero value is certain to change the byte, whatever it was.
  flipped[gzip.size() / 2] = static_cast<char>(flipped[gzip.size() / 2] ^ 0x55);
  std::string badChecksum = zlib;
  // A zlib stream ends with its checksum, so here the data inflate whole and only the final
  // comparison can fail.
  badChecksum.back() = static_cast<char>(badChecksum.back() ^ 0x01);
  // The index is 16 bytes long, so the cut in the mappings keeps 4 + 16 + 4 + 1 = 25 bytes and
  // drops the second of the two mapping bytes. A gzip trailer takes 8 bytes, so removing 9 also
  // cuts one byte of compressed data.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"cut inside the index length", std::string("\x10\x00", 2)},
      {"negative index length", LengthBytes(-1) + index},
      {"index length beyond the file", LengthBytes(1000) + index},
      {"largest length beyond the file", LengthBytes(2147483647) + index},
      {"mapping length missing", LengthBytes(static_cast<int32_t>(index.size())) + index},
      {"cut inside the mappings", good.substr(0, 4 + index.size() + 4 + 1)},
      {"index is not JSON", Content::PackBytes("{\"resources\":", "{}", "")},
      {"index without resources", Content::PackBytes("{}", "{}", "")},
      {"mapping without height", Content::PackBytes(index, R"({"a":{"x":1}})", "")},
      {"index nested too deep", Content::PackBytes(std::string(200000, '['), "{}", "")},
      {"gzip cut short", gzip.substr(0, gzip.size() - 9)},
      {"zlib cut short", zlib.substr(0, zlib.size() / 2)},
      {"gzip damaged", flipped},
      {"zlib checksum wrong", badChecksum},
  };
  Tests::TempDir dir;
  const std::string path = dir.file("broken.pak");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("broken.pak", c.bytes);
    try {
      Pak::Atlas::Parse(path);
      // Does not stop the test, so the remaining cases still run, and SCOPED_TRACE tells which one
      // was accepted.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  try {
    Pak::Atlas::Parse(dir.file("missing.pak"));
    // The missing file is held to a narrower type than the cases above: anything not derived from
    // std::runtime_error escapes and fails the test.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.pak"), std::string::npos) << e.what();
  }
}

TEST(Pack, APipeADeviceOrAnOversizedFileIsRefusedNamingTheFile) {
  for (const auto kind : {Tests::StandIn::Pipe, Tests::StandIn::Device, Tests::StandIn::Oversized}) {
    Tests::TempDir dir;
    const Tests::StandIn standIn(kind, dir.file("resources.pak"), Pak::MAX_PACK_BYTES);
    SCOPED_TRACE(standIn.what());
    try {
      Pak::Atlas::Parse(dir.file("resources.pak"));
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(dir.file("resources.pak")), std::string::npos) << message;
      // The path alone could come from any failure; the reason shows that the pack was refused for
      // what this kind of file is.
      EXPECT_NE(message.find(standIn.reason()), std::string::npos) << message;
    }
  }
}

// Small buffers make every read cross buffer boundaries.
TEST(InflateStream, DetectsTheFormatAndCrossesBufferBoundaries) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\n";
  // Begins with a zlib-like 0x78, but a zlib header read as a 16-bit number must be a multiple of
  // 31. 0x7800 is 30720 and leaves 30, so these bytes must come through unchanged.
  const std::string rawStartingLikeZlib = std::string("\x78\x00", 2) + text;
  // Two gzip members in a row must read as one text, and a single byte is too short for either
  // signature and so counts as raw.
  const struct {
    std::string stored;
    std::string expected;
    bool compressed;
  } cases[] = {
      {text, text, false},
      {Content::Compress(text, Compression::Gzip), text, true},
      {Content::Compress(text, Compression::Zlib), text, true},
      {Content::Compress(text, Compression::Gzip) + Content::Compress("tail", Compression::Gzip), text + "tail", true},
      {rawStartingLikeZlib, rawStartingLikeZlib, false},
      {"x", "x", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    std::istringstream source(c.stored);
    IO::InflateStreamBuffer buffer(source, "test", 7);
    std::ostringstream out;
    // Streaming a buffer that yields nothing sets the fail bit on out, so the empty case is not
    // streamed. compressed() must then answer without an earlier read.
    if (!c.expected.empty()) out << &buffer;
    EXPECT_EQ(out.str(), c.expected);
    EXPECT_EQ(buffer.compressed(), c.compressed);
  }
}

namespace {
// Expects width * height * channels bytes with no padding between rows. The writer hands its
// output to a callback, which appends it to the string passed as context.
std::string PngOf(int channels, const std::vector<unsigned char>& pixels, int width, int height) {
  std::string png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
      &png, width, height, channels, pixels.data(), width * channels);
  return png;
}
} // namespace

// Whatever channels the PNG stores, the atlas decodes to RGBA.
TEST(Pack, AtlasImageDecodesAsRgba) {
  Tests::TempDir dir;
  const std::string index = R"({"resources":[]})";
  // Grey is copied to the three colours, so 7 becomes 7, 7, 7, and images without alpha get 255.
  // RGBA comes through as stored.
  const struct {
    const char* name;
    std::string png;
    std::vector<unsigned char> rgba;
  } cases[] = {
      {"grey", PngOf(1, {7, 9}, 2, 1), {7, 7, 7, 255, 9, 9, 9, 255}},
      {"rgb", PngOf(3, {1, 2, 3, 4, 5, 6}, 2, 1), {1, 2, 3, 255, 4, 5, 6, 255}},
      {"rgba", PngOf(4, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 1), {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("resources.pak", Content::PackBytes(index, "{}", c.png));
    const Pak::AtlasPixels pixels = Pak::DecodeImage(*Pak::Atlas::Parse(dir.file("resources.pak")), "resources.pak");
    EXPECT_EQ(pixels.width, 2);
    EXPECT_EQ(pixels.height, 1);
    EXPECT_EQ(pixels.rgba, c.rgba);
  }

  dir.write("resources.pak", Content::PackBytes(index, "{}", "not an image"));
  auto atlas = Pak::Atlas::Parse(dir.file("resources.pak"));
  // The inner handler checks the message and then rethrows, because EXPECT_THROW has to see the
  // exception itself to check its type.
  EXPECT_THROW(
      try { Pak::DecodeImage(*atlas, "resources.pak"); } catch (const EngineException& e) {
        EXPECT_NE(std::string(e.what()).find("resources.pak"), std::string::npos);
        throw;
      },
      EngineException);
  // With the image gone, decoding must raise the same exception type instead of reading a null
  // buffer.
  atlas->release();
  EXPECT_THROW(Pak::DecodeImage(*atlas, "resources.pak"), EngineException);
}
