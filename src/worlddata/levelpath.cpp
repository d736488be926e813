/*
 * Resolves the file name for the given state before hashing, so states that resolve to different
 * names lead to different files.
 */
#include "worlddata/levelpath.h"

#include "resources/sha1.h"
#include "worlddata/areastateresolver.h"

namespace Velkor {

std::string LevelFilePath(const std::string& level, int state) {
  SHA1 checksum;
  checksum.update(AreaStateResolver().resolveFile(level, state));
  const std::string digest = checksum.final();
  return "data/bin/" + digest.substr(0, 2) + "/" + digest.substr(2);
}

} // namespace Velkor
