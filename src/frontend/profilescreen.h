#pragma once

#include "core/area.h"
#include "frontend/statemachine.h"
#include "profile/profiledata.h"

#include <array>
#include <memory>

namespace Velkor {

struct GameContext;
class Surface;

namespace ProfileScreen {

class RenderableProfile;

enum class State : int { SelectProfile = 0, RollDown = 1, RollUp = 2, PlayGame = 3, CreateProfile = 4, Done = 5 };
enum class Event : int { PlayChosen = 0, RollDownDone = 1, NameEntryDone = 2, CreateChosen = 3, RollUpDone = 4,
                         Finish = 5 };

using Machine = FSM::StateMachine<State, Event>;

// What the save-slot screen's states share: the pictures, the four cards, the selection.
struct StateGlobalData {
  StateGlobalData();
  ~StateGlobalData();

  std::unique_ptr<Surface> backdrop;
  std::unique_ptr<Surface> platform;
  std::unique_ptr<Surface> maskTop;
  std::unique_ptr<Surface> maskBottom;
  std::array<std::unique_ptr<RenderableProfile>, 4> cards;
  int selected = 0;
};

// Slot 0 to 3 for an index 0 to 3; any other throws ProfileException.
ProfileNumber::Profile translateToProfileNumber(int index);

// The four save slots: choose, name a new one, delete one, or start one. It ends only
// by starting a game.
class ProfileArea : public Area {
public:
  explicit ProfileArea(GameContext* context);
  ~ProfileArea() override;

  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;
  void guiActionKeyReleased(GuiAction action) override;

  State state() const { return machine_->state(); }
  StateGlobalData& data() { return data_; }
  Machine& machine() { return *machine_; }

private:
  std::unique_ptr<Machine> machine_;
  StateGlobalData data_;
};

} // namespace ProfileScreen
} // namespace Velkor
