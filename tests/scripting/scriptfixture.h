#pragma once

#include "core/eventaggregator.h"
#include "core/logger.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"
#include "scripting/store.h"
#include "support/fakes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// Runs in a fresh working folder with a "scripts" folder, logging into it.
class ScriptTest : public ::testing::Test {
protected:
  ScriptTest();
  ~ScriptTest() override;

  // Writes scripts/<name>.lua and returns its path relative to the working folder.
  std::string script(const std::string& name, const std::string& source) const;
  // A room-style environment: no player or entity, the fixture's hub and store.
  std::unique_ptr<ScriptEnvironment> room(const std::string& name, const std::string& source,
                                          Scripting::LuaMember* args = nullptr);
  std::string logText() const;
  // The stored value of key as text, or "<unset>".
  std::string stored(const std::string& key) const;

  TempDir dir;
  ScopedCwd cwd{dir.path()};
  EventAggregator events;
  Scripting::Store store;
  AudioPlayer* audio = nullptr;
  I18n* i18n = nullptr;
  Scripting::UIHost* ui = nullptr;
};

// Lua source for the start of a test script: try(f, ...) calls f in protected mode and gives
// its error message (or its first result).
inline const std::string LUA_TRY = "local function try(f, ...) local ok, err = pcall(f, ...); return err end\n";

// A canonical text of a value tree: tables with sorted keys, arrays with _ for holes.
std::string Describe(const Scripting::LuaMember* value);

} // namespace Velkor::Tests
