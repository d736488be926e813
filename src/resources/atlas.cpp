/*
 * Reads a resource pack in one forward pass, keeps its index, mappings and encoded image together,
 * and turns the image into RGBA pixels. Atlas::Parse and AtlasLoader both go through ReadPack; the
 * loader also decodes before its result is taken. Decoded pixels wait inside the atlas until
 * takeDecodedImage hands them over, and without them the image is decoded on demand. Image buffers
 * carry their own deleter, because they come from new[], realloc or a decoder. After release
 * nothing is left to decode, so pixels must be taken first.
 */
#include "resources/atlas.h"

#include "core/exceptions.h"
#include "core/jsonio.h"
#include "core/logger.h"
#include "resources/inflatestream.h"
#include "resources/pngdecoder.h"
#include "resources/resourcemap.h"

#include <boost/property_tree/ptree.hpp>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace Velkor::Pak {

namespace {

constexpr int64_t MAX_SECTION_LENGTH = 2147483646;
// Sections grow chunk by chunk, so a huge declared length in a short file costs
// no more memory than the file really holds. Chunks start small and double, so a short
// file is not met with a megabyte of zeroes either.
constexpr size_t FIRST_READ_CHUNK = 1 << 12;
constexpr size_t READ_CHUNK = 1 << 20;
using ImageBytes = std::unique_ptr<unsigned char, void (*)(void*)>;

void DeleteArray(void* bytes) { delete[] static_cast<unsigned char*>(bytes); }

// bytes must be empty or come from the malloc family. When realloc fails, bytes still owns the old
// block and frees it as the exception leaves; ownership is given up only after success, when
// realloc has already disposed of that block.
ImageBytes Resized(ImageBytes bytes, size_t size) {
  void* resized = std::realloc(bytes.get(), size);
  if (resized == nullptr) throw std::bad_alloc();
  (void)bytes.release();
  return {static_cast<unsigned char*>(resized), std::free};
}

class PackReader {
public:
  explicit PackReader(const std::string& path) : path_(path), in_(path, MAX_PACK_BYTES) {}

  // A length-prefixed JSON text, cut at its first NUL.
  std::string section(const char* what) {
    unsigned char bytes[4];
    if (read(bytes, 4) != 4) fail(std::string("the file ends inside the length of the ") + what);
    // Little-endian: bytes 2C 01 00 00 give 300. A set top bit makes the length negative, which
    // the next check rejects.
    const int32_t length = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                                static_cast<uint32_t>(bytes[2]) << 16 |
                                                static_cast<uint32_t>(bytes[3]) << 24);
    if (length < 0 || length > MAX_SECTION_LENGTH)
      fail(std::string("invalid length ") + std::to_string(length) + " of the " + what);
    std::string text;
    size_t step = FIRST_READ_CHUNK;
    while (text.size() < static_cast<size_t>(length)) {
      // A length of 10000 is read as 4096 and then 5904 bytes, as the remainder caps the doubled
      // step.
      const size_t chunk = std::min(step, static_cast<size_t>(length) - text.size());
      step = std::min(step * 2, READ_CHUNK);
      const size_t before = text.size();
      text.resize(before + chunk);
      if (read(text.data() + before, chunk) != chunk)
        fail(std::string("the file ends inside the ") + what + " (" + std::to_string(length) + " bytes declared)");
    }
    // The bytes after the first NUL are dropped here but were already read, so the next section
    // still starts at its own length.
    text.resize(std::strlen(text.c_str()));
    // The JSON reader recurses per level; a damaged section must not exhaust the stack.
    if (Json::NestingDepth(text) > Json::MAX_DEPTH)
      fail(std::string("the ") + what + " nests deeper than " + std::to_string(Json::MAX_DEPTH) + " levels");
    return text;
  }

