#include "samplecontent/tradecontent.h"

#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/dialoguecontent.h"
#include "samplecontent/gamedata.h"
#include "samplecontent/painter.h"
#include "samplecontent/pictures.h"
#include "samplecontent/sheet.h"
#include "samplecontent/walledroom.h"
#include "worlddata/mapkeys.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <functional>

namespace Velkor::Sample {

namespace {

using boost::property_tree::ptree;

constexpr int CELL = 16;
// The scripted map object that runs an entity script.
constexpr int SCRIPTED_OBJECT = 44;

const Rgba CLEAR{0, 0, 0, 0};
const Rgba INK{34, 30, 40, 255};
const Rgba GOLD{240, 190, 60, 255};
const Rgba GOLD_DARK{170, 120, 30, 255};
const Rgba HEART{214, 46, 60, 255};
const Rgba GLASS{90, 150, 230, 255};
const Rgba RELIC{160, 110, 220, 255};
const Rgba ROBE{236, 236, 220, 255};
const Rgba SASH{70, 160, 200, 255};
const Rgba COAT{150, 86, 40, 255};
const Rgba HAT{96, 52, 30, 255};
const Rgba SKIN{232, 184, 148, 255};
const Rgba RUNE_STONE{104, 110, 140, 255};
const Rgba RUNE{120, 230, 255, 255};
const Rgba GATE_STONE{150, 146, 132, 255};
const Rgba GATE_DARK{40, 36, 60, 255};

Content::Image Picture(int width, int height, const std::function<void(Painter&)>& draw,
                       const Rgba& background = CLEAR) {
  Content::Image picture = Content::Image::Filled(width, height, background.r, background.g, background.b,
                                                  background.a);
  Painter painter(picture);
  draw(painter);
  return picture;
}

// A grey copy: how a good looks while it cannot be bought.
Content::Image Greyed(Content::Image picture) {
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    unsigned char* p = &picture.rgba[i];
    const auto grey = static_cast<unsigned char>((p[0] * 3 + p[1] * 5 + p[2] * 2) / 20 + 40);
    p[0] = p[1] = p[2] = grey;
  }
  return picture;
}

Content::Image HeartIcon() {
  return Picture(CELL, CELL, [](Painter& p) {
    p.fill(3, 4, 4, 4, HEART);
    p.fill(9, 4, 4, 4, HEART);
    for (int y = 0; y < 6; ++y) p.fill(2 + y, 7 + y, 12 - 2 * y, 1, HEART);
  });
}

Content::Image BottleIcon() {
  return Picture(CELL, CELL, [](Painter& p) {
    p.fill(6, 2, 4, 4, INK);
    p.fill(4, 6, 8, 8, GLASS);
    p.frame(4, 6, 8, 8, INK);
  });
}

Content::Image RelicIcon() {
  return Picture(CELL, CELL, [](Painter& p) {
    p.fill(7, 2, 2, 12, RELIC);
    p.fill(2, 7, 12, 2, RELIC);
    p.fill(5, 5, 6, 6, GOLD);
  });
}

Content::Image Coin() {
  return Picture(CELL, CELL, [](Painter& p) {
    for (int y = 0; y < 12; ++y) {
      const int half = y < 6 ? 3 + y : 14 - y;
      p.fill(8 - half, 2 + y, 2 * half, 1, GOLD);
    }
    p.fill(7, 5, 2, 6, GOLD_DARK);
  });
}

Content::Image HealerPortrait() {
  return Picture(
      PORTRAIT_WIDTH, PORTRAIT_HEIGHT,
      [](Painter& p) {
        p.fill(8, 4, 28, 24, ROBE);
        p.fill(14, 12, 16, 16, SKIN);
        p.fill(18, 18, 2, 2, INK);
        p.fill(25, 18, 2, 2, INK);
        p.fill(4, 30, 36, 34, ROBE);
        p.fill(4, 40, 36, 4, SASH);
      },
      Rgba{30, 44, 40, 255});
}

Content::Image MerchantPortrait() {
  return Picture(
      PORTRAIT_WIDTH, PORTRAIT_HEIGHT,
      [](Painter& p) {
        p.fill(4, 6, 36, 6, HAT);
        p.fill(12, 0, 20, 8, HAT);
        p.fill(14, 12, 16, 16, SKIN);
        p.fill(18, 18, 2, 2, INK);
        p.fill(25, 18, 2, 2, INK);
        p.fill(16, 24, 12, 3, HAT);
        p.fill(4, 30, 36, 34, COAT);
        p.fill(20, 34, 4, 4, GOLD);
      },
      Rgba{44, 34, 30, 255});
}

// The figures stand two cells wide on the floor.
Content::Image HealerFigure() {
  return Picture(2 * CELL, 2 * CELL, [](Painter& p) {
    p.fill(11, 1, 10, 9, SKIN);
    p.fill(9, 0, 14, 3, ROBE);
    p.fill(6, 10, 20, 22, ROBE);
    p.fill(6, 18, 20, 3, SASH);
  });
}

Content::Image MerchantFigure() {
  return Picture(2 * CELL, 2 * CELL, [](Painter& p) {
    p.fill(8, 0, 16, 3, HAT);
    p.fill(11, 3, 10, 8, SKIN);
    p.fill(5, 11, 22, 21, COAT);
    p.fill(14, 16, 4, 4, GOLD);
  });
}

Content::Image PortalStone() {
  return Picture(2 * CELL, 3 * CELL, [](Painter& p) {
    p.fill(4, 2, 24, 46, RUNE_STONE);
    p.frame(4, 2, 24, 46, INK);
    p.fill(14, 10, 4, 12, RUNE);
    p.fill(10, 14, 12, 4, RUNE);
    p.fill(12, 30, 8, 8, RUNE);
  });
}

Content::Image Gate() {
  return Picture(2 * CELL, 3 * CELL, [](Painter& p) {
    p.fill(0, 0, 32, 48, GATE_STONE);
    p.fill(6, 8, 20, 40, GATE_DARK);
    p.frame(0, 0, 32, 48, INK);
  });
}

SurfaceProperty Figure(const std::string& script) {
  SurfaceProperty property;
  property.type = SCRIPTED_OBJECT;
  property.resolve = false;
  property.script = script;
  return property;
}

void AddFigure(const std::string& name, Content::Image picture, const std::string& script, AtlasBuilder& atlas,
               Content::ResourcePack& pack) {
  Sheet sheet;
  sheet.frameWidth = picture.width;
  sheet.frameHeight = picture.height;
  sheet.addFrame("default", std::move(picture));
  AddSheet(name, sheet, Figure(script), atlas, pack);
}

struct TradeText {
  const char* key;
  const char* english;
  const char* swedish;
};

// The first two healer options end in a line break: the menu has a row each. Each option
// ends short of the coins beside the prices: 14 characters at most.
const TradeText TEXTS[] = {
    {"portal.select_destination", "Travel to", "Res till"},
    {"portal.help_button_1", "%button% Travel", "%button% Res"},
    {"portal.help_button_2", "%button% Stay", "%button% Stanna"},
    {"healer.options.heal_and_boost", "Heal and boost\n", "Läk och stärk\n"},
    {"healer.options.heal", "Heal\n", "Läk\n"},
    {"healer.options.leave", "Leave", "Gå"},
    {"vendor.shop", "Shop", "Handla"},
    {"vendor.bank", "Bank", "Bank"},
    {"vendor.leave", "Leave", "Gå"},
    {"ui.help_buttons.select", "%button% Select", "%button% Välj"},
    {"ui.help_buttons.exit", "%button% Exit", "%button% Avsluta"},
    {"ui.help_buttons.buy", "%button% Buy", "%button% Köp"},
    {"ui.help_buttons.deposit", "%button% Deposit", "%button% Sätt in"},
    {"ui.help_buttons.withdraw", "%button% Withdraw", "%button% Ta ut"},
    {"ui.help_text.deposit", "Deposit", "Insättning"},
    {"ui.help_text.withdraw", "Withdraw", "Uttag"},
    {"inventory.shop.sold-out", "Sold out", "Slutsåld"},
};

bool Has(const Content::LanguageRows& rows, const std::string& key) {
  return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == key; });
}

} // namespace

void AddTradePictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  Sheet goods;
  const std::pair<const char*, Content::Image> looks[] = {
      {"heart", HeartIcon()}, {"bottle", BottleIcon()}, {"relic", RelicIcon()}};
  for (const auto& [name, icon] : looks) {
    goods.addFrame(name, icon);
    goods.addFrame(std::string(name) + "_na", Greyed(icon));
  }
  AddSheet(Keys::Gui::SHOP_ITEMS, goods, atlas, pack);
  AddPicture(Keys::Hud::GOLD, Coin(), atlas, pack);
  AddPicture(HEALER_PORTRAIT, HealerPortrait(), atlas, pack);
  AddPicture(MERCHANT_PORTRAIT, MerchantPortrait(), atlas, pack);
  AddFigure(HEALER_FIGURE, HealerFigure(), HEALER_SCRIPT, atlas, pack);
  AddFigure(MERCHANT_FIGURE, MerchantFigure(), MERCHANT_SCRIPT, atlas, pack);
  AddFigure(PORTAL_STONE, PortalStone(), PORTAL_STONE_SCRIPT, atlas, pack);
  AddFigure(TOWN_GATE, Gate(), GATE_SCRIPT, atlas, pack);
}

void AddTradeTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const TradeText& text : TEXTS) {
    if (!Has(english, text.key)) english.emplace_back(text.key, text.english);
    if (!Has(swedish, text.key)) swedish.emplace_back(text.key, text.swedish);
  }
}

