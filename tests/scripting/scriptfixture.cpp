/*
 * Gives script tests a temporary folder to run in, starts script environments there and turns
 * their results into comparable text. A test sets audio, ui or i18n first, because room() passes
 * on the pointers as they are at that moment. The script's effects are then read back through
 * stored() and logText().
 */
#include "scriptfixture.h"

#include "core/utf8.h"

#include <boost/filesystem.hpp>
#include <map>
#include <sstream>

namespace Velkor::Tests {

namespace {
} // namespace

ScriptTest::ScriptTest() {
  Log::Path(Utf8::ToWide(dir.path()));
  Log::MaxLevel(Log::trace);
}

// This body runs before the members are destroyed, so the log no longer points into dir when dir
// goes.
ScriptTest::~ScriptTest() { Log::Path(Utf8::ToWide(UserFolder())); }

std::string ScriptTest::script(const std::string& name, const std::string& source) const {
  // Relative on purpose: the cwd member has made dir the working folder, so this path finds the
  // file that dir.write puts there.
  const std::string path = "scripts/" + name + ".lua";
  dir.write(path, source);
  return path;
}

std::unique_ptr<ScriptEnvironment> ScriptTest::room(const std::string& name, const std::string& source,
                                                    Scripting::LuaMember* args) {
  return std::make_unique<ScriptEnvironment>(script(name, source), "test/room.level", args, ScriptEnvironment::PATH,
                                             nullptr, &events, nullptr, audio, nullptr, ui, &store, i18n, nullptr,
                                             "quests.json");
}

std::string ScriptTest::logText() const {
  if (!boost::filesystem::exists(dir.file(Log::LOG_FILE))) return "";
  return dir.read(Log::LOG_FILE);
}

std::string ScriptTest::stored(const std::string& key) const {
  if (!store.hasItem(key)) return "<unset>";
  return Describe(store.getItem(key));
}

std::string Describe(const Scripting::LuaMember* value) {
  using Scripting::LuaTypeInfo;
  if (value == nullptr) return "_";
  std::ostringstream out;
  switch (value->type()) {
  // The quotes keep the text '2' apart from the number 2.
  case LuaTypeInfo::STRING: out << "'" << value->text() << "'"; break;
  case LuaTypeInfo::BOOLEAN: out << (value->boolean() ? "true" : "false"); break;
  // Default stream precision is six significant digits, so 0.1234567 reads 0.123457.
  case LuaTypeInfo::NUMBER: out << value->number(); break;
  case LuaTypeInfo::FUNCTION: out << "fn"; break;
  case LuaTypeInfo::TABLE: {
    // Sorting makes the text independent of the table's own order. Only the pointers are copied;
    // the values still belong to the tree.
    const std::map<std::string, Scripting::LuaMember*> sorted(value->table().begin(), value->table().end());
    out << "{";
    bool first = true;
    for (const auto& entry : sorted) {
      out << (first ? "" : ",") << entry.first << "=" << Describe(entry.second);
      first = false;
    }
    out << "}";
    break;
  }
  case LuaTypeInfo::ARRAY: {
    out << "[";
    for (size_t i = 0; i < value->array().size(); ++i) out << (i ? "," : "") << Describe(value->array()[i]);
    out << "]";
    break;
  }
  }
  return out.str();
}

} // namespace Velkor::Tests
