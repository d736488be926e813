#pragma once

#include "core/exitstop.h"
#include "core/resource.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor::Pak {

// The pixel rectangle of one atlas entry.
struct AtlasTexel {
  int32_t x = 0;
  int32_t y = 0; // rows counted from the image's first stored row
  int32_t width = 0;
  int32_t height = 0;
};

using AtlasMap = std::unordered_map<std::string, AtlasTexel>;

// The same pixels left in the decoder's own buffer: uploading them needs no second copy
// of the whole image, which would add its size to the peak memory of start-up.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, nullptr};
};

// The loaded resource pack: resource index, atlas mappings and the encoded atlas
// image, which the texture cache drops with release() once it is uploaded.
// The atlas is one texture, and no driver takes one past 16384 pixels square (1 GiB of
// RGBA even stored raw): a pack file, or an image it inflates to, larger than twice that
// is none of ours.
constexpr std::size_t MAX_PACK_BYTES = std::size_t{2} << 30;

class Atlas {
public:
  // Reads a pack: i32 index length, index JSON, i32 mapping length, mapping JSON,
  // then the image file to the end; the whole may be gzip- or zlib-compressed.
  // Every error (unreadable, not a regular file, larger than MAX_PACK_BYTES, cut short,
  // damaged, bad JSON) names the file.
  static std::unique_ptr<Atlas> Parse(const std::string& path);

  // Takes ownership of image (allocated with new[]).
  Atlas(ResourceIndex resourceIndex, AtlasMap atlasMap, unsigned char* image, long size);
  // The same for an image that frees itself its own way (the pack reader's grows with realloc).
  Atlas(ResourceIndex resourceIndex, AtlasMap atlasMap, std::unique_ptr<unsigned char, void (*)(void*)> image,
        long size);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  const ResourceIndex& resourceIndex() const;
  // Not read-only: the texture cache looks entries up in it.
  AtlasMap& atlasMap() const;
  const unsigned char* imageByteArray() const;
  int64_t imageByteArraySize() const;
  // 0 while the image bytes are held, 1 after release().
  int32_t state() const;
  void release();

  // Decodes the held image now and keeps the pixels for takeDecodedImage; a failure is
  // not reported here but by takeDecodedImage, where it always was.
  void decodeAhead();
  // The pixels decodeAhead kept, or DecodeImageInPlace's result when there are none.
  DecodedImage takeDecodedImage(const std::string& packName);

private:
  struct Data;
  std::unique_ptr<Data> data_;
};

// The atlas image as pixels: rows from the first stored row, four bytes (RGBA) each.
struct AtlasPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// Decodes the held image bytes as RGBA whatever channels the file stores; an image
// that cannot be decoded (or was released) raises EngineException naming packName.
AtlasPixels DecodeImage(const Atlas& atlas, const std::string& packName);

DecodedImage DecodeImageInPlace(const Atlas& atlas, const std::string& packName);

// Reads a pack and decodes its image on a worker thread, so that both overlap what start-up
// does meanwhile (opening the window loads the graphics driver).
class AtlasLoader {
public:
  explicit AtlasLoader(const std::string& path);
  // Waits for the worker.
  ~AtlasLoader();
  AtlasLoader(const AtlasLoader&) = delete;
  AtlasLoader& operator=(const AtlasLoader&) = delete;

  // Waits for the worker: what Atlas::Parse returns (with its log lines) or throws, the image
  // already decoded when that worked. Only once.
  std::unique_ptr<Atlas> take();

private:
  struct Loaded {
    std::unique_ptr<Atlas> atlas;
    long long milliseconds = 0;
  };
  std::string path_;
  std::future<Loaded> loaded_;
  // exit() during start-up (no language packs) waits for the worker too.
  ExitStop::Registration stopAtExit_{[this] {
    if (loaded_.valid()) loaded_.wait();
  }};
};

// Parses the atlas mapping JSON; name only labels parse errors.
AtlasMap DeserializeMappings(const std::string& text, const std::string& name = "<atlas mappings>");

} // namespace Velkor::Pak
