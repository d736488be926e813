#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

// The global `bb`: box helpers over box tables {x, y, width, height} in screen units. A box
// without one of its four keys halts the script.
class BoundingBoxLua {
public:
  static const char className[];
  static const BindingMethod<BoundingBoxLua> Register[];

  // bb:scale(box, sx, sy): a new box resized about its centre.
  int scale(lua_State* L);
  // bb:overlaps(a, b): positive-area overlap.
  int overlaps(lua_State* L);
  // bb:getCenterOf(box): x, y.
  int getCenterOf(lua_State* L);
  // bb:firstInsideSecond(a, b)
  int firstInsideSecond(lua_State* L);
  // bb:create(gridBox): a box in screen units from a position and size in grid cells.
  int create(lua_State* L);
};

} // namespace Velkor::Scripting
