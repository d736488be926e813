#pragma once

#include "app/config.h"

#include <string>

namespace Velkor::Config {

extern const std::string DEFAULT_CONFIG;

// Replaces the folder's "config.json" whole (an interrupted write leaves the old file).
void SaveContext(const SettingsContext& record, const std::wstring& folder);
// Missing or unconvertible scalars come from defaults; bindings come only from the
// file. Unreadable files, bad binding values and bad binding names throw.
SettingsContext LoadContext(const SettingsContext& defaults, const std::wstring& folder);
// Writes defaults when "config.json" is missing or not a regular file.
void WriteDefaultConfigIfMissing(const SettingsContext& defaults, const std::wstring& folder);

} // namespace Velkor::Config
