#include "scripting/scriptfiles.h"

#include "core/atomicfile.h"

#include <optional>
#include <unistd.h>
#include <vector>

namespace Velkor::Scripting {

namespace {

// Where the search along one path ended.
struct Search {
  std::string file;     // the module's file, empty when none was found
  std::string refusal;  // why the first candidate that is there is no module, if it is none
  std::string tried;    // "\n\tno file '...'" for each candidate before
};

// LuaJIT's walk: templates separated by ';' (empty ones skipped), each '?' standing for the
// name with its dots as folder separators; the first readable file is taken.
Search Find(const std::string& name, const std::string& path) {
  std::string relative = name;
  for (char& c : relative)
    if (c == '.') c = '/';
  Search search;
  for (size_t start = 0; start < path.size();) {
    size_t end = path.find(';', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start);
    start = end + 1;
    if (candidate.empty()) continue;
    for (size_t at = 0; (at = candidate.find('?', at)) != std::string::npos; at += relative.size())
      candidate.replace(at, 1, relative);
    // Looked at before anything opens it: LuaJIT's own open would wait on a named pipe.
    const std::string why = IO::NotARegularFile(candidate);
    if (!why.empty()) {
      search.refusal = "\n\tcannot open '" + candidate + "': " + why;
      return search;
    }
    if (::access(candidate.c_str(), R_OK) == 0) {
      search.file = candidate;
      return search;
    }
    search.tried += "\n\tno file '" + candidate + "'";
  }
  return search;
}

// package[field] of the searcher's package table (upvalue 1).
std::string PathOf(lua_State* L, const char* field, bool& found) {
  lua_getfield(L, lua_upvalueindex(1), field);
  const char* path = lua_tostring(L, -1);
  found = path != nullptr;
  std::string text = found ? path : "";
  lua_pop(L, 1);
  return text;
}

// Pushes what the Lua searcher answers; false when that is an error message to raise.
bool SearchLuaFile(lua_State* L, const std::string& name) {
  bool found = false;
  const std::string path = PathOf(L, "path", found);
  if (!found) {
    lua_pushstring(L, "'package.path' must be a string");
    return false;
  }
  const Search search = Find(name, path);
  if (search.file.empty()) {
    lua_pushstring(L, (search.tried + search.refusal).c_str());
    return true;
  }
  if (LoadScriptFile(L, search.file) == 0) return true;
  const std::string why = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  lua_pushstring(L, ("error loading module '" + name + "' from file '" + search.file + "':\n\t" + why).c_str());
  return false;
}

// Replaces package.loaders[2]. No C++ object is alive where the error is raised.
int SearchLua(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  if (!SearchLuaFile(L, name)) return lua_error(L);
  return 1;
}

// Pushes the refusal when an odd file stands where LuaJIT's native searcher would open one.
bool RefuseNative(lua_State* L, const std::string& name, bool root) {
  std::string target = name;
  if (root) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return false;
    target = name.substr(0, dot);
  }
  bool found = false;
  const std::string path = PathOf(L, "cpath", found);
  if (!found) return false;
  const Search search = Find(target, path);
  if (search.refusal.empty()) return false;
  lua_pushstring(L, (search.tried + search.refusal).c_str());
  return true;
}

// Wraps package.loaders[3] and [4] (upvalue 2, upvalue 3 true for the root searcher): they
// open each candidate with fopen, which waits on a named pipe, and then dlopen it.
int SearchNative(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  if (RefuseNative(L, name, lua_toboolean(L, lua_upvalueindex(3)) != 0)) return 1;
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// The parser is handed a script a part at a time from the guarded open: with no size limit,
// a copy of the whole file could take all memory.
constexpr size_t CHUNK_BYTES = 64 * 1024;

struct ChunkReader {
  IO::InputFile& file;
  std::vector<char> buffer;
  std::string failure;  // why a read failed; the parser is then told the file ended
};

// A lua_Reader: no exception may cross the parser.
const char* ReadChunk(lua_State*, void* data, size_t* size) {
  auto& reader = *static_cast<ChunkReader*>(data);
  *size = 0;
  if (!reader.failure.empty()) return nullptr;
  try {
    *size = reader.file.read(reader.buffer.data(), reader.buffer.size());
  } catch (const IO::ReadError& e) {
    reader.failure = e.reason();
    *size = 0;
  }
  return *size == 0 ? nullptr : reader.buffer.data();
}

} // namespace

int LoadScriptFile(lua_State* L, const std::string& path) {
  std::optional<IO::InputFile> file;
  try {
    // Scripts have no size limit of their own, as when LuaJIT read them.
    file.emplace(path, IO::ANY_SIZE);
  } catch (const IO::ReadError& e) {
    lua_pushstring(L, ("cannot open " + path + ": " + e.reason()).c_str());
    return LUA_ERRFILE;
  }
  ChunkReader reader{*file, std::vector<char>(CHUNK_BYTES), {}};
  const int status = lua_load(L, ReadChunk, &reader, ("@" + path).c_str());
  if (reader.failure.empty()) return status;
  // The parser saw the end of what could be read, which may have parsed: the read error stands.
  lua_pop(L, 1);
  lua_pushstring(L, ("cannot read " + path + ": " + reader.failure).c_str());
  return LUA_ERRFILE;
}

void InstallModuleSearchers(lua_State* L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "package");
  lua_getfield(L, -1, "loaders");
  lua_pushvalue(L, -2);
  lua_pushcclosure(L, SearchLua, 1);
  lua_rawseti(L, -2, 2);
  for (const int slot : {3, 4}) {
    lua_pushvalue(L, -2);
    lua_rawgeti(L, -2, slot);
    lua_pushboolean(L, slot == 4);
    lua_pushcclosure(L, SearchNative, 3);
    lua_rawseti(L, -2, slot);
  }
  lua_pop(L, 2);
}

} // namespace Velkor::Scripting
