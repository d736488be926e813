#pragma once

#include <cstdint>
#include <istream>
#include <string>

// SHA-1 message digest (FIPS 180-4) as 40 lower-case hexadecimal digits. Level files
// are named by the digest of their level name.
class SHA1 {
public:
  SHA1();

  void update(const std::string& s);
  void update(std::istream& is);
  // Returns the digest of everything fed so far and starts over for a new message.
  std::string final();

  // The digest of a file's bytes; a file that cannot be read, or is no regular file,
  // hashes as empty.
  static std::string from_file(const std::string& path);

private:
  void reset();

  uint32_t digest_[5];
  std::string buffer_;
  uint64_t transforms_;
};

// Compresses one 64-byte block given as 16 big-endian words into hash.
void transform(uint32_t* hash, uint32_t* block, uint64_t& count);
