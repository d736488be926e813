/*
 * Computes a SHA-1 digest as 40 lowercase hex digits. Input collects in a 64-byte buffer, and each
 * full buffer is mixed into the five-word state and emptied. Between calls the buffer therefore
 * holds at most 63 bytes, which leaves final room for the padding byte. Finishing also resets the
 * object, so it can take a new message.
 */
#include "resources/sha1.h"

#include "core/atomicfile.h"

#include <cstdio>
#include <sstream>

namespace {

constexpr size_t BLOCK_BYTES = 64;
constexpr size_t BLOCK_WORDS = 16;

// bits must be from 1 to 31: with 0 the right shift would be by 32, which is undefined.
uint32_t Rol(uint32_t value, unsigned bits) {
  return (value << bits) | (value >> (32 - bits));
}

// Words are big-endian, so the bytes 61 62 63 80 become 0x61626380. The cast to uint8_t comes
// first because a negative char would otherwise spread its sign over the higher bytes.
void BufferToBlock(const std::string& buffer, uint32_t* block) {
  for (size_t i = 0; i < BLOCK_WORDS; ++i) {
    block[i] = (uint32_t(uint8_t(buffer[4 * i])) << 24) | (uint32_t(uint8_t(buffer[4 * i + 1])) << 16) |
               (uint32_t(uint8_t(buffer[4 * i + 2])) << 8) | uint32_t(uint8_t(buffer[4 * i + 3]));
  }
}

} // namespace

void transform(uint32_t* hash, uint32_t* block, uint64_t& count) {
  uint32_t w[80];
  for (size_t i = 0; i < BLOCK_WORDS; ++i) w[i] = block[i];
  for (size_t i = BLOCK_WORDS; i < 80; ++i) w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

  uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3], e = hash[4];
  for (size_t i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5a827999;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ed9eba1;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8f1bbcdc;
    } else {
      f = b ^ c ^ d;
      k = 0xca62c1d6;
    }
    const uint32_t t = Rol(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rol(b, 30);
    b = a;
    a = t;
  }
  // The result is added to the old state, not stored over it, so each block depends on those
  // before it.
  hash[0] += a;
  hash[1] += b;
  hash[2] += c;
  hash[3] += d;
  hash[4] += e;
  ++count;
}

SHA1::SHA1() { reset(); }

void SHA1::reset() {
  digest_[0] = 0x67452301;
  digest_[1] = 0xefcdab89;
  digest_[2] = 0x98badcfe;
  digest_[3] = 0x10325476;
  digest_[4] = 0xc3d2e1f0;
  buffer_.clear();
  transforms_ = 0;
}

void SHA1::update(const std::string& s) {
  std::istringstream is(s);
  update(is);
}

void SHA1::update(std::istream& is) {
  char chunk[BLOCK_BYTES];
  for (;;) {
    // Asks only for the bytes the block still lacks. A short read stays buffered for the next
    // update, so "ab" followed by "c" hashes like "abc".
    is.read(chunk, std::streamsize(BLOCK_BYTES - buffer_.size()));
    buffer_.append(chunk, size_t(is.gcount()));
    if (buffer_.size() != BLOCK_BYTES) return;
    uint32_t block[BLOCK_WORDS];
    BufferToBlock(buffer_, block);
    transform(digest_, block, transforms_);
    buffer_.clear();
  }
}

std::string SHA1::final() {
  // Taken before padding, which must not count towards the message length.
  const uint64_t totalBits = (transforms_ * BLOCK_BYTES + buffer_.size()) * 8;

  buffer_ += char(0x80);
  // With 55 bytes left over this is 56 and the length still fits; with 56 it is 57 and a second
  // block is needed.
  const size_t paddedFrom = buffer_.size();
  buffer_.resize(BLOCK_BYTES, '\0');

  uint32_t block[BLOCK_WORDS];
  BufferToBlock(buffer_, block);
  // The length needs the last two words; when they hold message bytes it goes into a block of its own.
  if (paddedFrom > BLOCK_BYTES - 8) {
    transform(digest_, block, transforms_);
    for (size_t i = 0; i < BLOCK_WORDS - 2; ++i) block[i] = 0;
  }
  block[BLOCK_WORDS - 2] = uint32_t(totalBits >> 32);
  block[BLOCK_WORDS - 1] = uint32_t(totalBits);
  transform(digest_, block, transforms_);

  char text[41];
  // Each write puts a terminator after its 8 digits, which the next word overwrites; the last one
  // needs the 41st byte.
  for (size_t i = 0; i < 5; ++i) std::snprintf(text + 8 * i, 9, "%08x", digest_[i]);
  reset();
  return std::string(text, 40);
}

std::string SHA1::from_file(const std::string& path) {
  SHA1 checksum;
  // Tools hash files of any size; the game hashes names, never files.
  try {
    checksum.update(Velkor::IO::ReadWholeFile(path, Velkor::IO::ANY_SIZE));
  } catch (const Velkor::IO::ReadError&) {
  }
  return checksum.final();
}
