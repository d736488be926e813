#pragma once

#include <lua.hpp>
#include <string>

namespace Velkor::Scripting {

// Loads the script file at path as a chunk named "@path" and pushes it, or pushes the
// error message ("cannot open <path>: <why>" when it cannot be opened, "cannot read
// <path>: <why>" when a read fails) and returns a Lua error status. The file is opened
// through the guarded open, so a named pipe, a device or a folder in its place is refused at
// once instead of being waited on or read, and handed to the parser in parts, never whole.
int LoadScriptFile(lua_State* L, const std::string& path);

// Makes `require` find modules along package.path and package.cpath as LuaJIT's own
// searchers do, except that only a regular file is taken: the first candidate that is
// there and is anything else ends the search with the error of a missing module, naming
// it and why. Lua modules are loaded with LoadScriptFile; native libraries are still
// loaded by LuaJIT, once no odd file stands on their path.
void InstallModuleSearchers(lua_State* L);

} // namespace Velkor::Scripting
