#pragma once

#include "core/eventaggregator.h"
#include "core/timer.h"
#include "gameplay/objects/interactiveobject.h"
#include "scriptvalues/scriptevents.h"

#include <string>

namespace Velkor {

class AudioPlayer;
class ItemSpawner;
class PlayerPresence;
class Surface;

// A treasure chest: up on the ground at it opens it once, it plays its opening, throws
// 30 pieces of minor loot in 15 waves and stays open on every later visit.
class Chest : public InteractiveObject, public SubscribeTo<Event::PlayerTriggered> {
public:
  static constexpr int LOOT_WAVES = 15;
  static constexpr const char* PROMPT = "{input: up}";

  Chest(Surface* surface, int id, AudioPlayer* audio, const std::string& levelFile, PlayerPresence* player,
        EventAggregator* events, ItemSpawner* spawner);
  ~Chest() override;

  void update(double dt) override;
  void handle(const Event::PlayerTriggered& event) override;
  void tryOpen();

  void generateId();
  void checkIfChestHasBeenOpened();
  const std::string& persistentId() const { return persistentId_; }
  int lootWavesLeft() const { return lootWavesLeft_; }

private:
  void lootWave();
  void opened();
  void setTrack(const std::string& name);
  std::string currentTrack() const;

  double lootInterval_ = 0.01;
  std::string persistentId_;
  Surface* surface_;
  AudioPlayer* audio_;
  std::string levelFile_;
  PlayerPresence* player_;
  CountdownTimer lootTimer_;
  CountdownTimer openTimer_;
  EventAggregator* events_;
  ItemSpawner* spawner_;
  int lootWavesLeft_ = LOOT_WAVES;
};

} // namespace Velkor
