/*
 * Collects level data piece by piece: place turns a grid rectangle into a record in screen units,
 * and the argument calls then add to the record placed last. Resource names are gathered on the
 * way, and records refer to them by index. The finished data member is what the level writer
 * serializes.
 */
#include "content/levelbuilder.h"

#include <algorithm>
#include <cstdio>

#include "render/gridcoordsystem.h"

namespace Velkor::Content {

namespace {

// Nine significant digits are enough to bring any float back exactly; 1.5 stays 1.5, without
// trailing zeros.
std::string NumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

} // namespace

LevelBuilder::LevelBuilder(std::string levelName) {
  data.levelName = std::move(levelName);
  // Index 0 is the empty name: colour and invisible surfaces use it.
  data.resourceNames.push_back("");
  // Both edge cells count, so this is 25 columns by 15 rows. At 0.08 by 0.1333 units a cell, that
  // is 2 by 2 units, one full screen.
  setBounds(-12.0f, 12.0f, -7.0f, 7.0f);
}

// Reuses the index of a known name and appends a new one otherwise. Names are not removed or
// reordered here, since records already hold their indexes.
int32_t LevelBuilder::resourceIndex(const std::string& resource) {
  const auto found = std::find(data.resourceNames.begin(), data.resourceNames.end(), resource);
  if (found != data.resourceNames.end()) return static_cast<int32_t>(found - data.resourceNames.begin());
  data.resourceNames.push_back(resource);
  return static_cast<int32_t>(data.resourceNames.size() - 1);
}

LevelRecord& LevelBuilder::place(const std::string& resource, float gx, float gy, float w, float h, float z) {
  const auto ndc = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, w, h});
  LevelRecord record;
  record.kind = 1;
  record.resourceIndex = resourceIndex(resource);
  record.x = ndc.x;
  record.y = ndc.y;
  record.z = z;
  record.scaleX = ndc.w;
  record.scaleY = ndc.h;
  data.records.push_back(record);
  return data.records.back();
}

// Needs a record to attach to: last() on a level without records is undefined behaviour, so call
// place first. The same holds for boolean and text.
LevelBuilder& LevelBuilder::number(const std::string& name, double value) {
  last().arguments.push_back({name, NumberText(value), ParsedArg::NUMBER});
  return *this;
}

LevelBuilder& LevelBuilder::boolean(const std::string& name, bool value) {
  last().arguments.push_back({name, value ? "true" : "false", ParsedArg::BOOLEAN});
  return *this;
}

LevelBuilder& LevelBuilder::text(const std::string& name, const std::string& value) {
  last().arguments.push_back({name, value, ParsedArg::STRING});
  return *this;
}

void LevelBuilder::setBounds(float left, float right, float bottom, float top) {
  // A cell spans from its top-left corner to the corner of the cell right and below it.
  const auto low = GridCoordSystem::TranslateGridToNdc({left, bottom - 1.0f, 0.0f, 0.0f, 0.0f});
  // The right edge of cell 12 is the left edge of cell 13, hence the added 1.
  const auto high = GridCoordSystem::TranslateGridToNdc({right + 1.0f, top, 0.0f, 0.0f, 0.0f});
  const float bounds[8] = {low.x, high.x, low.y, high.y, low.x, high.x, low.y, high.y};
  std::copy(bounds, bounds + 8, data.bounds);
}

} // namespace Velkor::Content
