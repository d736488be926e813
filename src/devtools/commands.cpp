/*
 * Implements the console's commands and the table that puts them under their names.
 * RegisterCommands turns each row into a Command, either a class of its own or a FunctionCommand
 * around a plain function. The words of a line reach exec, which checks them, acts on the profile,
 * the player or the game's events, and returns the answer lines. The commands share the pointers
 * in ConsoleServices, while each holds its own player and message pump link. Some commands send
 * further lines through the console, and those run to their end inside the sender's own run.
 */
#include "devtools/commands.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "devtools/console.h"
#include "devtools/consoleplayer.h"
#include "devtools/progress.h"
#include "gameplay/player/healingbottle.h"
#include "profile/profile.h"
#include "profile/questdb.h"
#include "resources/sha1.h"
#include "scriptvalues/luatypes.h"
#include "ui/hud/charmguielement.h"
#include "ui/messagepump.h"
#include "ui/playeradapter.h"
#include "worlddata/mapreader.h"
#include "devtools/worldevents.h"

#include <boost/filesystem.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Velkor {

namespace Args {

// std::stoi reports a missing number and an overflow with different exceptions; both derive from
// std::logic_error, so one catch turns either into an empty result. "12abc" gives 12, while "abc"
// and "99999999999" give nothing.
std::optional<int> Integer(const std::string& word) {
  try {
    return std::stoi(word);
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

std::optional<int> Amount(const std::string& word) {
  const std::optional<int> value = Integer(word);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

std::optional<float> Decimal(const std::string& word) {
  try {
    return std::stof(word);
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

std::optional<float> TimeScale(const std::string& word) {
  const std::optional<float> value = Decimal(word);
  // std::stof also accepts "inf" and "nan". NaN compares false with both limits and would pass the
  // range test, so the isfinite check has to stay.
  if (!value || !std::isfinite(*value) || *value < 0.0f || *value > 8.0f) return std::nullopt;
  return value;
}

} // namespace Args

// Profile numbers start at 0 and the slots shown to the user at 1, so number 2 is reported as slot
// 3. The player is dereferenced at once: callers must have checked it for null.
std::optional<std::string> RefuseOtherSlots(ConsolePlayer* player) {
  const int slot = static_cast<int>(player->getProfile()->profileNumber()) + 1;
  if (slot == 1) return std::nullopt;
  return "Only save slot 1 can be rewritten from the console; this game runs on save slot " + std::to_string(slot) +
         ", nothing changed";
}

namespace {

using Lines = std::vector<std::string>;

const Lines NO_PLAYER_OBJECT = {PROFILE_NOT_SET, "No player object yet. Start a game, will ya!"};
const std::string NO_ARGUMENTS = "Expected exactly 0 arguments";

// One run of a plain command: its words, its own player link (a command may let go of
// it) and message pump, and what all commands share.
struct Call {
  // Refers to the parameter of the running exec, so a Call must not be kept after that run.
  const Lines& words;
  ConsolePlayer*& player;
  UI::MessagePump* pump;
  ConsoleServices& services;

  // Dereferences the player, so a command may call this only after its own null check.
  Profile* profile() const { return player->getProfile(); }
};

using Run = Lines (*)(Call&);

// Adapts a plain function to the Command interface by bundling the words and the links into a
// fresh Call for each run. The services are stored as a copy: the struct passed in may go away,
// but the objects its pointers name must outlive the command.
class FunctionCommand : public Command {
public:
  FunctionCommand(std::string help, Run run, ConsoleServices services)
      : help_(std::move(help)), run_(run), services_(services) {}

  std::string help() override { return help_; }
  Lines exec(Lines words) override {
    Call call{words, player_, pump_, services_};
    return run_(call);
  }

private:
  std::string help_;
  Run run_;
  ConsoleServices services_;
};

// Reads the map when it runs, not when it is made, so it also lists commands registered after it.
// The order is the map's, sorted by name, not that of the table.
class HelpCommand : public Command {
public:
  explicit HelpCommand(ConsoleServices& services) : commands_(services.commands) {}
  std::string help() override { return "Show this screen"; }
  bool visibleInHelpList() const override { return false; }
  Lines exec(Lines) override {
    Lines out;
    for (const auto& [name, command] : *commands_)
      if (command->visibleInHelpList()) out.push_back(name + ": " + command->help());
    return out;
  }

private:
  const CommandMap* commands_;
};

// Checks that a level's data file exists and then asks for the level by event. It remembers the
// level the player was in at the last attempt, which "load -" goes back to: in A with B
// remembered, it loads B and remembers A.
class LoadCommand : public Command {
public:
  explicit LoadCommand(ConsoleServices& services) : context_(services.context) {}
  std::string help() override { return "Load a new area"; }
  Lines exec(Lines words) override {
    if (words.size() != 2)
      return {"Expected exactly 1 argument (the level to load)", "Example: 'load duskspire/duskspire-01.level'", "",
              "Use the shorthand 'load -' to load the previous level"};
    // The remembered level moves before the check, so "-" alternates even after a miss.
    const std::string kept = previous_;
    // Without a player there is no current level, so the remembered one stays.
    if (player_ != nullptr) previous_ = player_->currentlyIn();
    const std::string level = words[1] == "-" ? kept : words[1];
    // Data files lie under the digest of their name: its first two characters are the directory
    // and the rest is the file name. The level must therefore be typed exactly as it was when the
    // digest was made.
    SHA1 checksum;
    checksum.update(level);
    const std::string digest = checksum.final();
    // With an error code the lookup does not throw; a failing file system ends in the "Could not
    // find" answer.
    boost::system::error_code error;
    if (!boost::filesystem::exists("data/bin/" + digest.substr(0, 2) + "/" + digest.substr(2), error))
      return {"Could not find '" + level + "'"};
    // The event only carries the name; loading is up to the event's subscribers.
    context_->events->publish(Event::DebugLoadLevel{level});
    return {"Loaded '" + level + "'"};
  }

private:
  std::string previous_;
  GameContext* context_;
};

// A switch of the player's that a player made later inherits.
template <void (ConsolePlayer::*Apply)(bool)>
class PlayerSwitchCommand : public Command {
public:
  // The member function to call is a template argument, so each switch is a separate type and
  // needs only its texts.
  PlayerSwitchCommand(std::string help, std::string on, std::string off)
      : help_(std::move(help)), on_(std::move(on)), off_(std::move(off)) {}
  std::string help() override { return help_; }
  // Runs whenever the console hands out a player. The stored state is applied even when it is off,
  // so that a new player and this command agree; a null player leaves the state as it was for the
  // next one.
  void setPlayer(ConsolePlayer* player) override {
    Command::setPlayer(player);
    if (player != nullptr) (player->*Apply)(enabled_);
  }
  Lines exec(Lines) override {
    if (player_ == nullptr) return {PROFILE_NOT_SET};
    // Flipped only after the player check, so a refused run does not change what a later player
    // gets.
    enabled_ = !enabled_;
    (player_->*Apply)(enabled_);
    return {enabled_ ? on_ : off_};
  }

private:
  bool enabled_ = false;
  std::string help_, on_, off_;
};

class LevelCommand : public PlayerSwitchCommand<&ConsolePlayer::debug_setLevelInfoOverlay> {
public:
  explicit LevelCommand(ConsoleServices&)
      : PlayerSwitchCommand("Print level info on-screen", "Toggled level info display", "Toggled level info display") {}
};

class GodModeCommand : public PlayerSwitchCommand<&ConsolePlayer::debug_setGodMode> {
public:
  explicit GodModeCommand(ConsoleServices&)
      : PlayerSwitchCommand("Player cannot be harmed", "God mode enabled", "God mode disabled") {}
};

// Keeps a quest database for its whole life and asks it first, so that only ids it knows reach the
// profile. The id is compared as typed.
class UnlockQuestCommand : public Command {
public:
  explicit UnlockQuestCommand(ConsoleServices& services)
      : context_(services.context), quests_(ProfileConst::QUEST_FILE) {}
  std::string help() override { return "Unlocks quests by id"; }
  Lines exec(Lines words) override {
    if (player_ == nullptr) return {PROFILE_NOT_SET};
    if (words.size() != 2) return {"Expected 1 argument", "Example: 'quest THE-QUEST'"};
    if (!quests_.questExist(words[1])) return {"No such quest: " + words[1]};
    player_->getProfile()->unlockQuest(words[1], context_->events);
    return {words[1] + " unlocked"};
  }

private:
  GameContext* context_;
  Quests::QuestDB quests_;
};

// Unlocks the map by marking each room of each world as visited in the profile, one call per room.
class MapCommand : public Command {
public:
  explicit MapCommand(ConsoleServices&) : map_(Map::MAP_FILE) {}
  std::string help() override { return "Unlock the entire map"; }
  Lines exec(Lines) override {
    if (player_ == nullptr) return {PROFILE_NOT_SET};
    for (std::size_t world = 0; world < map_.worldCount(); ++world)
      for (const auto& [level, room] : map_.rooms(static_cast<int>(world)))
        player_->getProfile()->visitMapRoom(level, "");
    return {"All rooms unlocked in map"};
  }

private:
  Map::MapReader map_;
};

// ProgressCommand takes the console alone; this gives it the constructor from ConsoleServices that
// Make calls.
class ProgressLink : public ProgressCommand {
public:
  explicit ProgressLink(ConsoleServices& services) : ProgressCommand(services.console) {}
};

// Empties the console's own output lines, and answers with none so that the screen stays blank. It
// needs no player.
Lines Clear(Call& c) {
  c.services.output->clear();
  return {};
}

// Handles each word on its own and answers with a line for each, so a bad word does not stop the
// rest: "unlock 1 x 2" tries 1, reports x and goes on to 2.
Lines Unlock(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() < 2) return {"Expected at least 1 argument", "Example: 'unlock 0 1 2'"};
  Lines out;
  for (std::size_t i = 1; i < c.words.size(); ++i) {
    const std::string& word = c.words[i];
    if (const auto item = Args::Integer(word)) {
      c.profile()->unlockSecondary(*item);
      // The profile refuses numbers outside its items, and says so only in the log.
      out.push_back(c.profile()->secondaryUnlocked(*item) ? "Unlocked " + word
                                                          : "No secondary item " + word + ". Should be 0 to 30");
    } else {
      out.push_back("Not a valid ID '" + word + "'. Should be an integer");
    }
  }
  return out;
}

Lines Shield(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.profile()->specialUnlocked()) return {"Shield already unlocked"};
  c.profile()->unlockSpecial();
  return {"Unlocked shield"};
}

// Shared by both gold commands. Amount has already refused negative numbers, which matters because
// the cast to unsigned would turn -5 into a huge sum. The answer repeats the amount asked for, not
// the resulting balance.
Lines ChangeGold(Call& c, bool increase) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() != 2) return {"Expected exactly 1 argument (amount of gold)"};
  const auto amount = Args::Amount(c.words[1]);
  if (!amount) return {"Invalid argument '" + c.words[1] + "'. Should be an integer"};
  if (increase) c.profile()->increaseGold(static_cast<unsigned>(*amount));
  else c.profile()->reduceGold(static_cast<unsigned>(*amount));
  return {(increase ? "Increased gold by " : "Reduced gold by ") + std::to_string(*amount)};
}

Lines AddGold(Call& c) { return ChangeGold(c, true); }
Lines RemoveGold(Call& c) { return ChangeGold(c, false); }

Lines AddHeart(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() != 1) return {NO_ARGUMENTS};
  c.profile()->addHeart();
  return {"Added a heart container"};
}

Lines FillAmmo(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() != 1) return {NO_ARGUMENTS};
  if (!c.profile()->secondaryUnlocked(0)) return {"Unlock magnus-apparatus first"};
  c.profile()->fillAmmo();
  return {"Received max ammo"};
}

