#pragma once

#include <string>
#include <unordered_map>

namespace Velkor {

// One entry of the resource index. (Filled in by the resource index reader.)
struct Resource {
  std::string key;
  std::string name;
};

// Resource name to resource.
using ResourceIndex = std::unordered_map<std::string, Resource>;

} // namespace Velkor
