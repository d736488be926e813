#pragma once

#include "scripting/uihost.h"
#include "ui/element.h"
#include "ui/ingamemenugui.h"

#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

struct GameContext;
class BossMeter;

namespace UI {

class PlayerAdapter;

// The UI hub of the in-game stage: a queue of modal elements of which only the front is
// shown and gets menu input, a queue of notifications shown one at a time, the boss
// meters by name, and the host of the HUD elements and in-game pages. While a page is
// open or the front element blocks, the stage freezes the world and sends menu input here.
class MessagePump : public Scripting::UIHost {
public:
  using Queue = std::queue<std::unique_ptr<DisposableElement>>;

  explicit MessagePump(GameContext* context);
  ~MessagePump() override;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;

  // Draws the HUD and an open page; without a page the front element, the boss meters
  // and, unless the front element blocks, the front notification. Disposed fronts go.
  void update(double dt);
  bool isBlocking() const;
  // To the open page, else to the front element, else dropped.
  void guiActionKeyPressed(GuiAction action);
  void guiActionKeyReleased(GuiAction action);
  // A game action opens the page mapped to it when none is open.
  void actionKeyPressed(InputAction action);
  void actionKeyReleased(InputAction action);
  void addHudElement(RawElement* element);
  void addMappedMenu(InputAction action, InGameGUIElement* page);
  // The front of the element queue, or null.
  DisposableElement* peek() const;
  bool hasNotification() const;
  // The front notification goes at the next update.
  void disposeNotification();

  void banner(const std::string& title, const std::string& description, const std::string& resource,
              const std::string& track, Profile* profile) override;
  void dialog(const std::unordered_map<std::string, IO::ActorDetails>& actors,
              std::vector<IO::DialogPiece> pieces) override;
  void sign(const std::string& text) override;
  // The three below take the player the game runs (Player); another throws an EngineException.
  void healer(ScriptedPlayer* player, const std::unordered_map<std::string, IO::ActorDetails>& actors,
              std::vector<IO::DialogPiece> pieces, int pricePerPoint) override;
  void shop(ScriptedPlayer* player, const std::unordered_map<std::string, IO::ActorDetails>& actors,
            std::vector<IO::DialogPiece> pieces, std::vector<std::unique_ptr<Scripting::LuaMember>> items) override;
  void portals(ScriptedPlayer* player, const std::vector<Scripting::PortalDestination>& destinations) override;
  // The game's player too.
  void charms(ScriptedPlayer* player) override;
  void letter(const std::string& header, const std::string& body, const std::string& footer) override;
  void smallLetter(const std::string& text) override;
  void yesNoDialog(const std::string& question, std::shared_ptr<Scripting::LuaFunction> answer) override;
  // The row of a new meter is the number of meters held.
  void pushBossMeter(const std::string& name, int max) override;
  // These three throw std::out_of_range for a name without a meter.
  void setBossMeter(const std::string& name, int value) override;
  void reduceBossMeter(const std::string& name, int amount) override;
  int bossMeterValue(const std::string& name) const override;
  bool hasBossMeter(const std::string& name) const override;
  // Rows start from 0 again.
  void clearBossMeters() override;

private:
  // The screens' view of each game player a script opened one with; declared before the
  // queues so that it outlives the screens in them.
  std::unordered_map<const ScriptedPlayer*, std::unique_ptr<PlayerAdapter>> players_;

public:
  GameContext* context;
  Queue elements;
  Queue notifications;

private:
  // Throws an EngineException naming each picture the pack lacks.
  void requirePictures(const std::vector<std::string>& names) const;
  // The same for the speakers' and the player's portraits.
  void requirePortraits(const std::unordered_map<std::string, IO::ActorDetails>& actors, const Profile& profile) const;
  // The game's player a script runs with, as the screens see it; an EngineException for
  // another player, naming what it lacks the player for.
  PlayerAdapter& gamePlayer(ScriptedPlayer* player, const char* purpose = "to trade with");
  // Deletes disposed elements from the front; whether any went.
  static bool removeProcessed(Queue& queue);

  std::unordered_map<std::string, std::unique_ptr<BossMeter>> bossMeters_;
  InGameMenuGUI pageHost_;
};

} // namespace UI
} // namespace Velkor
