/*
 * Rewrites a save so that the game stands at a chosen story checkpoint. ProgressCommand looks up
 * the typed name, lets that checkpoint's command change the profile and then sends a load of the
 * area the profile ends on. A checkpoint reaches its predecessor through the console, so the chain
 * runs down to the first one and the steps build up from there. The steps are table rows, which
 * one switch turns into profile writes or console lines.
 */
#include "devtools/progress.h"

#include "devtools/commands.h"
#include "devtools/console.h"
#include "devtools/consoleplayer.h"
#include "profile/checkpointsteps.h"
#include "profile/profile.h"

#include <string>

namespace Velkor {
namespace Progress {

namespace {

// The flags by which room objects and puzzles remember their state in the save.
void LightPuzzleDragon(Profile* profile, const std::string& id) {
  profile->setBoolean("e971a989-0da2-41f7-9128-fb10636593e0-" + id, true, true);
}

// Level "A" with trigger "B" is stored under "__A-B".
void SetTrigger(Profile* profile, const std::string& level, const std::string& trigger, bool value) {
  profile->setBoolean("__" + level + "-" + trigger, value, true);
}

// A breakable block files itself under the cell above the one given.
void BreakBlock(Profile* profile, const std::string& level, int x, int y) {
  // Cell (4, 7) of level "A" becomes the key "A-4-6".
  profile->setBoolean(level + "-" + std::to_string(x) + "-" + std::to_string(y - 1), true, true);
}

// Unlike a block, a crystal keeps the row it is given: (4, 7) in level "A" becomes
// "__crystal_A_4_7".
void BreakCrystal(Profile* profile, const std::string& level, int x, int y) {
  profile->setBoolean("__crystal_" + level + "_" + std::to_string(x) + "_" + std::to_string(y), true, true);
}

// The current amount is set to the new maximum, not raised by the same step, so this also refills:
// 1 of 3 raised by 1 becomes 4 of 4.
void RaiseTogether(Profile* profile, const std::string& max, const std::string& current, int by) {
  const double raised = profile->getNumber(max) + by;
  profile->setNumber(max, raised, true);
  profile->setNumber(current, raised, true);
}

// What text, a, b and other mean depends on the operation: a is a truth value for Flag, an amount
// for NumberAdd and a column for Block.
void Apply(const Step& step, Profile* profile, Console* console) {
  const std::string text = step.text;
  switch (step.op) {
  case Op::Clear: profile->clear(); break;
  case Op::Flag: profile->setBoolean(text, step.a != 0, true); break;
  case Op::Number: profile->setNumber(text, step.a, true); break;
  // Keeps a number the profile already has, where Number overwrites it.
  case Op::NumberIfAbsent:
    if (!profile->hasNumber(text)) profile->setNumber(text, step.a, true);
    break;
  case Op::NumberAdd: profile->setNumber(text, profile->getNumber(text) + step.a, true); break;
  case Op::RoomState: profile->setLevelState(text, step.a, nullptr); break;
  case Op::Quest: profile->unlockQuest(text, nullptr); break;
  case Op::Objective: profile->completeObjective(text, step.a, nullptr); break;
  case Op::Portal: profile->unlockPortal(text); break;
  case Op::Visited: profile->visitMapRoom(text, ""); break;
  case Op::Checkpoint:
    profile->checkpointAreaGrid(text, static_cast<float>(step.a), static_cast<float>(step.b));
    break;
  case Op::Secondary: profile->unlockSecondary(step.a); break;
  case Op::EquipCycle: profile->setEquipCycleFor(step.a, true); break;
  case Op::EquipCharm: profile->equipCharm(static_cast<CharmType>(step.a), step.b); break;
  case Op::Armor: profile->armor(step.a, nullptr); break;
  case Op::Sword: profile->sword(step.a, nullptr); break;
  case Op::Send: console->send(text); break;
  // In the four Once steps the text names the flag that marks the item as taken. It is set
  // together with the award, so a repeated step gives nothing more.
  case Op::HeartOnce:
    if (profile->getBoolean(text)) break; // taken already
    profile->addHeart();
    profile->setBoolean(text, true, true);
    break;
  case Op::BottleOnce:
    if (profile->getBoolean(text)) break; // taken already
    RaiseTogether(profile, MAX_BOTTLES, FILLED_BOTTLES, 1);
    profile->setBoolean(text, true, true);
    break;
  case Op::MagnusAmmoOnce:
    if (profile->getBoolean(text)) break; // taken already
    RaiseTogether(profile, MAGNUS_MAX_AMMO, MAGNUS_AMMO, 5);
    profile->setBoolean(text, true, true);
    break;
  case Op::FlintAmmoOnce:
    if (profile->getBoolean(text)) break; // taken already
    RaiseTogether(profile, FLINT_MAX_AMMO, FLINT_AMMO, 2);
    profile->setBoolean(text, true, true);
    break;
  case Op::Trigger: SetTrigger(profile, text, step.other, step.a != 0); break;
  case Op::Block: BreakBlock(profile, text, step.a, step.b); break;
  case Op::Crystal: BreakCrystal(profile, text, step.a, step.b); break;
  case Op::DragonLight: LightPuzzleDragon(profile, text); break;
  }
}

} // namespace

BaseCommand::BaseCommand(Console* console, std::size_t index) : console_(console), index_(index) {}

std::string BaseCommand::help() { return Checkpoints()[index_].help; }

// The player must have been handed over through setPlayer first; otherwise the answer is the
// missing-profile message and nothing is changed.
std::vector<std::string> BaseCommand::exec(std::vector<std::string>) {
  if (player_ == nullptr) return {PROFILE_NOT_SET};
  Profile* profile = player_->getProfile();
  // For index 2 this asks for checkpoint 1, which asks for 0, so the steps run in the order 0, 1,
  // 2. The line passes through ProgressCommand again, so each of these nested runs also sends its
  // own load.
  if (index_ > 0) console_->send(std::string("progress ") + Checkpoints()[index_ - 1].name);
  const std::string name = Checkpoints()[index_].name;
  // Scans the whole table and applies the matching rows in table order, so later rows can build on
  // or overwrite earlier ones.
  for (const Row& row : Steps())
    if (name == row.checkpoint) Apply(row.step, profile, console_);
  return {};
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Checkpoint& checkpoint : Checkpoints()) names.emplace_back(checkpoint.name);
  return names;
}

} // namespace Progress

