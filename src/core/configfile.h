#pragma once

#include "core/config.h"

#include <string>

namespace Velkor::Config {

extern const std::string DEFAULT_CONFIG;
extern const std::string WIDTH_KEY;
extern const std::string HEIGHT_KEY;

// The window sizes the display can take, bounds included.
struct SizeRange {
  int32_t minWidth = 0;
  int32_t maxWidth = 0;
  int32_t minHeight = 0;
  int32_t maxHeight = 0;
};

// Replaces the folder's "config.json" whole (an interrupted write leaves the old file).
void SaveContext(const SettingsContext& record, const std::wstring& folder);
// Missing or unconvertible scalars come from defaults; bindings come only from the
// file. Unreadable files, bad binding values and bad binding names throw.
SettingsContext LoadContext(const SettingsContext& defaults, const std::wstring& folder);
// Puts a width or height outside range back to the fallback's, with a warning naming
// the key. True when anything was put back, so the caller can write the record.
bool CorrectWindowSize(WindowParams& params, const WindowParams& fallback, const SizeRange& range);
// Writes defaults when "config.json" is missing or not a regular file.
void WriteDefaultConfigIfMissing(const SettingsContext& defaults, const std::wstring& folder);

} // namespace Velkor::Config
