#pragma once

#include "objects/interactiveobject.h"

#include <string>

namespace Velkor {

// Stands in for a kind of room object whose class is not built yet: it does nothing,
// and the first one of each kind logs a warning naming it.
class PlaceholderObject : public InteractiveObject {
public:
  PlaceholderObject(int id, const std::string& kind, const std::string& number);
  void update(double) override {}
};

} // namespace Velkor
