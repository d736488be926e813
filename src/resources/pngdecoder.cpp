#include "resources/pngdecoder.h"

#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <vector>

namespace Velkor::Pak {

namespace {

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The general decoder's own limit on a side.
constexpr uint32_t MAX_SIDE = 1u << 24;

uint32_t Big32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool ChunkIs(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct Span {
  const unsigned char* data;
  uint32_t length;
};

// Inflates the concatenated image data a row at a time.
class RowInflater {
public:
  explicit RowInflater(const std::vector<Span>& parts) : parts_(parts) {}
  ~RowInflater() {
    if (started_) inflateEnd(&zlib_);
  }
  RowInflater(const RowInflater&) = delete;
  RowInflater& operator=(const RowInflater&) = delete;

  bool start() {
    std::memset(&zlib_, 0, sizeof zlib_);
    started_ = inflateInit(&zlib_) == Z_OK;
    return started_;
  }

  // Fills target completely; false when the data ends first or is damaged.
  bool read(unsigned char* target, size_t count) {
    zlib_.next_out = target;
    zlib_.avail_out = static_cast<uInt>(count);
    while (zlib_.avail_out > 0) {
      if (zlib_.avail_in == 0 && !nextPart()) return false;
      const int status = inflate(&zlib_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        finished_ = true;
        return zlib_.avail_out == 0;
      }
      if (status != Z_OK) return false;
    }
    return true;
  }

  // True when the stream ends here: more image data than the rows hold is a damaged file.
  bool atEnd() {
    if (finished_) return true;
    unsigned char extra = 0;
    for (;;) {
      zlib_.next_out = &extra;
      zlib_.avail_out = 1;
      if (zlib_.avail_in == 0 && !nextPart()) return false;
      const int status = inflate(&zlib_, Z_NO_FLUSH);
      if (zlib_.avail_out == 0) return false;
      if (status == Z_STREAM_END) return true;
      if (status != Z_OK) return false;
    }
  }

private:
  bool nextPart() {
    while (next_ < parts_.size()) {
      const Span& part = parts_[next_++];
      if (part.length == 0) continue;
      zlib_.next_in = const_cast<Bytef*>(part.data);
      zlib_.avail_in = part.length;
      return true;
    }
    return false;
  }

  const std::vector<Span>& parts_;
  size_t next_ = 0;
  z_stream zlib_;
  bool started_ = false;
  bool finished_ = false;
};

unsigned char Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
  return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Reverses one row's filter in place: raw holds the filtered bytes, prior the row above
// (zeros above the first), bpp the bytes of a pixel. False for an unknown filter.
bool Unfilter(unsigned filter, unsigned char* raw, const unsigned char* prior, size_t length, size_t bpp) {
  switch (filter) {
  case 0: return true;
  case 1:
    for (size_t i = bpp; i < length; ++i) raw[i] = static_cast<unsigned char>(raw[i] + raw[i - bpp]);
    return true;
  case 2:
    for (size_t i = 0; i < length; ++i) raw[i] = static_cast<unsigned char>(raw[i] + prior[i]);
    return true;
  case 3:
    for (size_t i = 0; i < bpp; ++i) raw[i] = static_cast<unsigned char>(raw[i] + (prior[i] >> 1));
    for (size_t i = bpp; i < length; ++i)
      raw[i] = static_cast<unsigned char>(raw[i] + ((raw[i - bpp] + prior[i]) >> 1));
    return true;
  case 4:
    for (size_t i = 0; i < bpp; ++i) raw[i] = static_cast<unsigned char>(raw[i] + prior[i]);
    for (size_t i = bpp; i < length; ++i)
      raw[i] = static_cast<unsigned char>(raw[i] + Paeth(raw[i - bpp], prior[i], prior[i - bpp]));
    return true;
  default: return false;
  }
}

// The pixels' memory is made resident in one go: taken page by page, each first write
// would fault on its own, and faults are dear on a virtual machine. The mapping's length
// sits in a page of its own in front of the pixels.
constexpr size_t HEADER = 4096;

unsigned char* AllocatePixels(size_t bytes) {
  const size_t length = HEADER + bytes;
  void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  std::memcpy(mapping, &length, sizeof length);
  return static_cast<unsigned char*>(mapping) + HEADER;
}

} // namespace

void FreePlainPng(void* pixels) {
  if (pixels == nullptr) return;
  unsigned char* mapping = static_cast<unsigned char*>(pixels) - HEADER;
  size_t length = 0;
  std::memcpy(&length, mapping, sizeof length);
  munmap(mapping, length);
}

unsigned char* DecodePlainPng(const unsigned char* bytes, size_t size, int* width, int* height) {
  if (bytes == nullptr || size < 8 + 25 || std::memcmp(bytes, SIGNATURE, 8) != 0) return nullptr;
  size_t at = 8;
  uint32_t w = 0, h = 0;
  unsigned channels = 0;
  std::vector<Span> data;
  bool ended = false;
  for (bool first = true; !ended; first = false) {
    if (size - at < 12) return nullptr;
    const uint32_t length = Big32(bytes + at);
    const unsigned char* type = bytes + at + 4;
    const unsigned char* body = bytes + at + 8;
    if (length > size - at - 12) return nullptr;
    if (first != ChunkIs(type, "IHDR")) return nullptr;
    if (first) {
      if (length != 13) return nullptr;
      w = Big32(body);
      h = Big32(body + 4);
      const unsigned depth = body[8], colour = body[9];
      if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0) return nullptr;
      channels = colour == 6 ? 4 : 3;
    } else if (ChunkIs(type, "IDAT")) {
      data.push_back({body, length});
    } else if (ChunkIs(type, "IEND")) {
      ended = true;
    } else if ((type[0] & 0x20) == 0 || ChunkIs(type, "tRNS")) {
      // A palette, a transparency key or a chunk of unknown meaning: the general decoder's.
      return nullptr;
    }
    at += 12 + static_cast<size_t>(length);
  }
  if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE || data.empty()) return nullptr;
  const uint64_t total = static_cast<uint64_t>(w) * h * 4;
  if (total > static_cast<uint64_t>(INT_MAX)) return nullptr;