// Heals by exactly what is missing: with 5 of 8 hit points it asks for 3, and at full health for
// 0.
Lines Health(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() != 1) return {NO_ARGUMENTS};
  const HudInfo info = c.player->getHudInfo();
  c.player->heal(info.maxHitPoints - info.hitPoints);
  return {"Your health is full"};
}

// Goes through the player's normal death path. The heal is negative above 1 hit point, at 5 it is
// -4, to leave a single one; tryKill is then told to ignore god mode. If the player still has a
// hit point afterwards, the answer is empty and the link stays. Otherwise the null written through
// the Call's reference lands in this command's own player link only; the other commands' links are
// separate.
Lines Death(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() != 1) return {NO_ARGUMENTS};
  c.player->heal(1 - c.player->getHudInfo().hitPoints);
  c.player->tryKill(true);
  if (c.player->stats().hitPoints >= 1) return {};
  // A dead player is no longer there to command; the next stage hands a new one.
  c.player = nullptr;
  return {"You died!"};
}

Lines UnlockCharm(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.words.size() != 3)
    return {"Expected exactly 2 arguments", "Example: 'charm 0 0'", "First number is charm type",
            "  (0=combat, 1=magic, 2=movement)", "Second number (0-2) is charm number"};
  const auto kind = Args::Integer(c.words[1]);
  const auto charm = Args::Integer(c.words[2]);
  // Both words are parsed before either is used, so a word that is not a number changes nothing.
  if (!kind || !charm) return {"Invalid arguments. Both args need to be numbers"};
  if (*charm < 0 || *charm >= CHARMS_PER_KIND) return {"No charm number " + c.words[2] + ". Should be 0 to 4"};
  c.profile()->unlockCharm(static_cast<CharmType>(*kind), *charm);
  return {"Unlocked charm [" + c.words[1] + ", " + c.words[2] + "]"};
}

