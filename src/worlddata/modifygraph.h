#pragma once

namespace Velkor {

class Surface;
struct SurfaceProperty;

// How things made during play enter a live room and leave it again; the room
// implements it.
class ModifyGraph {
public:
  virtual ~ModifyGraph() = default;
  // Registers the surface's body from the property and adds the surface as a level
  // surface is added: it gets the next object id and, when the factory makes one, an
  // object. The room owns the surface from the call on, also when the call throws.
  virtual int add(Surface* surface, const SurfaceProperty& property) = 0;
  // Flags the object with this id as removed; unknown ids and scenery do nothing.
  virtual void tryRemove(int id) = 0;
};

} // namespace Velkor
