#pragma once

#include "resources/dialogscript.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velkor {
class Profile;
class ScriptedPlayer;
}

namespace Velkor::Scripting {

class LuaFunction;
class LuaMember;

// A travel destination: a portal's name and the level it leads to.
using PortalDestination = std::pair<std::string, std::string>;

// What the `ui` binding drives: the in-game stage's UI hub, which queues the screens
// scripts open and keeps the boss meters. The binding has read and checked every
// argument; each screen a script can open is one operation here.
class UIHost {
public:
  virtual ~UIHost() = default;

  // The screens below are queued behind those waiting. A picture the resource pack lacks
  // throws an EngineException naming it, and nothing is queued.

  // The item banner: title and description (with live numbers of the profile, which may
  // be null) over the picture named by resource, showing track (empty: its own choice).
  virtual void banner(const std::string& title, const std::string& description, const std::string& resource,
                      const std::string& track, Profile* profile) = 0;
  // A conversation; every piece has lines and names an actor of the table.
  virtual void dialog(const std::unordered_map<std::string, IO::ActorDetails>& actors,
                      std::vector<IO::DialogPiece> pieces) = 0;
  virtual void sign(const std::string& text) = 0;
  // The healer for the player: the first piece's line 0 greets, line 1 answers a player
  // too poor and line 2 one with nothing to heal; pricePerPoint is not negative.
  virtual void healer(ScriptedPlayer* player, const std::unordered_map<std::string, IO::ActorDetails>& actors,
                      std::vector<IO::DialogPiece> pieces, int pricePerPoint) = 0;
  // The vendor for the player: the greeting, then the goods (tables of functions, each
  // with those the shop calls; none is allowed) and the bank.
  virtual void shop(ScriptedPlayer* player, const std::unordered_map<std::string, IO::ActorDetails>& actors,
                    std::vector<IO::DialogPiece> pieces, std::vector<std::unique_ptr<LuaMember>> items) = 0;
  // The travel picker for the player; a name that is no portal's throws an EngineException.
  virtual void portals(ScriptedPlayer* player, const std::vector<PortalDestination>& destinations) = 0;
  // The charm shrine for the player; a player script that does not describe charms 0 to 2
  // of every kind throws std::out_of_range naming kind and index.
  virtual void charms(ScriptedPlayer* player) = 0;
  virtual void letter(const std::string& header, const std::string& body, const std::string& footer) = 0;
  virtual void smallLetter(const std::string& text) = 0;

  // Queues a yes/no question; answer gets true for yes, false for no or cancel, once.
  virtual void yesNoDialog(const std::string& question, std::shared_ptr<LuaFunction> answer) = 0;

  // A new meter under name below those shown, filling up to max; a name in use keeps its meter.
  virtual void pushBossMeter(const std::string& name, int max) = 0;
  // The three below require a meter of that name.
  virtual void setBossMeter(const std::string& name, int value) = 0;
  virtual void reduceBossMeter(const std::string& name, int amount) = 0;
  virtual int bossMeterValue(const std::string& name) const = 0;
  virtual bool hasBossMeter(const std::string& name) const = 0;
  virtual void clearBossMeters() = 0;
};

} // namespace Velkor::Scripting
