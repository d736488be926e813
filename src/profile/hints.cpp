/*
 * Collects groups of hint texts, each with a condition on the profile, and draws one text at
 * random on request. The constructor translates all the texts up front and stores them next to
 * small functions that read the profile. A request goes through the groups in order, gathers the
 * texts whose condition holds at that moment and picks from the combined list. The groups keep the
 * raw profile pointer, so nothing here works after the profile is gone.
 */
#include "profile/hints.h"

#include "core/gamecontext.h"
#include "resources/i18n.h"

#include "profile/profile.h"

#include <cmath>

namespace Velkor {

namespace {

// Splits the early game from the rest: one group applies until this room is visited, another from
// then on.
const std::string TOWN_SQUARE = "town-1/town-1-square.level";

struct Hint {
  std::string key;
  TextArguments arguments;
};

// Keeps the order of the hints and calls the translator once for each.
std::vector<std::string> Translate(const Translator& translate, const std::vector<Hint>& hints) {
  std::vector<std::string> texts;
  for (const Hint& hint : hints) texts.push_back(translate(hint.key, hint.arguments));
  return texts;
}

// Button placeholders such as {input: menu} are handed to the translator as argument text; they
// are not resolved here.
std::vector<std::string> generic(const Translator& translate) {
  return Translate(translate, {{"hints.hint-1", {{"button", "{input: menu}"}}},
                               {"hints.hint-2", {}},
                               {"hints.hint-3", {}},
                               {"hints.hint-4", {}},
                               {"hints.hint-5", {}},
                               {"hints.hint-6", {}},
                               {"hints.hint-7", {}},
                               {"hints.hint-8", {}},
                               {"hints.hint-9", {}},
                               {"hints.hint-10", {{"button", "{input: fight}"}}},
                               {"hints.hint-11", {}},
                               {"hints.hint-12", {}},
                               {"hints.hint-13", {}},
                               {"hints.hint-14", {}}});
}

std::vector<std::string> intro(const Translator& translate) {
  return Translate(translate, {{"hints.hint-15", {{"button", "{input: heal}"}}},
                               {"hints.hint-16", {{"button", "{input: jump}"}}},
                               {"hints.hint-17", {{"button", "{input: menu}"}}},
                               {"hints.hint-18", {}},
                               {"hints.hint-19", {{"button", "{gui:generic_1}"}}},
                               {"hints.hint-20", {{"button1", "{input: fight}"}, {"button2", "{input: fight}"}}}});
}

std::vector<std::string> afterMagnus(const Translator& translate) {
  return Translate(translate,
                   {{"hints.hint-21", {{"button1", "{input: block}"}, {"button2", "{input: secondary}"}}},
                    {"hints.hint-22", {}},
                    {"hints.hint-23",
                     {{"button1", "{input: pause}"}, {"button2", "{input: prev}"}, {"button3", "{input: next}"}}},
                    {"hints.hint-24", {}}});
}

// Shorthand for hints whose texts take no arguments.
std::vector<Hint> Plain(std::initializer_list<const char*> keys) {
  std::vector<Hint> hints;
  for (const char* key : keys) hints.push_back({key, {}});
  return hints;
}

} // namespace

HintSet::HintSet(const std::vector<std::string>& texts, std::function<bool()>&& condition)
    : texts_(texts), condition_(std::move(condition)) {}

// Appends and leaves earlier entries alone, so that several sets can fill one list in turn.
void HintSet::collect(std::vector<std::string>& out) const {
  if (condition_()) out.insert(out.end(), texts_.begin(), texts_.end());
}

// The context is read at once and must not be null. The lambda is a temporary, which is enough
// because the other constructor uses the translator only while it runs.
Hints::Hints(Profile* profile, GameContext* context)
    : Hints(profile, [i18n = context->i18n](const std::string& key, const TextArguments& arguments) {
        return i18n->t(key, arguments);
      }) {}

Hints::Hints(Profile* profile, const Translator& translate) {
  // Stores the character pointer, not a copy of the text. Pass only literals or strings that last
  // as long as the set, as TOWN_SQUARE does.
  const auto visited = [profile](const char* level) { return [profile, level] { return profile->roomVisited(level); }; };
  // Keep this unconditional set: without it the candidate list in get() could be empty, and size()
  // - 1 there would wrap around.
  sets_.emplace_back(generic(translate), [] { return true; });
  sets_.emplace_back(intro(translate), [profile] { return !profile->roomVisited(TOWN_SQUARE); });
  sets_.emplace_back(Translate(translate, {{"hints.hint-44", {}}, {"hints.hint-45", {{"button", "{input: block}"}}}}),
                     [profile] { return profile->specialUnlocked(); });
  sets_.emplace_back(afterMagnus(translate), [profile] { return profile->secondaryUnlocked(0); });
  sets_.emplace_back(Translate(translate, {{"hints.hint-41", {}}, {"hints.hint-42", {{"button", "{input: fight}"}}}}),
                     [profile] { return profile->charmUnlocked(CharmType::Magic, 0); });
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-25", "hints.hint-26", "hints.hint-27", "hints.hint-28"})),
                     visited(TOWN_SQUARE.c_str()));
  // Asks whether the flag exists, not for its value, so a flag stored as false also ends this
  // hint.
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-43"})),
                     [profile] { return !profile->hasBoolean("8a8792cb-71bf-4a3e-b40d-07daca1696c1"); });
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-29", "hints.hint-30", "hints.hint-31"})),
                     visited("poison/poison-01.level"));
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-32", "hints.hint-33"})),
                     visited("necromancer/necro-01-entrance.level"));
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-34", "hints.hint-35", "hints.hint-36"})),
                     [profile] { return profile->questUnlocked("GRAVEYARD_QUEST_1"); });
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-37", "hints.hint-38", "hints.hint-39"})),
                     visited("bone-church/bone-01.level"));
  sets_.emplace_back(Translate(translate, Plain({"hints.hint-40"})), visited("djungle/entrance.level"));
}

Hints::~Hints() = default;

// Every text has the same chance, so a larger set is drawn from more often. A profile with no
// progress has 14 general, 6 introductory and 1 further candidate; a draw of 0.5 gives 0.5 * 21 =
// 10.5, hence index 10.
std::string Hints::get() const {
  std::vector<std::string> candidates;
  for (const HintSet& set : sets_) set.collect(candidates);
  // The first set always applies, so there is always a candidate.
  const auto index = static_cast<std::size_t>(std::floor(random_.next() * static_cast<double>(candidates.size())));
  // Guards the upper end: a draw of exactly 1.0 would give an index one past the last candidate.
  return candidates[std::min(index, candidates.size() - 1)];
}

} // namespace Velkor