// Stores the level and the position together. "r" and "reset" send this command just before
// "reload", to keep the player's place.
Lines SetCheckpoint(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  const Vector2 at = c.player->position();
  c.profile()->checkpointArea(c.player->currentlyIn(), at.x, at.y);
  return {"Checkpoint set"};
}

Lines Debug(Call& c) {
  if (c.words.size() != 2) return {"sub-commands:", "  fps:    Show/hide FPS"};
  if (c.words[1] != "fps") return {"Unkown command: " + c.words[1]};
  c.services.context->showFps = !c.services.context->showFps;
  return {"FPS counter toggled"};
}

// Needs two links that arrive separately, the player and the message pump, and checks both before
// looking at the sub-command. The pushed window is owned by the pump's elements and in turn
// receives the adapter, which gets a plain pointer to the game's player.
Lines ShowUi(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  if (c.pump == nullptr) return {"Message pump not created yet."};
  if (c.words.size() == 1) return {"sub-commands:", "  charm:     Show charm UI", "  portal:    Show portal UI"};
  if (c.words[1] == "charm") {
    // The window wears charms on the game's own player; a stand-in player has none to offer.
    if (Player* player = c.player->player())
      c.pump->elements.push(
          std::make_unique<UI::CharmGuiElement>(c.services.context, std::make_unique<UI::PlayerAdapter>(player)));
    return {"Opening charm UI"};
  }
  if (c.words[1] == "portal") return {"Sorry, not done yet. We suck."};
  return {"Unkown command: " + c.words[1]};
}

