/*
 * Builds resource packs: a JSON index, a JSON map of atlas rectangles and one PNG image, joined
 * into a byte string and optionally compressed. ResourcePack collects resources, rectangles and
 * the image in add, map and image; both JSON texts are made afresh each time bytes() is called.
 * The file is written only after all of that has succeeded.
 */
#include "content/packwriter.h"

#include "core/atomicfile.h"
#include "core/jsonio.h"

#include <boost/property_tree/ptree.hpp>
#include <stb_image_write.h>
#include <stdexcept>
#include <zlib.h>

namespace Velkor::Content {

using boost::property_tree::ptree;

namespace {
constexpr int WINDOW_BITS = 15;
// Added to the window bits, this makes zlib write a gzip header and trailer in place of its own.
constexpr int GZIP_HEADER = 16;

// Writes four bytes, lowest first, whatever the host's byte order: 300 becomes 2C 01 00 00. A
// longer section than the limit throws before anything is appended.
void AppendLength(std::string& out, size_t length) {
  if (length > 2147483646u) throw std::length_error("pack section too long");
  const auto value = static_cast<uint32_t>(length);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

ptree PropertiesTree(const SurfaceProperty& p) {
  ptree node;
  node.put("physics", p.physics);
  node.put("signal", p.signal);
  node.put("type", p.type);
  node.put("behaviour", p.behaviour);
  node.put("baseDamage", p.baseDamage);
  node.put("activated", p.activated);
  node.put("resolve", p.resolve);
  node.put("gravity", p.gravity);
  node.put("visible", p.visible);
  node.put("script", p.script);
  node.put("treatAsCollider", p.treatAsCollider);
  node.put("smoothed", p.smoothed);
  return node;
}

ptree AnimationTree(const TrackCollection& collection) {
  ptree node;
  node.put("frameWidth", collection.frameWidth);
  node.put("frameHeight", collection.frameHeight);
  ptree tracks;
  for (const Track& track : collection.tracks) {
    ptree entry;
    entry.put("start", track.start);
    entry.put("end", track.end);
    entry.put("fps", track.fps);
    // push_back, not put: track names may hold dots.
    tracks.push_back({track.name, entry});
  }
  node.add_child("tracks", tracks);
  return node;
}
} // namespace

// Compresses in a single call. Gzip passes 31 as window bits and the remaining packed kind 15,
// while Raw returns the input unchanged.
std::string Compress(const std::string& bytes, Compression compression) {
  if (compression == Compression::Raw) return bytes;
  z_stream zlib{};
  const int bits = compression == Compression::Gzip ? WINDOW_BITS + GZIP_HEADER : WINDOW_BITS;
  if (deflateInit2(&zlib, Z_DEFAULT_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start compression");
  // deflateBound gives the worst-case size for this stream, so one deflate call with Z_FINISH has
  // room to complete. It needs the initialized stream, so it must follow deflateInit2.
  std::string out(deflateBound(&zlib, bytes.size()), '\0');
  // zlib declares its input pointer without const but does not write through it.
  zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zlib.avail_in = static_cast<uInt>(bytes.size());
  zlib.next_out = reinterpret_cast<Bytef*>(out.data());
  zlib.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&zlib, Z_FINISH);
  // Cuts the buffer from the worst case to the bytes really produced.
  out.resize(zlib.total_out);
  deflateEnd(&zlib);
  // Checked after deflateEnd, so the zlib state is released on failure as well.
  if (result != Z_STREAM_END) throw std::runtime_error("compression failed");
  return out;
}

// Appends four bytes per pixel; a 2 x 1 image gets 8, which is the size EncodePng checks for.
Image Image::Filled(int width, int height, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

std::string EncodePng(const Image& image) {
  // The encoder reads height rows of width * 4 bytes without knowing the vector's size, so a
  // shorter one would be read past its end.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    throw std::invalid_argument("image size does not match its pixels");
  std::string png;
  // A lambda without captures converts to the C callback type; the target string travels through
  // the context pointer.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
    throw std::runtime_error("PNG encoding failed");
  return png;
}

// Both JSON sections are preceded by their length, but the image is not: it runs to the end of the
// data and so must stay last. Two sections of 2 bytes each put the image at offset 4 + 2 + 4 + 2 =
// 12.
std::string PackBytes(const std::string& indexJson, const std::string& mappingJson, const std::string& imageFile) {
  std::string out;
  AppendLength(out, indexJson.size());
  out += indexJson;
  AppendLength(out, mappingJson.size());
  out += mappingJson;
  out += imageFile;
  return out;
}

void ResourcePack::add(const Resource& resource) { resources_.push_back(resource); }

void ResourcePack::map(const std::string& atlasEntry, const Pak::AtlasTexel& rectangle) {
  mappings_.emplace_back(atlasEntry, rectangle);
}

// Encodes at once, so an image of the wrong size throws here and not when the pack is written. A
// second call replaces the first image.
void ResourcePack::image(const Image& image) { imageFile_ = EncodePng(image); }

std::string ResourcePack::indexJson() const {
  ptree entries;
  ptree properties;
  ptree animations;
  for (const Resource& resource : resources_) {
    ptree entry;
    entry.put("key", resource.name);
    entry.put("value", resource.atlasKey);
    // Children with an empty key form a JSON array in a property tree.
    entries.push_back({"", entry});
    // Appended with push_back because put would split a resource name at its dots into nested
    // nodes.
    properties.push_back({resource.name, PropertiesTree(resource.property)});
    // Resources that are not animated get no entry here, though they still have one in the other
    // two sections.
    if (resource.animated) animations.push_back({resource.name, AnimationTree(resource.trackCollection)});
  }
  ptree root;
  root.add_child("resources", entries);
  root.add_child("properties", properties);
  root.add_child("animations", animations);
  return Json::WriteString(root);
}

std::string ResourcePack::mappingJson() const {
  ptree root;
  // Entries keep the order of the map calls, and a name mapped twice appears twice.
  for (const auto& [name, rect] : mappings_) {
    ptree entry;
    entry.put("x", rect.x);
    entry.put("y", rect.y);
    entry.put("width", rect.width);
    entry.put("height", rect.height);
    root.push_back({name, entry});
  }
  return Json::WriteString(root);
}

std::string ResourcePack::bytes(Compression compression) const {
  // Compression covers the joined pack as a whole, so the stored section lengths count
  // uncompressed bytes.
  return Compress(PackBytes(indexJson(), mappingJson(), imageFile_), compression);
}

void ResourcePack::write(const std::string& path, Compression compression) const {
  IO::WriteFileAtomically(path, bytes(compression));
}

} // namespace Velkor::Content
