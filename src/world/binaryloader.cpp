/*
 * Turns a level file into the surfaces and lookup tables of a room. The load functions read and
 * parse the file; build copies the level-wide values, creates the backdrop and has createGeometry
 * make one surface per record, in file order. Resources supply textures, animations and default
 * scripts, and the records' arguments become script tables. The layout holds its surfaces as raw
 * pointers, so a guard frees them unless build reaches its end.
 */
#include "world/binaryloader.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "core/exceptions.h"
#include "core/logger.h"
#include "resources/capitalization.h"
#include "render/animation.h"
#include "render/color.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"
#include "scriptvalues/luatypes.h"

namespace Velkor {

namespace {

constexpr int32_t KIND_INVISIBLE_BOX = 2;
constexpr int32_t KIND_COLOR_RECTANGLE = 3;
constexpr int32_t KIND_EDGE_PORTAL = 7;
constexpr int32_t KIND_CAMERA_SNAP = 8;
// Resource types whose scripted surfaces are door arrival points.
constexpr int32_t TYPE_DOOR_ARRIVAL = 44;
constexpr int32_t TYPE_DOOR_ARRIVAL_ALT = 46;

// The name in a record of these four kinds is not looked up, so it need not be in the resource
// index; a colour rectangle uses it as its colour.
bool UsesResource(int32_t kind) {
  return kind != KIND_INVISIBLE_BOX && kind != KIND_COLOR_RECTANGLE && kind != KIND_EDGE_PORTAL &&
         kind != KIND_CAMERA_SNAP;
}

// Just these two spellings are false, in upper or lower case. "no", "0.0" and an empty text all
// count as true.
bool ArgumentIsFalse(const std::string& text) {
  const std::string lower = LowerAscii(text);
  return lower == "0" || lower == "false";
}

// Like the standard conversion: leading blanks skipped, the longest number taken. Text
// without a number fails the load; a number beyond the double range or not finite is
// left out, so the object uses its default for that key.
std::optional<double> NumberArgument(const ParsedArg& argument, const std::string& level) {
  const char* text = argument.value.c_str();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // strtod leaves end at the start when it finds no number, which tells unreadable text from a
  // real 0. For "12abc" it stops at the "a" and the value is 12.
  if (end == text) {
    throw EngineException("Level " + level + ": argument \"" + argument.name + "\" is not a number (\"" +
                          argument.value + "\")");
  }
  // Beyond the double range the conversion gives an infinity.
  if (!std::isfinite(value)) {
    // strtod also accepts words such as "inf" and "nan", which end up here. The level still loads,
    // unlike with text that holds no number.
    Log::Write(Log::warn, "Level " + level + ": argument \"" + argument.name + "\" (\"" + argument.value +
                              "\") is not a finite number; its default is used");
    return std::nullopt;
  }
  return value;
}

std::unique_ptr<Scripting::LuaMember> ScriptArguments(const std::vector<ParsedArg>& arguments,
                                                      const std::string& level) {
  // Plain pointers, as CreateLuaTable takes them. If a later argument throws, the map frees
  // nothing and the owning vector below does.
  std::unordered_map<std::string, Scripting::LuaMember*> table;
  // Owns the values until the table takes them over.
  std::vector<std::unique_ptr<Scripting::LuaMember>> values;
  // Names whose number could not be used. They are absent from table, so without this set a
  // duplicate would pass for the first value: with speed = 1e999 and then speed = 2, speed keeps
  // its default.
  std::unordered_set<std::string> defaulted;
  for (const ParsedArg& argument : arguments) {
    // The first value of a name stays, also one left to its default.
    if (table.count(argument.name) != 0 || defaulted.count(argument.name) != 0) continue;
    Scripting::LuaMember* value = nullptr;
    switch (argument.type) {
    case ParsedArg::NUMBER: {
      const std::optional<double> number = NumberArgument(argument, level);
      if (!number) {
        defaulted.insert(argument.name);
        continue;
      }
      value = Scripting::CreateLuaNumber(*number);
      break;
    }
    case ParsedArg::BOOLEAN: value = Scripting::CreateLuaBoolean(!ArgumentIsFalse(argument.value)); break;
    case ParsedArg::STRING: value = Scripting::CreateLuaString(argument.value); break;
    // An argument of another type adds nothing and does not reserve its name, so a later one with
    // the same name can still supply the value.
    default: continue;
    }
    // Owned before it enters the map, so that a failing insertion does not lose it.
    values.emplace_back(value);
    table.emplace(argument.name, value);
  }
  for (auto& value : values) value.release();
  return std::unique_ptr<Scripting::LuaMember>(Scripting::CreateLuaTable(table));
}

// Frees the surfaces of a layout that is not handed on.
class SurfaceGuard {
public:
  // Keeps a reference, so the layout has to outlive the guard; build declares the layout first for
  // that reason.
  explicit SurfaceGuard(SurfaceLayout& layout) : layout_(layout) {}
  ~SurfaceGuard() {
    if (armed_) FreeSurfaces(layout_);
  }
  void release() { armed_ = false; }

private:
  SurfaceLayout& layout_;
  bool armed_ = true;
};

} // namespace

class BinaryLoader::BinaryLoaderImpl {
public:
  BinaryLoaderImpl(SurfaceComposer* composer, ResourceIndex* resources)
      : composer(composer), resources(resources) {}

