/*
 * Maps a charm kind to its icon key and fetches an equipped charm's texts, turning a failed lookup
 * into empty texts and an error logged when the index differs from the caller's remembered one.
 */
#include "ui/hud/charmplayer.h"

#include "core/logger.h"

#include <stdexcept>

namespace Velkor::UI {

namespace Charms {

const std::string& IconOf(CharmType type) {
  switch (type) {
    case CharmType::Magic: return KEY_MAGIC;
    case CharmType::Movement: return KEY_MOVEMENT;
    default: return KEY_COMBAT;
  }
}

CharmTexts EquippedMeta(const CharmPlayer& player, CharmType type, int index, int* reported) {
  try {
    CharmTexts charm = player.charmMeta(type, index);
    *reported = -1;
    // The reset above lets a later failure of the same index be logged again.
    return charm;
  } catch (const std::out_of_range& e) {
    if (*reported != index)
      Log::Write(Log::error, "Equipped charm " + std::to_string(index) + " of kind " +
                                 std::to_string(static_cast<int>(type)) + " has no texts: " + e.what());
    *reported = index;
    return CharmTexts{};
  }
}

} // namespace Charms
} // namespace Velkor::UI
