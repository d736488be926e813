/*
 * Turns the resource index JSON into a map by resource name. Text and file input both end in
 * ParseTree, which first collects animations and surface properties into tables of their own and
 * then joins them to the entries by name. The entry list is required, while the other two sections
 * may be absent. An animation or property whose name matches no entry is dropped.
 */
#include "resources/resourcemap.h"

#include "core/jsonio.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <stdexcept>

namespace Velkor::Resources {

using boost::property_tree::ptree;

namespace {
constexpr size_t BUCKET_HINT = 10;

// Absent or unconvertible values leave the default in place.
template <typename T>
void ReadOptional(const ptree& node, const char* key, T& field) {
  // The optional is empty both when the key is absent and when its text does not convert to T, so
  // a mistyped value passes without an error.
  if (auto value = node.get_optional<T>(key)) field = *value;
}
} // namespace

ResourceIndex FromString(const std::string& text, const std::string& name) {
  return ParseTree(Json::ReadString(text, name));
}

ResourceIndex FromFile(const std::string& path) {
  boost::system::error_code error;
  // The error code keeps a failed check from throwing a filesystem exception; it ends in the same
  // logic_error as a missing file.
  if (!boost::filesystem::is_regular_file(path, error)) throw std::logic_error("Could not find resource file");
  return ParseTree(Json::ReadFile(path));
}

ResourceIndex ParseTree(const ptree& root) {
  ResourceIndex result(BUCKET_HINT);
  // Throws when the section is absent, unlike the optional lookups used for animations and
  // properties.
  const ptree& entries = root.get_child("resources");
  const auto animations = ExtractAnimations(root);
  const auto properties = ExtractProperties(root);
  for (const auto& child : entries) {
    const auto key = child.second.get_optional<std::string>("key");
    const auto value = child.second.get_optional<std::string>("value");
    if (!key || !value) continue;
    Resource resource;
    // The names cross over here: the JSON's "value" is the atlas key, and its "key" is the
    // resource's name and the key of the map.
    resource.atlasKey = *value;
    resource.name = *key;
    if (auto property = properties.find(*key); property != properties.end()) resource.property = property->second;
    if (auto animation = animations.find(*key); animation != animations.end()) {
      resource.animated = true;
      resource.trackCollection = animation->second;
    }
    // When a name occurs twice, emplace keeps the first entry and ignores the later one.
    result.emplace(*key, std::move(resource));
  }
  return result;
}

std::unordered_map<std::string, SurfaceProperty> ExtractProperties(const ptree& root) {
  std::unordered_map<std::string, SurfaceProperty> result(BUCKET_HINT);
  const auto section = root.get_child_optional("properties");
  if (!section) return result;
  // Walking the children takes each name as it stands; a path lookup would split a name at its
  // dots.
  for (const auto& [name, node] : *section) {
    SurfaceProperty property;
    ReadOptional(node, "physics", property.physics);
    ReadOptional(node, "signal", property.signal);
    ReadOptional(node, "type", property.type);
    ReadOptional(node, "behaviour", property.behaviour);
    ReadOptional(node, "baseDamage", property.baseDamage);
    ReadOptional(node, "activated", property.activated);
    ReadOptional(node, "resolve", property.resolve);
    ReadOptional(node, "gravity", property.gravity);
    ReadOptional(node, "visible", property.visible);
    ReadOptional(node, "script", property.script);
    ReadOptional(node, "treatAsCollider", property.treatAsCollider);
    ReadOptional(node, "smoothed", property.smoothed);
    result.emplace(name, std::move(property));
  }
  return result;
}

std::unordered_map<std::string, TrackCollection> ExtractAnimations(const ptree& root) {
  std::unordered_map<std::string, TrackCollection> result(BUCKET_HINT);
  const auto section = root.get_child_optional("animations");
  if (!section) return result;
  for (const auto& [name, node] : *section) {
    TrackCollection collection;
    // Frame sizes, the track list and each track's start and end are required: a missing or
    // unconvertible one throws and stops the whole index from loading. Only fps falls back, to 1.
    collection.frameWidth = node.get<int32_t>("frameWidth");
    collection.frameHeight = node.get<int32_t>("frameHeight");
    for (const auto& [trackName, track] : node.get_child("tracks")) {
      collection.tracks.push_back(
          {trackName, track.get<int32_t>("start"), track.get<int32_t>("end"), track.get<int32_t>("fps", 1)});
    }
    result.emplace(name, std::move(collection));
  }
  return result;
}

} // namespace Velkor::Resources