  // An unknown name ends the load with an error that names the level and the resource. The
  // returned reference points into the index.
  const Resource& resource(const std::string& name, const std::string& level) const {
    const auto it = resources->find(name);
    if (it == resources->end()) {
      throw std::out_of_range("Level " + level + " uses the unknown resource \"" + name + "\"");
    }
    return it->second;
  }

  void registerProperty(SurfaceLayout& layout, const Surface& surface) const {
    if (layout.properties.count(surface.atlasKey) != 0) return; // the first surface of a key decides
    const auto it = resources->find(surface.resourceName);
    // An unknown name is no error here, unlike in resource: surfaces of the kinds without a
    // resource come through as well and get default properties.
    layout.properties.emplace(surface.atlasKey, it != resources->end() ? it->second.property : SurfaceProperty());
  }

  void createGeometry(const LevelData& data, SurfaceLayout& layout, const std::string& level) {
    // With the room reserved, push_back below does not reallocate and so cannot throw after
    // surface.release() has given up ownership.
    layout.surfaces.reserve(data.records.size());
    for (const LevelRecord& record : data.records) {
      std::unique_ptr<Surface> surface(createSurface(record, data.resourceNames, layout, level));
      registerProperty(layout, *surface);
      layout.surfaces.push_back(surface.release());
    }
  }

  Surface* createSurface(const LevelRecord& record, const std::vector<std::string>& resourceNames,
                         SurfaceLayout& layout, const std::string& level) {
    // at throws on an index beyond the name list, and also on a negative one, which turns into a
    // huge size_t.
    const std::string& resourceName = resourceNames.at(size_t(record.resourceIndex));
    std::string script = record.script;
    const Resource* source = nullptr;
    if (UsesResource(record.kind)) {
      // The default case of the switch below dereferences source. UsesResource must therefore
      // return true for every kind that has no case of its own there.
      source = &resource(resourceName, level);
      // A script in the record takes precedence over the one of the resource.
      if (script.empty()) script = source->property.script;
    }

    std::unique_ptr<Surface> surface(new Surface(ScriptParameters(script, ScriptArguments(record.arguments, level)),
                                                 glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), nullptr));
    surface->translate(record.x, record.y, record.z);
    surface->scale(record.scaleX, record.scaleY);
    surface->setParallaxState(record.parallaxEnabled);
    surface->setParallaxAmount(record.parallaxAmount);
    surface->cameraSnapHeight = record.cameraSnapHeight;
    surface->kind = record.kind;
    surface->resourceName = resourceName;

    switch (record.kind) {
    case KIND_COLOR_RECTANGLE:
      // The resource name of this kind holds a colour, and a blank texture stands in for the
      // picture.
      surface->color(Color(resourceName));
      composer->textureDataBlank(surface.get());
      break;
    case KIND_INVISIBLE_BOX:
    case KIND_CAMERA_SNAP: surface->drawable = false; break;
    case KIND_EDGE_PORTAL:
      surface->drawable = false;
      // One table leads from the surface to the portal's data, the other from name0 to the
      // surface. The level name is read from the layout, so build has to set it before
      // createGeometry runs.
      layout.edgePortalData.emplace(surface.get(),
                                    EdgePortalData{record.name0, record.name1, layout.levelName, record.name2});
      layout.edgePortals.emplace(record.name0, surface.get());
      break;
    default: dressFromResource(*source, record, *surface, layout); break;
    }
    return surface.release();
  }

