/*
 * Builds a walled room in a level builder that is returned to the caller: backdrop and optional
 * script, then bounds, then floor and wall tiles.
 */
#include "samplecontent/walledroom.h"

#include "samplecontent/pictures.h"

namespace Velkor::Sample {

void SetRoomBounds(Content::LevelBuilder& room, float left, float right, float bottom, float top) {
  room.setBounds(left, right, bottom, top);
  // View left and right sit at indices 4 and 5. The shifts are relative, so setBounds must come
  // first.
  float* view = room.data.bounds + 4;
  view[0] += 0.5f;
  view[1] -= 0.5f;
}

Content::LevelBuilder WalledRoom(const std::string& level, int left, int right, int bottom, int top, int wallTop,
                                 const std::string& script, bool ceiling) {
  Content::LevelBuilder room(level);
  room.data.backdropName = ROOM_BACKDROP;
  if (!script.empty()) {
    room.data.hasRoomScript = true;
    room.data.roomScript = script;
  }
  SetRoomBounds(room, static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                static_cast<float>(top));
  // Both ends are inclusive: left 0 and right 19 give 20 columns.
  for (int x = left; x <= right; ++x) {
    room.place(STONE_TILE, static_cast<float>(x), static_cast<float>(bottom));
    room.place(GRASS_TILE, static_cast<float>(x), static_cast<float>(bottom + 1));
    if (ceiling) room.place(STONE_TILE, static_cast<float>(x), static_cast<float>(top));
  }
  // The floor loop already filled the two lower rows. With bottom 0 and wallTop 5, walls cover
  // rows 2 to 5.
  for (int y = bottom + 2; y <= wallTop; ++y) {
    room.place(STONE_TILE, static_cast<float>(left), static_cast<float>(y));
    room.place(STONE_TILE, static_cast<float>(right), static_cast<float>(y));
  }
  return room;
}

} // namespace Velkor::Sample