Lines FillBottles(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  Equippable::HealingBottle bottle(c.player->itemOwner());
  bottle.fill(bottle.maxBottles());
  return {"Bottles filled"};
}

// The sum is made in double, so even the largest int cannot overflow.
Lines AddBottle(Call& c) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  const int bottles = Scripting::ToInt(c.profile()->getNumber(MAX_BOTTLES));
  c.profile()->setNumber(MAX_BOTTLES, static_cast<double>(bottles) + 1.0, true);
  return {"Bottle added"};
}

// Clamps before the step as well as after it. A stored 9 counts as 3, so stepping down gives 2,
// and the addition cannot overflow. At either end the same level is written again.
Lines StepBottleLevel(Call& c, int by) {
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  const int level = std::clamp(Scripting::ToInt(c.profile()->getNumber(BOTTLE_LEVEL)), 0, 3);
  c.profile()->setNumber(BOTTLE_LEVEL, std::clamp(level + by, 0, 3), true);
  return {by > 0 ? "Bottles upgraded by 1" : "Bottles downgraded by 1"};
}

Lines UpgradeBottle(Call& c) { return StepBottleLevel(c, 1); }
Lines DowngradeBottle(Call& c) { return StepBottleLevel(c, -1); }

// The usage comes before the player check here.
Lines Equip(Call& c, const std::string& what, const std::string& range) {
  if (c.words.size() < 2) return {"Expected 1 argument", "    Usage: '" + what + " <" + range + ">'"};
  if (c.player == nullptr) return {PROFILE_NOT_SET};
  const auto level = Args::Integer(c.words[1]);
  if (!level) return {"Not a valid index '" + c.words[1] + "'. Should be an integer"};
  // Every name but "armor" means the sword, so a third kind of equipment needs a branch of its own
  // here.
  if (what == "armor") c.profile()->armor(*level, c.services.context->events);
  else c.profile()->sword(*level, c.services.context->events);
  return {"Switched " + what};
}