  RowInflater rows(data);
  if (!rows.start()) return nullptr;
  const size_t stride = static_cast<size_t>(w) * channels;
  const size_t outStride = static_cast<size_t>(w) * 4;
  std::unique_ptr<unsigned char, void (*)(void*)> out(AllocatePixels(total), FreePlainPng);
  if (!out) return nullptr;
  // RGB rows are read with their filter byte and widened; the unfiltered row above is kept.
  std::vector<unsigned char> row(channels == 3 ? stride + 1 : 0);
  std::vector<unsigned char> above(stride, 0);
  for (uint32_t y = 0; y < h; ++y) {
    unsigned char* target = out.get() + y * outStride;
    if (channels == 4) {
      // Inflated and unfiltered in place in the result.
      unsigned char filter = 0;
      if (!rows.read(&filter, 1) || !rows.read(target, stride)) return nullptr;
      if (!Unfilter(filter, target, y == 0 ? above.data() : target - outStride, stride, 4)) return nullptr;
    } else {
      if (!rows.read(row.data(), stride + 1)) return nullptr;
      unsigned char* raw = row.data() + 1;
      if (!Unfilter(row[0], raw, above.data(), stride, 3)) return nullptr;
      for (uint32_t x = 0; x < w; ++x) {
        target[x * 4] = raw[x * 3];
        target[x * 4 + 1] = raw[x * 3 + 1];
        target[x * 4 + 2] = raw[x * 3 + 2];
        target[x * 4 + 3] = 255;
      }
      std::memcpy(above.data(), raw, stride);
    }
  }
  if (!rows.atEnd()) return nullptr;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return out.release();
}

} // namespace Velkor::Pak
