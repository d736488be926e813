#pragma once

#include "scripting/binder.h"

namespace Velkor {
class Surface;
}

namespace Velkor::Scripting {

// The methods the `entity` and `player` globals share, written once for both: what a script
// does with the body and sprite of the object it drives. Binding is the global's class (its
// name and Register table name a failing method); Target is the engine object behind it.
// Arguments are read from the top of the stack. Defined for the two bindings in bodylua.cpp.
template <typename Binding, typename Target>
class BodyLua {
public:
  int configure(lua_State* L);
  int xIsFlipped(lua_State* L);
  int flipX(lua_State* L);
  int translate(lua_State* L);
  int translateGrid(lua_State* L);
  int position(lua_State* L);
  int positionGrid(lua_State* L);
  int setTrack(lua_State* L);
  int trackTime(lua_State* L);
  int currentTrack(lua_State* L);
  int setVelocityX(lua_State* L);
  int setVelocityY(lua_State* L);
  int setVelocity(lua_State* L);
  int velocity(lua_State* L);
  int setVisibility(lua_State* L);
  int isVisible(lua_State* L);
  int setContrast(lua_State* L);
  int getBoundingBox(lua_State* L);

protected:
  // what names the target in the error of a script made without one ("an entity").
  BodyLua(Target* target, const char* what) : target_(target), what_(what) {}
  ~BodyLua() = default;

  // Both raise a script error naming the method when the script lacks them.
  Target& target(lua_State* L) const;
  Surface& surface(lua_State* L) const;

private:
  Target* target_;
  const char* what_;
};

} // namespace Velkor::Scripting