  // The image is read straight into the buffer the atlas keeps, so it is held once: the
  // buffer doubles with realloc, which moves a large one by remapping its pages instead
  // of copying them, and is cut to the bytes read at the end.
  ImageBytes rest(size_t* size) {
    ImageBytes bytes{nullptr, std::free};
    size_t capacity = 0;
    size_t used = 0;
    for (size_t step = FIRST_READ_CHUNK;; step = std::min(step * 2, READ_CHUNK)) {
      if (capacity - used < step) {
        // Makes room for a whole step: the first rounds give 4096, 12288 and 28672 bytes, and once
        // the step stops growing the capacity doubles. used is at most MAX_PACK_BYTES here, so the
        // cap on doubling never takes away needed room.
        capacity = std::max(used + step, std::min(capacity * 2, MAX_PACK_BYTES + READ_CHUNK));
        bytes = Resized(std::move(bytes), capacity);
      }
      const size_t got = read(bytes.get() + used, step);
      used += got;
      if (got < step) break;
      if (used > MAX_PACK_BYTES)
        fail("the atlas image inflates to more than " + std::to_string(MAX_PACK_BYTES) + " bytes");
    }
    *size = used;
    // Size 0 could make realloc return null, which Resized takes for lack of memory, so an empty
    // image keeps one byte.
    return used < capacity ? Resized(std::move(bytes), std::max<size_t>(used, 1)) : std::move(bytes);
  }

  [[noreturn]] void fail(const std::string& what) const { throw EngineException(path_ + ": " + what); }

private:
  // A short count is left to the caller: section reports it as an error, rest takes it as the end
  // of the image.
  size_t read(void* target, size_t count) {
    in_.read(static_cast<char*>(target), static_cast<std::streamsize>(count));
    return static_cast<size_t>(in_.gcount());
  }

  std::string path_;
  IO::InflateFileStream in_;
};

// Errors of the JSON structure (a missing or unconvertible key) do not carry the
// file name by themselves.
template <typename F>
auto NamingFile(const std::string& label, F&& parse) {
  try {
    return parse();
  } catch (const boost::property_tree::ptree_bad_path& e) {
    throw EngineException(label + ": " + e.what());
  } catch (const boost::property_tree::ptree_bad_data& e) {
    throw EngineException(label + ": " + e.what());
  }
}

} // namespace

struct Atlas::Data {
  ResourceIndex resourceIndex;
  AtlasMap atlasMap;
  ImageBytes imageByteArray{nullptr, std::free};
  int64_t imageByteArraySize = 0;
  int32_t state = 0;
  DecodedImage decoded;
};

namespace {

// The reads follow the order of the file, and the index is parsed before the mappings are read, so
// an error in the index is reported first. The image has no length of its own and must come last.
std::unique_ptr<Atlas> ReadPack(const std::string& path) {
  PackReader reader(path);
  const std::string indexLabel = path + " (resource index)";
  const std::string indexText = reader.section("resource index");
  auto index = NamingFile(indexLabel, [&] { return Resources::FromString(indexText, indexLabel); });
  const std::string mappingLabel = path + " (atlas mappings)";
  const std::string mappingText = reader.section("atlas mappings");
  auto mappings = NamingFile(mappingLabel, [&] { return DeserializeMappings(mappingText, mappingLabel); });
  size_t size = 0;
  ImageBytes image = reader.rest(&size);
  return std::make_unique<Atlas>(std::move(index), std::move(mappings), std::move(image), static_cast<long>(size));
}

long long MillisecondsSince(std::chrono::steady_clock::time_point started) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
}

void LogParsing(const std::string& path) { Log::Write(Log::trace, "Parsing texture atlas (" + path + ")"); }

void LogParsed(const std::string& path, long long milliseconds) {
  Log::Write(Log::trace, "Parsed " + path + " in " + std::to_string(milliseconds) + " ms");
}

} // namespace

std::unique_ptr<Atlas> Atlas::Parse(const std::string& path) {
  LogParsing(path);
  const auto started = std::chrono::steady_clock::now();
  auto atlas = ReadPack(path);
  LogParsed(path, MillisecondsSince(started));
  return atlas;
}

Atlas::Atlas(ResourceIndex resourceIndex, AtlasMap atlasMap, unsigned char* image, long size)
    : Atlas(std::move(resourceIndex), std::move(atlasMap), ImageBytes(image, DeleteArray), size) {}

Atlas::Atlas(ResourceIndex resourceIndex, AtlasMap atlasMap, ImageBytes image, long size)
    : data_(std::make_unique<Data>()) {
  data_->resourceIndex = std::move(resourceIndex);
  data_->atlasMap = std::move(atlasMap);
  data_->imageByteArray = std::move(image);
  data_->imageByteArraySize = size;
}

Atlas::~Atlas() = default;

const ResourceIndex& Atlas::resourceIndex() const { return data_->resourceIndex; }
AtlasMap& Atlas::atlasMap() const { return data_->atlasMap; }
const unsigned char* Atlas::imageByteArray() const { return data_->imageByteArray.get(); }
int64_t Atlas::imageByteArraySize() const { return data_->imageByteArraySize; }
int32_t Atlas::state() const { return data_->state; }

