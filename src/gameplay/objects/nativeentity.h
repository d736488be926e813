#pragma once

#include "core/boundingbox.h"
#include "gameplay/enemies/enemy.h"
#include "scriptvalues/scriptevents.h"

#include <string>

namespace Velkor {

class ItemSpawner;
class PlayerPresence;
class Surface;
struct GameContext;
namespace Scripting {
class LuaMember;
}

// The base of the map entities the engine implements itself (object type 6 by behaviour
// number): scenery defaults on the enemy base (one hit point, no knockback, loot on, not
// blockable), typed access to the map object's level arguments, the trigger messages
// ("__trigger-" and a kind, "__trigger_initial"), and hooks for its kinds.
class NativeEntity : public Enemy {
public:
  NativeEntity(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile);

  void blockedByPlayer(Surface* surface, PhysicalProperties* body) override;
  void updateEnemy(Surface* own, Surface* playerSurface, const Point* distance, Vector2* direction,
                   double dt) override;
  void killed() override;
  void dropLoot(ItemSpawner* spawner, const Point& at, ItemSpawner::Direction direction) override;

  // Level arguments: the value under the key as the kind asked for, else the default. A
  // value of another kind gives the default too, with a warning naming key and level.
  bool hasArg(const std::string& key) const;
  bool getArg(const std::string& key, bool fallback) const;
  int getArg(const std::string& key, int fallback) const;
  float getArg(const std::string& key, float fallback) const;
  double getArg(const std::string& key, double fallback) const;
  std::string getArg(const std::string& key, const char* fallback) const;
  // The same in a table that is itself an argument value.
  bool hasArg(const Scripting::LuaMember* table, const std::string& key) const;
  bool getArg(const Scripting::LuaMember* table, const std::string& key, bool fallback) const;
  int getArg(const Scripting::LuaMember* table, const std::string& key, int fallback) const;
  float getArg(const Scripting::LuaMember* table, const std::string& key, float fallback) const;
  double getArg(const Scripting::LuaMember* table, const std::string& key, double fallback) const;
  std::string getArg(const Scripting::LuaMember* table, const std::string& key, const char* fallback) const;

  // Checked reading of a script message's data (the message's table, or a table inside it):
  // the finite number, the text or the table under the key; false (null) when there is no
  // table, no such key or a value of another kind. The caller then ignores the message
  // through ignoreMessage.
  static bool messageNumber(const Scripting::LuaMember* table, const std::string& key, double& out);
  static const Scripting::LuaMember* messageText(const Scripting::LuaMember* table, const std::string& key);
  static const Scripting::LuaMember* messageTable(const Scripting::LuaMember* table, const std::string& key);
  // An optional number of the message's table: `value` is kept when the message has no table
  // or the key is absent; false, after ignoreMessage, when the value there is of another kind.
  static bool messageArg(const Event::ScriptEvent& event, const std::string& key, int& value);
  // The one warning for a malformed message, which names it; the message is then ignored.
  static void ignoreMessage(const Event::ScriptEvent& event, const std::string& why);

  // For kinds that listen to script messages: answers the triggers of this kind whose box
  // overlaps the entity. A trigger without a usable box is ignored with a warning.
  void handleTriggers(const Event::ScriptEvent& event, const std::string& kind);

  Point entityGrid() const;
  Point playerGrid() const;
  float entityZValue() const;
  // Centres the body's box on (x, y).
  void translate(float x, float y);
  void translateGrid(float gx, float gy);
  // The width (height) of the box at construction times s, about the current centre.
  void bbScaleX(float s);
  void bbScaleY(float s);
  // Uniform in [0, 1).
  float rand() const;

  void setOverrideDeath(bool on) { overrideDeath_ = on; }
  void spawnLoot(bool on) { spawnLoot_ = on; }
  void blockable(bool on) { blockable_ = on; }
  void removeEntity() { removed = true; }
  // The normal death: 99999 damage without an attacker.
  void destroyEntity();

  const std::string& levelFile() const { return levelFile_; }

protected:
  virtual void updateEntity(double) {}
  virtual void onDeath() {}
  virtual void onAttackBlocked() {}
  virtual void triggerRespond(const Event::ScriptEvent&, const std::string&) {}
  virtual void triggerInitial(const Event::ScriptEvent&, bool) {}

  const Scripting::LuaMember* argument(const Scripting::LuaMember* table, const std::string& key) const;

  BoundingBox originalBox_;
  bool deathNotified_ = false;
  bool overrideDeath_ = false;
  bool spawnLoot_ = true;
  bool blockable_ = false;
  Surface* surface_;
  PlayerPresence* player_;
  GameContext* context_;
  ItemSpawner* spawner_;
  std::string levelFile_;
};

} // namespace Velkor
