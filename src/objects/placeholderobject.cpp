/*
 * Builds an inert object and logs a warning once per kind.
 */
#include "objects/placeholderobject.h"

#include "app/logger.h"

#include <unordered_set>

namespace Velkor {

PlaceholderObject::PlaceholderObject(int id, const std::string& kind, const std::string& number)
    : InteractiveObject(id) {
  // Shared by all placeholders, so a second object of a known kind stays silent even under another
  // number.
  static std::unordered_set<std::string> warned;
  if (warned.insert(kind).second)
    Log::Write(Log::warn, "Room object " + kind + " (" + number + ") is not built yet: a placeholder stands in");
}

} // namespace Velkor
