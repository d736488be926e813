/*
 * Converts between a room's plain level name and the names of its numbered states, working on the
 * text alone without touching the file system.
 */
#include "worlddata/areastateresolver.h"

#include <algorithm>
#include <regex>

namespace Velkor {

std::string AreaStateResolver::resolveFile(const std::string& level, int state) const {
  if (state == 0) return level;
  // npos makes substr throw std::out_of_range for a name without a dot.
  const size_t dot = level.rfind('.');
  std::string file = level.substr(0, dot) + "." + std::to_string(state) + level.substr(dot);
  std::replace(file.begin(), file.end(), '\\', '/');
  return file;
}

// For "room.2.level" the stem is "room.2" and the candidate "2", giving "room.level". The result
// ends in ".level" whatever extension came in.
std::string AreaStateResolver::stripState(const std::string& name) const {
  const std::string stem = name.substr(0, name.rfind('.'));
  const size_t stateDot = stem.rfind('.');
  const std::string candidate = stateDot == std::string::npos ? stem : stem.substr(stateDot + 1);
  static const std::regex digits("\\d+");
  if (!std::regex_match(candidate, digits)) return name;
  return stem.substr(0, stateDot) + ".level";
}

} // namespace Velkor
