#include "samplecontent/playerpictures.h"

#include "samplecontent/equipment.h"
#include "samplecontent/hudicons.h"
#include "samplecontent/inventorycontent.h"
#include "samplecontent/mapcontent.h"
#include "samplecontent/sheet.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Velkor::Sample {

namespace {

// The player's sheets are 80 x 80 frames. The figure stands in the middle with its feet on
// row 64 and its head at row 40, where the engine draws them over the player's body.
constexpr int FRAME = 80;
constexpr int ICON = 16;

// The poses every sheet has: stand, step, in the air, the forward strike, the strike down
// from the air, the shield raised on the ground and in the air, and an item held out (the
// arm as in the strike, the sword left at rest).
enum Pose {
  STAND = 0,
  STEP = 1,
  AIR = 2,
  ACTION = 3,
  DOWN_STRIKE = 4,
  BLOCK = 5,
  BLOCK_AIR = 6,
  USE = 7,
  POSES = 8
};

const Rgba WHITE{250, 246, 236, 255};
const Rgba LEATHER{104, 70, 40, 255};
const Rgba STEEL{168, 172, 186, 255};
const Rgba DARK_STEEL{70, 72, 84, 255};
const Rgba GOLD{242, 196, 60, 255};
const Rgba DARK_GOLD{176, 128, 30, 255};
const Rgba HEART_RED{214, 38, 58, 255};
const Rgba FLAME{255, 170, 60, 255};

// The armour levels' colours, also used by the shields of the same level.
const std::array<Rgba, 4> ARMOUR_COLOURS = {Rgba{196, 28, 52, 255}, Rgba{36, 164, 88, 255},
                                            Rgba{62, 118, 204, 255}, Rgba{46, 44, 58, 255}};
const std::array<Rgba, 3> BLADE_COLOURS = {Rgba{70, 100, 226, 255}, Rgba{118, 84, 206, 255},
                                           Rgba{64, 178, 124, 255}};

// Our poses, then those the shield, the gauntlet and the lantern set on their carrier.
std::vector<Track> PoseTracks() {
  const auto one = [](const std::string& name, Pose pose) { return Track{name, pose, pose, 10}; };
  return {Track{"idle", STAND, STAND, 1},
          Track{"walk", STAND, STEP, 8},
          one("jump", AIR),
          one("fall", AIR),
          one("land", STAND),
          Track{"climb", STAND, STEP, 6},
          one("hurt", AIR),
          one("attack", ACTION),
          one("attack_down", DOWN_STRIKE),
          one("engage_blocking", BLOCK),
          one("blocking", BLOCK),
          one("engage_blocking_air", BLOCK_AIR),
          one("blocking_air", BLOCK_AIR),
          one("gauntlet_shoot", USE),
          one("gauntlet_empty", STAND),
          one("gauntlet_shoot_air", AIR),
          one("gauntlet_empty_air", AIR),
          one("gauntlet_shoot_ladder", STAND),
          one("gauntlet_empty_ladder", STAND),
          one("lantern_use", USE),
          one("lantern_use_air", AIR),
          one("lantern_use_ladder", STAND),
          // The save-slot screen's figure raises its sword, then holds it up.
          Track{"raise_sword", STAND, ACTION, 6},
          one("raise_sword_single_frame", ACTION)};
}

// A sheet of the poses, each drawn by draw(painter, pose).
Sheet PoseSheet(const std::function<void(Painter&, Pose)>& draw) {
  Sheet sheet;
  sheet.frameWidth = FRAME;
  sheet.frameHeight = FRAME;
  for (int pose = 0; pose < POSES; ++pose) {
    Content::Image frame = Content::Image::Filled(FRAME, FRAME, 0, 0, 0, 0);
    Painter painter(frame);
    draw(painter, static_cast<Pose>(pose));
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks = PoseTracks();
  return sheet;
}

void Figure(Painter& p, Pose pose, const Rgba& armour) {
  // Head, torso and the arm in the marker colour, so the whole figure can be found.
  p.fill(37, 40, 6, 6, PLAYER_MARKER);
  p.fill(35, 46, 10, 10, PLAYER_MARKER);
  switch (pose) {
  case STAND:
    p.fill(36, 56, 3, 8, PLAYER_MARKER);
    p.fill(41, 56, 3, 8, PLAYER_MARKER);
    break;
  case STEP:
    p.fill(34, 56, 3, 8, PLAYER_MARKER);
    p.fill(43, 56, 3, 8, PLAYER_MARKER);
    break;
  case AIR: p.fill(36, 56, 8, 5, PLAYER_MARKER); break;
  case ACTION:
  case USE:
    p.fill(36, 56, 3, 8, PLAYER_MARKER);
    p.fill(41, 56, 3, 8, PLAYER_MARKER);
    p.fill(45, 48, 7, 3, PLAYER_MARKER);
    break;
  case DOWN_STRIKE:
    // Knees drawn up behind, both fists under the body driving the blade down.
    p.fill(35, 56, 5, 4, PLAYER_MARKER);
    p.fill(32, 57, 4, 3, PLAYER_MARKER);
    p.fill(39, 56, 4, 4, PLAYER_MARKER);
    break;
  case BLOCK:
    // Braced: the front foot forward, the arm held out to the grip behind the shield.
    p.fill(34, 56, 3, 8, PLAYER_MARKER);
    p.fill(42, 56, 3, 8, PLAYER_MARKER);
    p.fill(45, 49, 5, 3, PLAYER_MARKER);
    break;
  case BLOCK_AIR:
    p.fill(36, 56, 8, 5, PLAYER_MARKER);
    p.fill(45, 49, 5, 3, PLAYER_MARKER);
    break;
  default: break;
  }
  // The armour: a helmet and a breastplate in the level's colour, and an eye.
  p.fill(37, 40, 6, 2, armour);
  p.fill(37, 48, 6, 6, armour);
  p.put(41, 43, WHITE);
}

void Sword(Painter& p, Pose pose, const Rgba& blade) {
  if (pose == ACTION) {
    p.fill(51, 48, 2, 3, LEATHER);
    p.fill(53, 49, 16, 1, blade);
    p.fill(53, 48, 15, 1, STEEL);
  } else if (pose == DOWN_STRIKE) {
    // Point down, under the middle of the figure, where the downward strike hits.
    p.fill(39, 60, 3, 2, LEATHER);
    p.fill(37, 62, 7, 1, STEEL);
    p.fill(40, 63, 1, 14, blade);
    p.fill(39, 63, 1, 13, STEEL);
  } else {
    for (int i = 0; i < 12; ++i) p.put(33 - i / 4, 44 + i, blade);
    p.fill(33, 43, 2, 2, LEATHER);
  }
}

void Shield(Painter& p, Pose pose, const Rgba& face) {
  if (pose == BLOCK || pose == BLOCK_AIR) {
    // Raised at arm's length, covering the figure from helmet to knee.
    const int top = pose == BLOCK_AIR ? 40 : 42;
    p.fill(47, top, 6, 16, face);
    p.frame(47, top, 6, 16, STEEL);
    p.fill(49, top + 6, 2, 4, STEEL);
    return;
  }
  const int top = pose == AIR || pose == DOWN_STRIKE ? 45 : 47;
  // It overlaps the figure's front, so that it is seen to be drawn over it.
  p.fill(43, top, 7, 9, face);
  p.frame(43, top, 7, 9, STEEL);
}

using ItemDrawing = std::function<void(Painter&, Pose)>;

// An item shows held out in the pose of its use (and the strike's, which draws no item).
bool HeldOut(Pose pose) { return pose == ACTION || pose == USE; }

void Gauntlet(Painter& p, Pose pose) {
  const int x = HeldOut(pose) ? 51 : 44;
  p.fill(x, 48, 4, 4, STEEL);
  p.frame(x, 48, 4, 4, DARK_STEEL);
}

void HeldLantern(Painter& p, Pose pose) {
  const int x = HeldOut(pose) ? 52 : 45;
  p.fill(x + 1, 48, 1, 3, DARK_STEEL);
  p.fill(x, 51, 4, 4, FLAME);
  p.frame(x, 51, 4, 4, DARK_STEEL);
}

void Wand(Painter& p, Pose pose) {
  const int length = HeldOut(pose) ? 12 : 7;
  p.fill(45, 49, length, 1, LEATHER);
  p.put(45 + length, 49, WHITE);
}

void Magnet(Painter& p, Pose pose) {
  const int x = HeldOut(pose) ? 51 : 45;
  p.fill(x, 47, 2, 6, HEART_RED);
  p.fill(x, 47, 5, 2, HEART_RED);
  p.fill(x, 51, 5, 2, HEART_RED);
  p.fill(x + 3, 47, 2, 2, STEEL);
  p.fill(x + 3, 51, 2, 2, STEEL);
}

void Gun(Painter& p, Pose pose) {
  const int length = HeldOut(pose) ? 11 : 6;
  p.fill(45, 48, length, 2, DARK_STEEL);
  p.fill(45, 50, 2, 3, LEATHER);
}

// A sheet of 16 x 16 frames, one track per frame, each drawn by its function.
Sheet IconSheet(const std::vector<std::pair<std::string, std::function<void(Painter&)>>>& icons) {
  Sheet sheet;
  for (const auto& [track, draw] : icons) {
    Content::Image frame = Content::Image::Filled(ICON, ICON, 0, 0, 0, 0);
    Painter painter(frame);
    draw(painter);
    sheet.addFrame(track, std::move(frame));
  }
  return sheet;
}

// A compass whose needle turns once over the countdown's running track.
Sheet Compass() {
  constexpr int STEPS = 8;
  Sheet sheet;
  for (int step = 0; step < STEPS; ++step) {
    Content::Image frame = Content::Image::Filled(ICON, ICON, 0, 0, 0, 0);
    Painter p(frame);
    for (int y = 0; y < ICON; ++y)
      for (int x = 0; x < ICON; ++x) {
        const double r = std::hypot(x - 7.5, y - 7.5);
        if (r < 7.5) p.put(x, y, r > 6.0 ? DARK_GOLD : Rgba{236, 226, 196, 255});
      }
    const double angle = step * 2.0 * M_PI / STEPS;
    for (int i = 0; i < 6; ++i)
      p.put(static_cast<int>(std::lround(7.5 + i * std::sin(angle))),
            static_cast<int>(std::lround(7.5 - i * std::cos(angle))), HEART_RED);
    sheet.frames.push_back(std::move(frame));
  }
  sheet.tracks = {Track{"stopped", 0, 0, 1}, Track{"running", 0, STEPS - 1, 8}};
  return sheet;
}

void SmallSword(Painter& p, const Rgba& blade) {
  for (int i = 0; i < 10; ++i) p.put(3 + i, 12 - i, blade);
  p.fill(3, 10, 4, 2, LEATHER);
}

void SmallShield(Painter& p, const Rgba& face) {
  p.fill(4, 3, 8, 10, face);
  p.frame(4, 3, 8, 10, STEEL);
}

void Bottle(Painter& p, bool full) {
  p.fill(6, 2, 4, 3, LEATHER);
  p.frame(4, 5, 8, 9, WHITE);
  if (full) p.fill(5, 8, 6, 5, HEART_RED);
}

void Coin(Painter& p, int x, int y) {
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx)
      if (std::hypot(dx - 3.5, dy - 3.5) < 4.0) p.put(x + dx, y + dy, dx + dy < 6 ? GOLD : DARK_GOLD);
}

void Gem(Painter& p, const Rgba& colour) {
  for (int y = 0; y < 10; ++y) {
    const int half = y < 4 ? y + 2 : 9 - y;
    p.fill(8 - half, 3 + y, 2 * half, 1, y < 2 ? WHITE : colour);
  }
}

void Heart(Painter& p) {
  p.fill(3, 4, 4, 3, HEART_RED);
  p.fill(9, 4, 4, 3, HEART_RED);
  for (int y = 0; y < 6; ++y) p.fill(3 + y, 7 + y, 10 - 2 * y, 1, HEART_RED);
}

// One picture with the properties of the object it becomes: a body that pushes nothing out.
void AddLoot(const std::string& name, int objectType, int behaviour, const std::function<void(Painter&)>& draw,
             AtlasBuilder& atlas, Content::ResourcePack& pack) {
  Content::Image picture = Content::Image::Filled(ICON, ICON, 0, 0, 0, 0);
  Painter painter(picture);
  draw(painter);
  atlas.place(name, picture, pack);
  Resource resource;
  resource.name = name;
  resource.atlasKey = name;
  resource.property.physics = 1;
  resource.property.type = objectType;
  resource.property.behaviour = behaviour;
  // Placed in a level it stays where it was put (a coin there never looks for contacts
  // itself: the player's body finds it); thrown as loot it is given gravity.
  resource.property.gravity = false;
  resource.property.activated = true;
  resource.property.resolve = false;
  resource.property.signal = 1;
  pack.add(resource);
}

} // namespace

void AddPlayerPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  const std::array<std::string, 4> armours = {"RUBY", "EMERALD", "TOURMALINE", "ONYX"};
  for (size_t level = 0; level < armours.size(); ++level) {
    const Rgba colour = ARMOUR_COLOURS[level];
    AddSheet("RESOURCES\\ARMORS\\" + armours[level] + "-80X80",
             PoseSheet([colour](Painter& p, Pose pose) { Figure(p, pose, colour); }), atlas, pack);
    AddSheet("RESOURCES\\SHIELDS\\" + armours[level] + "-80X80",
             PoseSheet([colour](Painter& p, Pose pose) { Shield(p, pose, colour); }), atlas, pack);
  }
  const std::array<std::string, 3> swords = {"SAPPHIRE", "TANZANITE", "JADE"};
  for (size_t level = 0; level < swords.size(); ++level) {
    const Rgba blade = BLADE_COLOURS[level];
    AddSheet("RESOURCES\\SWORDS\\" + swords[level] + "-80X80",
             PoseSheet([blade](Painter& p, Pose pose) { Sword(p, pose, blade); }), atlas, pack);
  }
  const std::pair<const char*, ItemDrawing> items[] = {
      {"GAUNTLET", Gauntlet}, {"LANTERN", HeldLantern}, {"WAND", Wand}, {"MAGNET", Magnet}, {"GUN", Gun}};
  for (const auto& [name, draw] : items)
    AddSheet(std::string("RESOURCES\\EQUIPPABLE\\") + name + "_SPRITESHEET_80X80", PoseSheet(draw), atlas, pack);

  AddSheet("RESOURCES\\SPECIAL\\COMPASS-PROGRESS-16X16", Compass(), atlas, pack);
  std::vector<std::pair<std::string, std::function<void(Painter&)>>> icons;
  for (size_t level = 0; level < BLADE_COLOURS.size(); ++level)
    icons.emplace_back("sword_" + std::to_string(level), [level](Painter& p) { SmallSword(p, BLADE_COLOURS[level]); });
  for (size_t level = 0; level < ARMOUR_COLOURS.size(); ++level)
    icons.emplace_back("shield_" + std::to_string(level),
                       [level](Painter& p) { SmallShield(p, ARMOUR_COLOURS[level]); });
  icons.emplace_back("magnus", [](Painter& p) {
    p.fill(2, 5, 12, 7, STEEL);
    p.frame(2, 5, 12, 7, DARK_STEEL);
  });
  icons.emplace_back("lantern", [](Painter& p) {
    p.fill(5, 5, 6, 8, FLAME);
    p.frame(4, 4, 8, 10, DARK_STEEL);
  });
  AddItemScriptIcons(icons);
  icons.emplace_back("bottle_full", [](Painter& p) { Bottle(p, true); });
  icons.emplace_back("bottle_empty", [](Painter& p) { Bottle(p, false); });
  icons.emplace_back(Keys::Map::POSITION_TRACK, DrawMapPosition);
  AddHudIcons(icons);
  AddInventoryIcons(icons);
  AddSheet("RESOURCES\\SPECIAL\\HUD_ICONS", IconSheet(icons), atlas, pack);

  AddLoot("RESOURCES\\INVENTORIAL\\CURRENCY", 27, 0, [](Painter& p) { Coin(p, 4, 4); }, atlas, pack);
  AddLoot(
      "RESOURCES\\INVENTORIAL\\CURRENCY-STACK", 32, 0,
      [](Painter& p) {
        Coin(p, 1, 7);
        Coin(p, 7, 7);
        Coin(p, 4, 2);
      },
      atlas, pack);
  AddLoot("RESOURCES\\INVENTORIAL\\HEALTH_01", 4, 0, Heart, atlas, pack);
  AddLoot(
      "RESOURCES\\INVENTORIAL\\MAGNUS-AMMO", 31, 0,
      [](Painter& p) {
        for (int i = 0; i < 3; ++i) {
          p.fill(3, 4 + 3 * i, 10, 1, LEATHER);
          p.fill(11, 3 + 3 * i, 2, 3, STEEL);
        }
      },
      atlas, pack);
  AddLoot(
      "RESOURCES\\INVENTORIAL\\BULLET", 48, 0,
      [](Painter& p) {
        p.fill(5, 6, 6, 4, DARK_STEEL);
        p.fill(11, 7, 2, 2, GOLD);
      },
      atlas, pack);
  // Gems are native entities: red is worth the most of the two.
  AddLoot("RESOURCES\\INVENTORIAL\\RUBY_16X16", 6, 51, [](Painter& p) { Gem(p, HEART_RED); }, atlas, pack);
  AddLoot("RESOURCES\\INVENTORIAL\\EMERALD_16X16", 6, 49, [](Painter& p) { Gem(p, ARMOUR_COLOURS[1]); }, atlas, pack);
}

} // namespace Velkor::Sample
