#pragma once

#include "resources/lang.h"

#include <string>
#include <utility>
#include <vector>

namespace Velkor {

// The translation service: keys to texts of the current language, falling back
// to the default language, with %name% markers filled in.
class I18n {
public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  static Intl::LanguageTable ReadLanguages() { return Intl::ReadAllLanguages(); }

  I18n(Intl::LanguageTable languages, const std::string& defaultLanguage);

  const std::string& lang() const { return current_; }
  // An unknown code selects the default language.
  void lang(const std::string& code);

  std::string t(const std::string& key, const Values& values = {}) const;
  std::string getDefault(const std::string& key) const;

  // On (the default), a key found in no language logs an error and shows as
  // itself; off, it raises std::out_of_range (for checking that packs are complete).
  void setAllowFailure(bool allow) { allowFailure_ = allow; }

  // The default language first, the others by display name, ignoring ASCII case.
  std::vector<Intl::LangEntry> languages() const;

private:
  const std::string* find(const std::string& code, const std::string& key) const;

  std::string current_;
  Intl::LanguageTable languages_;
  std::string default_;
  bool allowFailure_ = true;
};

} // namespace Velkor
