#pragma once

#include <string>

namespace Velkor {

// Names the level file of one state of a room, and the plain level of such a name.
class AreaStateResolver {
public:
  // State 0 gives the level unchanged; state n inserts ".n" before the last dot and turns
  // backslashes into slashes. A nonzero state of a name without a dot throws std::out_of_range.
  std::string resolveFile(const std::string& level, int state) const;
  // "room.2.level" gives "room.level"; names without a numeric state come back unchanged.
  std::string stripState(const std::string& name) const;
};

} // namespace Velkor
