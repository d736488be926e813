#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class KeyedListItemElement;

namespace util {

// The items in the order of the keys, then the others by ascending key; of items sharing
// a key only the first is kept. KeyMissingException for a key that no item has.
std::vector<KeyedListItemElement*> order(const std::vector<KeyedListItemElement*>& items,
                                         const std::vector<std::string>& keys);

// A widget sprite made as MakeGuiSurface makes it, with an EngineException naming the
// resource when the pack lacks it.
std::unique_ptr<Surface> MapSurface(GameContext* context, const std::string& resource);

} // namespace util
} // namespace UI
} // namespace Velkor