Lines ArmorLevel(Call& c) { return Equip(c, "armor", "0-3"); }
Lines SwordLevel(Call& c) { return Equip(c, "sword", "0-2"); }

Lines Outline(Call& c) {
  c.services.context->events->publish(Event::ToggleOutlines{});
  return {"Toggling physics engine outlines"};
}

Lines FreeMode(Call& c) {
  if (c.player == nullptr) return NO_PLAYER_OBJECT;
  c.player->debug_toggleFreeMode();
  return {"Toggling free mode"};
}

// Sends a "load" line, which runs before this function returns, so its answer appears above
// "Reloading level". LoadCommand then remembers the current level, and a following "load -" loads
// that same level. Level names must hold no spaces, because the line is split at them.
Lines Reload(Call& c) {
  if (c.player == nullptr) return NO_PLAYER_OBJECT;
  c.services.console->send("load " + c.player->currentlyIn());
  return {"Reloading level"};
}

// The slot check comes before the first change, so a refusal leaves the profile untouched. The
// keys are cleared first, then the checkpoint is set, and the load is asked for last, after both.
Lines ResetKeys(Call& c) {
  if (c.player == nullptr) return NO_PLAYER_OBJECT;
  if (auto refusal = RefuseOtherSlots(c.player)) return {*refusal};
  c.profile()->resetKeys();
  c.services.console->send("cp");
  c.services.console->send("reload");
  return {"Resetting profile"};
}

// Has no player check of its own: "cp" and "reload" each answer for a missing player. The
// checkpoint must be set before the reload, or the current position would not be in it.
Lines HotReload(Call& c) {
  c.services.console->send("cp");
  c.services.console->send("reload");
  return {"Reloaded"};
}

// Parses twice to tell two mistakes apart: "abc" is not a number, while "9" is a number out of
// range. The answer repeats the word as typed, so "0.5x" sets 0.5 but is shown in full.
Lines TimeScale(Call& c) {
  if (c.words.size() != 2) return {"Expected exactly 1 argument:", "Example: 'time 0.5'"};
  const std::string& word = c.words[1];
  if (!Args::Decimal(word)) return {"Expected '" + word + "' to be a floating point number"};
  // Physics steps a frame in pieces of 0.01 s, so a scale must stay finite and small.
  const auto scale = Args::TimeScale(word);
  if (!scale) return {"Time scale '" + word + "' is out of range: use a number from 0 to 8"};
  c.services.context->events->publish(Event::AdjustTimeScale{static_cast<double>(*scale)});
  return {"Timescale set to " + word};
}

