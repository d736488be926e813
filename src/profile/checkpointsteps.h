#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The story checkpoints the developer console can put a save at, as plain data: each
// checkpoint's steps on the profile, one row each. The console runs them; the sample
// content builds the rooms they restart in.
namespace Velkor::Progress {

// The steps a checkpoint is written in.
enum class Op {
  Clear,           // the profile as new, saved
  Flag,            // flag text = a
  Number,          // number text = a
  NumberIfAbsent,  // number text = a unless it exists
  NumberAdd,       // number text += a
  RoomState,       // room state text = a, no events
  Quest,           // quest text unlocked, no events
  Objective,       // objective a of quest text, no events
  Portal,          // portal text unlocked
  Visited,         // room text visited with no portal (autosave)
  Checkpoint,      // checkpoint room text at grid cell (a, b)
  Secondary,       // item a unlocked
  EquipCycle,      // item a in the equip cycle (autosave)
  EquipCharm,      // charm b of kind a equipped (autosave)
  Armor,           // armour level a, no events
  Sword,           // sword level a, no events
  Send,            // the line text run by the console
  HeartOnce,       // a heart, once per pick-up flag text
  BottleOnce,      // a filled bottle more, once per pick-up flag text
  MagnusAmmoOnce,  // five magnus shots more, once per pick-up flag text
  FlintAmmoOnce,   // two flint shots more, once per pick-up flag text
  Trigger,         // trigger other of room text = a
  Block,           // the breakable block of room text at (a, b - 1) broken
  Crystal,         // the ice block of room text at (a, b) broken
  DragonLight,     // element text of the dragon light puzzle done
};

struct Step {
  Op op;
  const char* text = "";
  const char* other = "";
  int a = 0;
  int b = 0;
};

struct Row {
  const char* checkpoint;
  Step step;
};

struct Checkpoint {
  const char* name;
  std::string help;
};

// A table's rows in order.
template <typename T>
struct Rows {
  const T* first;
  const T* last;
  const T* begin() const { return first; }
  const T* end() const { return last; }
  std::size_t size() const { return std::size_t(last - first); }
  const T& operator[](std::size_t i) const { return first[i]; }
};

// The checkpoints in story order: each runs the one above it first.
Rows<Checkpoint> Checkpoints();
// Every step of every checkpoint, in order.
Rows<Row> Steps();

// A room a checkpoint restarts the game in, and the grid cell it starts at.
struct Restart {
  std::string level;
  int x = 0;
  int y = 0;
};
// Every room and cell the checkpoints restart in, once each, in story order: the sample
// content builds them and its tests check them from here.
std::vector<Restart> Restarts();

} // namespace Velkor::Progress
