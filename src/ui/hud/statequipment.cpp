/*
 * Clamps a stored level to the entries of a table and logs only the first correction per flag.
 */
#include "ui/hud/statequipment.h"

#include "core/logger.h"

#include <algorithm>

namespace Velkor::UI {

int NearestEntry(int level, int entries, const std::string& what, bool* warned) {
  // Needs at least one entry. With three entries, level 5 becomes 2 and level -1 becomes 0.
  const int entry = std::clamp(level, 0, entries - 1);
  if (entry != level && !*warned) {
    *warned = true;
    Log::Write(Log::warn, "The profile's " + what + " level " + std::to_string(level) + " is outside 0 to " +
                              std::to_string(entries - 1) + "; the inventory shows level " + std::to_string(entry));
  }
  return entry;
}

} // namespace Velkor::UI