using Factory = std::unique_ptr<Command> (*)(ConsoleServices&);

// Gives all command classes one function signature, so that a table row can hold a plain pointer
// to it. T must be constructible from a ConsoleServices reference.
template <class T>
std::unique_ptr<Command> Make(ConsoleServices& services) {
  return std::make_unique<T>(services);
}

// A command is a plain function with its help text, or a class of its own.
struct Registration {
  // A row fills either help and run, or make alone. A class brings its own help text, and
  // RegisterCommands looks at make first, so it never builds a string from the null help of such a
  // row.
  const char* name;
  const char* help;
  Run run;
  Factory make;
};

// The name is matched exactly, case included, against the first word of a line, so it must not
// contain a space.
const Registration REGISTRY[] = {
    {"help", nullptr, nullptr, Make<HelpCommand>},
    {"clear", "Clear the screen", Clear, nullptr},
    {"load", nullptr, nullptr, Make<LoadCommand>},
    {"unlock", "Unlock a secondary item", Unlock, nullptr},
    {"shield", "Unlock the shield", Shield, nullptr},
    {"add-gold", "Add gold to player", AddGold, nullptr},
    {"remove-gold", "Remove gold from player", RemoveGold, nullptr},
    {"add-heart", "Add a heart container", AddHeart, nullptr},
    {"fill-ammo", "Fill ammo for the magnus apparatus", FillAmmo, nullptr},
    {"hp", "Fill hearts", Health, nullptr},
    {"kill", "Kill the player", Death, nullptr},
    {"level", nullptr, nullptr, Make<LevelCommand>},
    {"god", nullptr, nullptr, Make<GodModeCommand>},
    {"quest", nullptr, nullptr, Make<UnlockQuestCommand>},
    {"charm", "Unlock a charm", UnlockCharm, nullptr},
    {"map", nullptr, nullptr, Make<MapCommand>},
    {"progress", nullptr, nullptr, Make<ProgressLink>},
    {"cp", "Set a checkpoint where you stand", SetCheckpoint, nullptr},
    {"debug", "Debug commands", Debug, nullptr},
    {"ui", "Show/hide UIs", ShowUi, nullptr},
    {"fill-bottles", "Fill all health bottles", FillBottles, nullptr},
    {"add-bottle", "Add a health bottle", AddBottle, nullptr},
    {"bottle-up", "Upgrade bottle level by 1", UpgradeBottle, nullptr},
    {"bottle-down", "Downgrade bottle level by 1", DowngradeBottle, nullptr},
    {"armor", "Switch armor (0-3)", ArmorLevel, nullptr},
    {"sword", "Switch sword (0-2)", SwordLevel, nullptr},
    {"outline", "Show/hide physics engine outlines", Outline, nullptr},
    {"free-mode", "Enable free-mode for player", FreeMode, nullptr},
    {"reload", "Reload the current level", Reload, nullptr},
    {"reset", "Resets all booleans and numbers from profile", ResetKeys, nullptr},
    {"r", "Like reload, but keeps the player position.", HotReload, nullptr},
    {"time", "Set the time scale", TimeScale, nullptr},
};

} // namespace

// The factories get a reference to this function's own copy of the services. A command class must
// therefore copy the pointers it needs and never keep the reference.
void RegisterCommands(ConsoleServices services, CommandMap& commands) {
  for (const Registration& row : REGISTRY) {
    std::unique_ptr<Command> command =
        row.make != nullptr ? row.make(services) : std::make_unique<FunctionCommand>(row.help, row.run, services);
    // emplace leaves an existing entry alone: with a duplicate name the first command stays and
    // the later one is destroyed.
    commands.emplace(row.name, std::move(command));
  }
}

} // namespace Velkor