ProgressCommand::ProgressCommand(Console* console) : console_(console) {
  const std::vector<std::string> names = Progress::Names();
  // The position in the name list is also the index into Checkpoints(), so both must keep the same
  // order.
  for (std::size_t i = 0; i < names.size(); ++i)
    insertCommand(names[i], std::make_unique<Progress::BaseCommand>(console, i));
}

std::string ProgressCommand::help() { return "Progress through the game to a given point"; }

// Each checkpoint command keeps its own player pointer, so a change, null included, has to reach
// them all as well as this command.
void ProgressCommand::setPlayer(ConsolePlayer* player) {
  for (auto& [name, checkpoint] : checkpoints_) checkpoint->setPlayer(player);
  Command::setPlayer(player);
}

void ProgressCommand::insertCommand(const std::string& name, std::unique_ptr<Progress::BaseCommand> checkpoint) {
  // The size before the append is the index the new entry is about to get, so this line must come
  // first.
  byName_.emplace(name, checkpoints_.size());
  checkpoints_.emplace_back(name, std::move(checkpoint));
}

std::vector<std::string> ProgressCommand::exec(std::vector<std::string> words) {
  std::vector<std::string> out;
  // The first word is the command itself. Listing needs no player, which is why it comes before
  // the checks.
  if (words.size() == 1) {
    for (auto& [name, checkpoint] : checkpoints_) out.push_back(name + ": " + checkpoint->help());
    return out;
  }
  const auto found = byName_.find(words[1]);
  if (found == byName_.end()) return {"Unknown progress point '" + words[1] + "'"};
  if (player_ == nullptr) return {PROFILE_NOT_SET};
  // Settled before the checkpoint runs, so a refusal leaves the profile as it was.
  if (auto refusal = RefuseOtherSlots(player_)) return {*refusal};
  out = checkpoints_[found->second].second->exec(words);
  // Read only after the steps, since they may have moved the checkpoint to another area.
  console_->send("load " + player_->getProfile()->checkpointArea());
  return out;
}

} // namespace Velkor
