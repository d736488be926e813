#pragma once

#include "core/resource.h"

#include <boost/property_tree/ptree_fwd.hpp>
#include <string>
#include <unordered_map>

namespace Velkor::Resources {

// Parses the resource index JSON. name only labels parse errors (the pack passes its path).
ResourceIndex FromString(const std::string& text, const std::string& name = "<resource index>");
// The path must be a regular file, else std::logic_error("Could not find resource file").
ResourceIndex FromFile(const std::string& path);

ResourceIndex ParseTree(const boost::property_tree::ptree& root);
std::unordered_map<std::string, SurfaceProperty> ExtractProperties(const boost::property_tree::ptree& root);
std::unordered_map<std::string, TrackCollection> ExtractAnimations(const boost::property_tree::ptree& root);

} // namespace Velkor::Resources
