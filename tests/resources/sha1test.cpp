/*
 * Checks the SHA1 class against known hex digests, with the input arriving as one string, in
 * pieces, as a stream and from a file. Digest hashes one message on a fresh object, so it also
 * serves as the reference for the stream case. The second test runs one object through several
 * update and final rounds to show that no state carries over.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "resources/sha1.h"
#include "support/tempdir.h"

namespace {

std::string Digest(const std::string& message) {
  SHA1 checksum;
  checksum.update(message);
  return checksum.final();
}

struct Vector {
  std::string message;
  const char* digest;
};

TEST(Sha1Test, StandardVectorsAndPaddingBoundaries) {
  // Padding adds one byte and an 8-byte length: 55 + 1 + 8 = 64 fills one block exactly, while 56
  // bytes already need a second.
  const Vector vectors[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
      {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
      {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
      {std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& v : vectors) EXPECT_EQ(Digest(v.message), v.digest) << v.message.size() << " bytes";
}

TEST(Sha1Test, SplitUpdatesAndReuseAfterFinal) {
  SHA1 checksum;
  checksum.update("a");
  checksum.update("bc");
  EXPECT_EQ(checksum.final(), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // Had final() kept its state, this empty update would not give the digest of an empty message.
  checksum.update("");
  EXPECT_EQ(checksum.final(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

  // The explicit length 3 keeps the zero byte; a plain literal would end after the a.
  std::istringstream stream(std::string("a\0b", 3));
  checksum.update(stream);
  EXPECT_EQ(checksum.final(), Digest(std::string("a\0b", 3)));
  EXPECT_NE(Digest("graveyard\\grave-hub.level"), Digest("graveyard/grave-hub.level"));
}

TEST(Sha1Test, FromFile) {
  Velkor::Tests::TempDir dir;
  dir.write("message", "abc");
  EXPECT_EQ(SHA1::from_file(dir.file("message")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // A missing file gives the digest of empty input, so the result cannot tell the two apart.
  EXPECT_EQ(SHA1::from_file(dir.file("missing")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

} // namespace
