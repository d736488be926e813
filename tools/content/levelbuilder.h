#pragma once

#include <string>
#include <vector>

#include "worlddata/levelfile.h"

namespace Velkor::Content {

// Builds level data on the game's grid, as spawned objects are placed: a cell is 0.08 x
// 0.1333 screen units, x grows right and y up, and the top-left corner of cell (gx, gy) is
// GridCoordSystem::TranslateGridToNdc of it.
class LevelBuilder {
public:
  explicit LevelBuilder(std::string levelName);

  // A surface of the resource with its top-left corner at cell (gx, gy), w x h cells in
  // size, at depth z (0 is the collision layer). The reference stays valid until the next
  // place call.
  LevelRecord& place(const std::string& resource, float gx, float gy, float w = 1.0f, float h = 1.0f,
                     float z = 0.0f);
  // A level argument of the record placed last.
  LevelBuilder& number(const std::string& name, double value);
  LevelBuilder& boolean(const std::string& name, bool value);
  LevelBuilder& text(const std::string& name, const std::string& value);
  // The record placed last.
  LevelRecord& last() { return data.records.back(); }

  // Level and view bounds in grid cells (left, right, bottom, top), inclusive of the edge
  // cells; both default to one screen around the centre.
  void setBounds(float left, float right, float bottom, float top);

  LevelData data;

private:
  int32_t resourceIndex(const std::string& resource);
};

} // namespace Velkor::Content
