#pragma once

#include "resources/atlas.h"
#include "core/resource.h"

#include <string>
#include <vector>

namespace Velkor::Content {

enum class Compression { Raw, Gzip, Zlib };

// The bytes compressed as a whole (zlib's default level, so the header is 78 9C).
std::string Compress(const std::string& bytes, Compression compression);

// Pixels in rows from the top, four bytes (R, G, B, A) each.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  // A width x height image of one colour.
  static Image Filled(int width, int height, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
};

std::string EncodePng(const Image& image);

// The uncompressed pack: little-endian i32 length + index JSON, i32 length +
// mapping JSON, then the image file bytes to the end.
std::string PackBytes(const std::string& indexJson, const std::string& mappingJson, const std::string& imageFile);

// Builds a resource pack ("resources.pak") from the same records the engine reads.
class ResourcePack {
public:
  // Written whole: its key and atlas key, every property, and its animation tracks when animated.
  void add(const Resource& resource);
  void map(const std::string& atlasEntry, const Pak::AtlasTexel& rectangle);
  void image(const Image& image);

  std::string indexJson() const;
  std::string mappingJson() const;
  std::string bytes(Compression compression) const;
  // Replaces path atomically.
  void write(const std::string& path, Compression compression) const;

private:
  std::vector<Resource> resources_;
  std::vector<std::pair<std::string, Pak::AtlasTexel>> mappings_;
  std::string imageFile_;
};

} // namespace Velkor::Content
