/*
 * Puts keyed items into a requested order by taking each wanted one out of a sorted index, and
 * makes widget sprites only after the resource pack is known to hold them.
 */
#include "ui/map/utils.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "render/surface.h"
#include "ui/element.h"
#include "ui/guisurface.h"

#include <map>

namespace Velkor::UI::util {

std::vector<KeyedListItemElement*> order(const std::vector<KeyedListItemElement*>& items,
                                         const std::vector<std::string>& keys) {
  std::map<std::string, KeyedListItemElement*> byKey;
  for (KeyedListItemElement* item : items) byKey.emplace(item->key(), item);
  std::vector<KeyedListItemElement*> ordered;
  for (const std::string& key : keys) {
    const auto found = byKey.find(key);
    if (found == byKey.end()) throw KeyMissingException(key);
    ordered.push_back(found->second);
    // Erasing leaves just the unnamed items in the index: c, a, b with keys {b} give b, a, c. A
    // key listed twice therefore throws on its second turn.
    byKey.erase(found);
  }
  for (const auto& entry : byKey) ordered.push_back(entry.second);
  return ordered;
}

std::unique_ptr<Surface> MapSurface(GameContext* context, const std::string& resource) {
  if (context->resources.count(resource) == 0)
    throw EngineException("The map screens need " + resource + ", which the resource pack lacks");
  return MakeGuiSurface(context, resource);
}

} // namespace Velkor::UI::util
