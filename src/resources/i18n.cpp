/*
 * Looks a key up in the current language, then in the default one, and fills the markers of the
 * text found. find reports a miss as null, so t can fall back without logging; getDefault is the
 * last stop, where a miss is logged and then either thrown or answered with the key itself.
 */
#include "resources/i18n.h"

#include "core/logger.h"
#include "resources/capitalization.h"

#include <algorithm>
#include <stdexcept>

namespace Velkor {

namespace {
// Every marker present before this pair is replaced once; inserted text is not searched again.
void Fill(std::string& text, const std::string& name, const std::string& value) {
  const std::string marker = "%" + name + "%";
  // Resuming after the inserted value keeps a value that contains its own marker from being
  // replaced forever.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}
} // namespace

I18n::I18n(Intl::LanguageTable languages, const std::string& defaultLanguage)
    : current_(defaultLanguage), languages_(std::move(languages)), default_(defaultLanguage) {}

void I18n::lang(const std::string& code) { current_ = languages_.count(code) != 0 ? code : default_; }

const std::string* I18n::find(const std::string& code, const std::string& key) const {
  const auto language = languages_.find(code);
  if (language == languages_.end()) return nullptr;
  const auto text = language->second.find(key);
  return text != language->second.end() ? &text->second : nullptr;
}

std::string I18n::t(const std::string& key, const Values& values) const {
  const std::string* text = find(current_, key);
  std::string result = text != nullptr ? *text : getDefault(key);
  // Pairs are applied in order, so a marker inside an earlier value is filled by a later pair.
  for (const auto& [name, value] : values) Fill(result, name, value);
  return result;
}

std::string I18n::getDefault(const std::string& key) const {
  if (const std::string* text = find(default_, key)) return *text;
  Log::Write(Log::error, "Could not find i18n key '" + key + "'");
  if (!allowFailure_) throw std::out_of_range("Could not find i18n key '" + key + "'");
  return key;
}

std::vector<Intl::LangEntry> I18n::languages() const {
  std::vector<Intl::LangEntry> entries;
  for (const auto& [code, keys] : languages_) {
    // A language without this key is listed under its code.
    const auto name = keys.find("__langname");
    entries.push_back({name != keys.end() ? name->second : code, code});
  }
  std::sort(entries.begin(), entries.end(), [this](const Intl::LangEntry& a, const Intl::LangEntry& b) {
    const bool aDefault = a.code == default_;
    const bool bDefault = b.code == default_;
    // Exactly one of the two is the default here, and it sorts first whatever its name is.
    if (aDefault != bDefault) return aDefault;
    return LowerAscii(a.name) < LowerAscii(b.name);
  });
  return entries;
}

} // namespace Velkor