void AddMarketToMap(ptree& world) {
  ptree room;
  room.put("placement", 0);
  room.put("x", -40);
  room.put("y", 24);
  room.put("width", 40);
  room.put("height", 24);
  ptree icons;
  icons.push_back({"", ptree(Keys::Map::PORTAL)});
  room.add_child("icons", icons);
  world.push_back({MARKET_LEVEL, room});
}

void PlaceMarketGate(LevelData& startRoom) {
  Content::LevelBuilder builder(startRoom.levelName);
  builder.data = std::move(startRoom);
  // On the floor between the chest and the doorway, clear of the things ok reads at and
  // far from the stone walls: space both jumps and takes the gate, and a player jumping the
  // walls must not land in the market. It leads to the market beside the gate there.
  // Grid row -4 is the top of the start room's floor; grid column x is the room's x + 13.
  builder.place(TOWN_GATE, 16, -1, 2, 3);
  builder.text("level", MARKET_LEVEL).number("x", -8).number("y", -3);
  startRoom = std::move(builder.data);
}

void WriteMarketRoom(const std::string& root) {
  Content::LevelBuilder room = WalledRoom(MARKET_LEVEL, -12, 12, -7, 7, 0, MARKET_SCRIPT);
  room.data.backgroundTrack = RoomMusic();
  // A game started in the market puts the player at the middle of the screen, above the
  // merchant; the healer stands to the left, the portal stone to the right, against the
  // wall, so that walking right ends beside it.
  room.place(TOWN_GATE, -11, -3, 2, 3);
  room.text("level", "duskspire/c01.level").number("x", 18).number("y", -2.5);
  room.place(HEALER_FIGURE, -7, -4, 2, 2);
  room.place(MERCHANT_FIGURE, -1, -4, 2, 2);
  room.place(PORTAL_STONE, 10, -3, 2, 3);
  PlaceEndShrineGate(room, 5, -3);
  Content::WriteLevel(root, room.data.levelName, 0, room.data);
}

} // namespace Velkor::Sample
