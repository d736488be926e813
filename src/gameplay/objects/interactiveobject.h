#pragma once

#include <cstdint>

namespace Velkor {

// Every live thing of a room besides its tiles and the player. The room owns it,
// steps it once per render pass and deletes it in the pass after `removed` is set;
// an object never deletes itself.
class InteractiveObject {
public:
  explicit InteractiveObject(int32_t objectId) : id(objectId) {}
  virtual ~InteractiveObject() = default;
  InteractiveObject(const InteractiveObject&) = delete;
  InteractiveObject& operator=(const InteractiveObject&) = delete;

  virtual void update(double dt) = 0;
  // Once, after the whole room was built; objects must not rely on each other's order.
  virtual void lateInit() {}
  // True asks the room for one update(0.0) right after lateInit.
  virtual bool updateZero() const { return false; }

  bool removed = false;
  // The object's number in its room; -1 for the backdrop's object.
  int32_t id;
  // Keeps updating while the room is frozen behind a door.
  bool updateStatic = false;
};

} // namespace Velkor