void Atlas::release() {
  data_->state = 1;
  data_->imageByteArray.reset();
  data_->imageByteArraySize = 0;
  // Moving in an empty value frees the kept pixels with their old deleter first; the null deleter
  // that replaces it is not called for a null pointer.
  data_->decoded = DecodedImage{};
}

void Atlas::decodeAhead() {
  try {
    // The name passed here can only reach a message that the handler drops; takeDecodedImage tries
    // again and throws with its own packName.
    data_->decoded = DecodeImageInPlace(*this, "");
  } catch (const EngineException&) {
    data_->decoded = DecodedImage{};
  }
}

DecodedImage Atlas::takeDecodedImage(const std::string& packName) {
  if (data_->decoded.rgba) return std::exchange(data_->decoded, DecodedImage{});
  return DecodeImageInPlace(*this, packName);
}

AtlasLoader::AtlasLoader(const std::string& path) : path_(path) {
  // path is captured by value, so the work does not touch the loader. The library may defer the
  // work, and then it runs inside the first get or wait.
  loaded_ = std::async(std::launch::async | std::launch::deferred, [path] {
    const auto started = std::chrono::steady_clock::now();
    Loaded loaded;
    loaded.atlas = ReadPack(path);
    loaded.milliseconds = MillisecondsSince(started);
    // Decoding comes after the clock is read, so the logged time covers the same work as in Parse.
    loaded.atlas->decodeAhead();
    return loaded;
  });
}

AtlasLoader::~AtlasLoader() {
  // take leaves the future without a state, and waiting on it then is undefined.
  if (loaded_.valid()) loaded_.wait();
}

std::unique_ptr<Atlas> AtlasLoader::take() {
  LogParsing(path_);
  // Rethrows what the worker threw, in which case the second log line is not written, as in Parse.
  Loaded loaded = loaded_.get();
  LogParsed(path_, loaded.milliseconds);
  return std::move(loaded.atlas);
}

DecodedImage DecodeImageInPlace(const Atlas& atlas, const std::string& packName) {
  // release leaves a null pointer, and stb_image takes the length as an int.
  if (atlas.imageByteArray() == nullptr || atlas.imageByteArraySize() > std::numeric_limits<int>::max())
    throw EngineException(packName + ": no atlas image to decode");
  DecodedImage result;
  unsigned char* plain = DecodePlainPng(atlas.imageByteArray(), static_cast<size_t>(atlas.imageByteArraySize()),
                                        &result.width, &result.height);
  if (plain != nullptr) {
    result.rgba = {plain, FreePlainPng};
    return result;
  }
  int stored = 0;
  // Tried when DecodePlainPng returns null. STBI_rgb_alpha forces four channels, so stored, the
  // file's own count, is not needed.
  result.rgba = {stbi_load_from_memory(atlas.imageByteArray(), static_cast<int>(atlas.imageByteArraySize()),
                                       &result.width, &result.height, &stored, STBI_rgb_alpha),
                 stbi_image_free};
  if (!result.rgba)
    throw EngineException(packName + ": the atlas image cannot be decoded (" + stbi_failure_reason() + ")");
  return result;
}

AtlasPixels DecodeImage(const Atlas& atlas, const std::string& packName) {
  const DecodedImage decoded = DecodeImageInPlace(atlas, packName);
  const unsigned char* pixels = decoded.rgba.get();
  // Copies the pixels; the decoder's buffer is freed on return. Widening the width first keeps the
  // product out of int, which 32768 x 16384 x 4 would overflow.
  return {decoded.width, decoded.height,
          std::vector<unsigned char>(pixels, pixels + static_cast<size_t>(decoded.width) * decoded.height * 4)};
}

AtlasMap DeserializeMappings(const std::string& text, const std::string& name) {
  AtlasMap result(10);
  for (const auto& [entry, node] : Json::ReadString(text, name)) {
    // Read in this order so that the first missing key reported is "height".
    const int32_t height = node.get<int32_t>("height");
    const int32_t width = node.get<int32_t>("width");
    const int32_t y = node.get<int32_t>("y");
    const int32_t x = node.get<int32_t>("x");
    // An entry that repeats a name is ignored, since emplace keeps the first.
    result.emplace(entry, AtlasTexel{x, y, width, height});
  }
  return result;
}

} // namespace Velkor::Pak
