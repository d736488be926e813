#include "samplecontent/storyshrine.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/painter.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
const Rgba PLINTH{92, 84, 104, 255};
const Rgba COVER{128, 40, 52, 255};
const Rgba PAGES{240, 228, 200, 255};
const Rgba GILT{230, 180, 70, 255};

// An open book on a stone plinth.
Content::Image Book() {
  Content::Image picture = Content::Image::Filled(CELL, CELL, 0, 0, 0, 0);
  Painter p(picture);
  p.fill(4, 8, 8, 8, PLINTH);
  p.fill(2, 7, 12, 2, PLINTH);
  p.fill(1, 3, 14, 4, COVER);
  p.fill(2, 2, 5, 4, PAGES);
  p.fill(9, 2, 5, 4, PAGES);
  p.fill(7, 1, 2, 1, GILT);
  return picture;
}

} // namespace

void AddStoryShrinePictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  Sheet book;
  book.frameWidth = CELL;
  book.frameHeight = CELL;
  book.addFrame("default", Book());
  // Touched but never in the way, like the start room's shrine.
  SurfaceProperty property;
  property.type = 44;
  property.resolve = false;
  property.script = STORY_BOOK_SCRIPT;
  AddSheet(STORY_BOOK, book, property, atlas, pack);
}

void WriteStoryShrine(const std::string& root) {
  constexpr int LEFT = -12;
  Content::LevelBuilder room =
      WalledRoom(STORY_SHRINE_LEVEL, LEFT, LEFT + STORY_SHRINE_COLUMNS - 1, -7, 7, 7, STORY_SHRINE_SCRIPT, true);
  // Where a game started in this room lands, so the book is at hand at once.
  room.place(STORY_BOOK, 0, -5);
  room.place(DOORWAY, LEFT + STORY_SHRINE_DOOR_COLUMN, -4, 1, 2);
  room.text("sourceId", STORY_SHRINE_DOOR).text("targetId", VAULT_SHRINE_DOOR).text("destination", VAULT_LEVEL);
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
