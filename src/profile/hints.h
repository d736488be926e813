#pragma once

#include "profile/chancerandomizer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

class Profile;
struct GameContext;

using TextArguments = std::vector<std::pair<std::string, std::string>>;
// Turns a translation key and its arguments into the text of the current language.
using Translator = std::function<std::string(const std::string& key, const TextArguments& arguments)>;

// A group of hints that applies while its condition holds.
class HintSet {
public:
  HintSet(const std::vector<std::string>& texts, std::function<bool()>&& condition);

  void collect(std::vector<std::string>& out) const;

private:
  std::vector<std::string> texts_;
  std::function<bool()> condition_;
};

// The death screen's hint. Texts are translated once, in the language current at construction;
// conditions are read from the profile (which must outlive this) at every get().
class Hints {
public:
  Hints(Profile* profile, const Translator& translate);
  // Translated in the game's current language.
  Hints(Profile* profile, GameContext* context);
  ~Hints();

  // One candidate of the sets that apply, each equally likely.
  std::string get() const;

private:
  std::vector<HintSet> sets_;
  Distribution::ChanceRandomizer random_;
};

} // namespace Velkor
