#pragma once

#include <memory>

namespace Velkor {

class Camera;
class InteractiveObject;
class ItemSpawner;
class Player;
class Profile;
class ScriptFactory;
class Surface;
struct GameContext;
struct InteractiveObjectFactoryImpl;
struct SurfaceLayout;
namespace Scripting {
class UIHost;
}

// Turns a map surface into the live object it stands for, by its body's object type and,
// for type 6, its behaviour number. One per room; the room owns what it makes.
class InteractiveObjectFactory {
public:
  InteractiveObjectFactory(GameContext* context, Player* player, const SurfaceLayout& layout, Profile* profile,
                           ItemSpawner* spawner, Scripting::UIHost* pump, ScriptFactory* scripts);
  ~InteractiveObjectFactory();
  InteractiveObjectFactory(const InteractiveObjectFactory&) = delete;
  InteractiveObjectFactory& operator=(const InteractiveObjectFactory&) = delete;

  // The object for the surface, or null when it needs none (no body, or a type without
  // an object). A type-6 body without a known behaviour raises EntityException.
  // camera reaches only the player's arrows.
  InteractiveObject* create(Surface* surface, int id, Camera* camera);

private:
  std::unique_ptr<InteractiveObjectFactoryImpl> impl_;
};

} // namespace Velkor