  void dressFromResource(const Resource& source, const LevelRecord& record, Surface& surface, SurfaceLayout& layout) {
    surface.visible = source.property.visible;
    surface.atlasKey = source.atlasKey;
    // Comes before the animation, whose sheet size is taken from the surface's pixel size.
    composer->textureData(source.atlasKey, source.property.smoothed, &surface);
    if (source.animated) {
      auto cached = animationCache.find(source.name);
      if (cached == animationCache.end()) {
        const Point frame{float(source.trackCollection.frameWidth), float(source.trackCollection.frameHeight)};
        const Point sheet{float(surface.pixelWidth), float(surface.pixelHeight)};
        cached = animationCache
                     .emplace(source.name, std::make_unique<Animation>(frame, sheet, source.trackCollection))
                     .first;
      }
      // A copy for each surface, since setTrack below must change this one alone and not the
      // prototype that later surfaces start from.
      surface.animation = std::make_unique<Animation>(*cached->second);
    }
    surface.animated = surface.animation != nullptr;
    // A record without an initial track leaves the copied animation as it is. An initial track of
    // 3 selects the track named "3".
    if (surface.animated && record.hasInitialTrack) {
      surface.animation->setTrack(std::to_string(record.initialTrack), false, true, false);
    }

    const int32_t type = source.property.type;
    // Arguments are read only from a scripted surface. A door whose sourceId is absent or not a
    // string stays out of the table and cannot be found by id.
    if ((type == TYPE_DOOR_ARRIVAL || type == TYPE_DOOR_ARRIVAL_ALT) && surface.scripted()) {
      const auto& arguments = surface.scriptArguments()->table();
      const auto sourceId = arguments.find("sourceId");
      if (sourceId != arguments.end() && sourceId->second->is(Scripting::LuaTypeInfo::STRING)) {
        layout.portalsBySourceId.emplace(sourceId->second->text(), &surface);
      }
    }
  }

  SurfaceComposer* composer;
  ResourceIndex* resources;
  std::unordered_map<std::string, std::unique_ptr<Animation>> animationCache;
};

BinaryLoader::BinaryLoader(SurfaceComposer* composer, ResourceIndex* resources)
    : impl_(std::make_unique<BinaryLoaderImpl>(composer, resources)) {}

BinaryLoader::~BinaryLoader() = default;

// The state only selects the file; messages use the plain level name.
SurfaceLayout BinaryLoader::load(const std::string& level, int state) {
  Log::Write(Log::trace, "Starting binary loader (" + level + ")");
  const std::string path = LevelFilePath(level, state);
  return build(ParseLevel(ReadLevelFile(path, level), level), level);
}

// The path also serves as the level name in messages.
SurfaceLayout BinaryLoader::load(const std::string& path) {
  return build(ParseLevel(ReadLevelFile(path, path), path), path);
}

SurfaceLayout BinaryLoader::build(const LevelData& data, const std::string& level) {
  const auto started = std::chrono::steady_clock::now();
  SurfaceLayout layout;
  SurfaceGuard guard(layout);

  layout.hasRoomScript = data.hasRoomScript;
  layout.levelName = data.levelName;
  layout.roomScript = data.roomScript;
  layout.backdropName = data.backdropName;
  // An empty name means a level without a backdrop. A name that is given must exist, or the load
  // fails.
  if (!data.backdropName.empty()) {
    const Resource& backdrop = impl_->resource(data.backdropName, level);
    layout.backdrop = impl_->composer->create(backdrop, nullptr);
    // Done before the geometry, so the backdrop's property wins if a surface of the room has the
    // same key.
    impl_->registerProperty(layout, *layout.backdrop);
    layout.backdrop->translate(-1.0f, 1.0f, -0.99f);
  }
  layout.backgroundTrack = data.backgroundTrack;
  const float* f = data.bounds;
  // The file's order differs from that of Bounds in the two middle values: 0, 10, 20, 30 is passed
  // on as 0, 20, 10, 30. The first four floats are the level bounds, the next four the view
  // bounds.
  layout.levelBounds = Bounds{f[0], f[2], f[1], f[3]};
  layout.viewBounds = Bounds{f[4], f[6], f[5], f[7]};
  layout.nameList = data.nameList;
  for (const auto& [key, names] : data.nameGroups) layout.nameGroups[key] = names; // a repeated key replaces

  impl_->createGeometry(data, layout, level);

  const auto elapsed = std::chrono::steady_clock::now() - started;
  Log::Write(Log::debug, "Parsed level in " +
                             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) +
                             " ms");
  // The last step before the return: from here on the surfaces belong to whoever receives the
  // layout.
  guard.release();
  return layout;
}

} // namespace Velkor
