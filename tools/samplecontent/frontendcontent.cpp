#include "samplecontent/frontendcontent.h"

#include "resources/frontendkeys.h"
#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <cmath>

namespace Velkor::Sample {

namespace {

// Full-screen pictures are drawn small and stretched over the screen.
constexpr int SCREEN_W = 200;
constexpr int SCREEN_H = 120;
// The title's walls: torches 1.5 cells in from the sides (8 pixels a cell), their glow, and
// the dark band under the version line.
constexpr int TORCH_X = 12;
constexpr int GLOW = 12;
constexpr int SKIRTING = 8;
constexpr int BACKDROP_W = 100;
constexpr int BACKDROP_H = 60;

const Rgba CLEAR{0, 0, 0, 0};
const Rgba NIGHT{10, 8, 20, 255};
const Rgba MORTAR{30, 24, 34, 255};
const Rgba BRICK{70, 58, 66, 255};
const Rgba BRICK_LIGHT{98, 80, 80, 255};
const Rgba FLAME{255, 176, 64, 255};
const Rgba FLAME_CORE{255, 240, 180, 255};
const Rgba EMBER{204, 72, 40, 255};
// Not the selection brackets' gold, which tests look for on the title and the slots.
const Rgba BRASS{200, 150, 64, 255};
// The slots' floor edge and the masks' hem: colours no other screen uses.
const Rgba FLOOR_EDGE{90, 200, 210, 255};
const Rgba HEM{150, 110, 190, 255};
const Rgba IVORY{244, 236, 214, 255};
const Rgba THORN{60, 132, 84, 255};
const Rgba VIOLET{112, 52, 110, 255};

Content::Image Blank(int width, int height, const Rgba& colour) {
  return Content::Image::Filled(width, height, colour.r, colour.g, colour.b, colour.a);
}

// A ring of thorns around a whistle: the maker's emblem, with a bar of its name beside.
Content::Image MakerLogo() {
  Content::Image picture = Blank(192, 64, CLEAR);
  Painter p(picture);
  for (int a = 0; a < 360; a += 2) {
    const double r = a * M_PI / 180.0;
    const int x = 32 + static_cast<int>(std::lround(26 * std::cos(r)));
    const int y = 32 + static_cast<int>(std::lround(26 * std::sin(r)));
    p.fill(x - 1, y - 1, 3, 3, THORN);
    if (a % 30 == 0) p.fill(32 + static_cast<int>(30 * std::cos(r)), 32 + static_cast<int>(30 * std::sin(r)), 2, 2, THORN);
  }
  p.fill(18, 28, 28, 8, BRASS);
  p.fill(42, 24, 6, 16, BRASS);
  p.fill(24, 30, 3, 3, NIGHT);
  for (int bar = 0; bar < 3; ++bar) p.fill(72, 14 + bar * 14, 104 - bar * 20, 8, bar == 0 ? IVORY : BRASS);
  return picture;
}

Content::Image SecondLogo() {
  Content::Image picture = Blank(123, 96, CLEAR);
  Painter p(picture);
  p.frame(4, 4, 115, 88, IVORY);
  p.fill(30, 30, 63, 36, VIOLET);
  return picture;
}

// Brick walls with two torches whose flames flicker over two frames. The torches stand
// near the sides, clear of the option windows drawn over the title, and a dark skirting
// along the bottom lets the dim version line read.
Sheet Walls() {
  Sheet sheet;
  sheet.frameWidth = SCREEN_W;
  sheet.frameHeight = SCREEN_H;
  for (int frame = 0; frame < 2; ++frame) {
    Content::Image picture = Blank(SCREEN_W, SCREEN_H, MORTAR);
    Painter p(picture);
    for (int row = 0; row * 8 < SCREEN_H; ++row)
      for (int column = -1; column * 16 < SCREEN_W; ++column) {
        const int x = column * 16 + (row % 2) * 8;
        p.fill(x + 1, row * 8 + 1, 14, 6, Mix(BRICK, BRICK_LIGHT, Noise(column, row, 7) * 0.6));
      }
    for (int torch : {TORCH_X, SCREEN_W - TORCH_X}) {
      // The walls brighten around each flame.
      for (int y = 0; y < SCREEN_H; ++y)
        for (int x = torch - GLOW; x < torch + GLOW; ++x) {
          const double d = std::hypot(x - torch, (y - 46) * 1.2);
          if (d < GLOW && x >= 0 && x < SCREEN_W && Noise(x, y, 9 + frame) < 0.5 * (1.0 - d / GLOW))
            p.put(x, y, Mix(BRICK_LIGHT, FLAME, 0.25));
        }
      p.fill(torch - 2, 52, 5, 18, Rgba{64, 40, 24, 255});
      p.fill(torch - 4, 50, 9, 3, Rgba{90, 60, 30, 255});
      const int height = 10 + frame * 3;
      p.fill(torch - 3, 50 - height, 7, height, EMBER);
      p.fill(torch - 2, 50 - height + 2, 5, height - 3, FLAME);
      p.fill(torch - 1, 50 - height / 2, 3, height / 2 - 1, FLAME_CORE);
    }
    p.fill(0, SCREEN_H - SKIRTING, SCREEN_W, SKIRTING, Rgba{16, 12, 18, 255});
    sheet.frames.push_back(std::move(picture));
  }
  sheet.tracks.push_back(Track{"default", 0, 1, 5});
  return sheet;
}

// The game's logo: a spire between two golden bars, 14 x 3 cells.
Content::Image GameLogo() {
  Content::Image picture = Blank(224, 48, CLEAR);
  Painter p(picture);
  p.fill(4, 20, 90, 8, BRASS);
  p.fill(130, 20, 90, 8, BRASS);
  p.fill(6, 22, 86, 4, EMBER);
  p.fill(132, 22, 86, 4, EMBER);
  for (int y = 2; y < 46; ++y) {
    const int half = 2 + (y - 2) * 14 / 44;
    p.fill(112 - half, y, 2 * half, 1, y < 16 ? IVORY : VIOLET);
  }
  p.fill(109, 24, 6, 8, FLAME);
  return picture;
}

// A stone floor across the lower half, where the figure stands.
Content::Image Platform() {
  Content::Image picture = Blank(SCREEN_W, SCREEN_H, CLEAR);
  Painter p(picture);
  for (int y = 66; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x)
      p.put(x, y, Mix(Rgba{40, 34, 48, 255}, Rgba{70, 62, 80, 255}, Noise(x / 4, y / 3, 11)));
  p.fill(0, 66, SCREEN_W, 2, FLOOR_EDGE);
  return picture;
}

// Dark bands over the top and the bottom of the screen, which roll away for name entry.
Content::Image Mask(bool top) {
  Content::Image picture = Blank(SCREEN_W, SCREEN_H, CLEAR);
  Painter p(picture);
  const int height = top ? 19 : 53;
  const int y = top ? 0 : SCREEN_H - height;
  p.fill(0, y, SCREEN_W, height, NIGHT);
  p.fill(0, top ? height - 2 : y, SCREEN_W, 2, HEM);
  return picture;
}

// A sky tinted from the banner's name, so every area's backdrop looks its own.
Content::Image Backdrop(uint32_t seed, bool empty) {
  Content::Image picture = Blank(BACKDROP_W, BACKDROP_H, NIGHT);
  Painter p(picture);
  const Rgba tint = empty ? Rgba{44, 40, 56, 255}
                          : Rgba{static_cast<uint8_t>(60 + seed % 150), static_cast<uint8_t>(40 + (seed / 7) % 120),
                                 static_cast<uint8_t>(80 + (seed / 13) % 150), 255};
  for (int y = 0; y < BACKDROP_H; ++y) p.fill(0, y, BACKDROP_W, 1, Mix(NIGHT, tint, double(y) / BACKDROP_H));
  if (!empty)
    for (int x = 0; x < BACKDROP_W; ++x) {
      const int top = 22 - static_cast<int>(6 * std::sin(x / 9.0 + seed % 5));
      p.fill(x, top, 1, BACKDROP_H - top, Mix(tint, NIGHT, 0.7));
    }
  // Clear below the horizon, where the slots' floor shows through.
  p.fill(0, 33, BACKDROP_W, BACKDROP_H - 33, CLEAR);
  return picture;
}

uint32_t Seed(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

struct Wording {
  const char* key;
  const char* english;
  const char* swedish;
};

const Wording TEXTS[] = {
    {"main-menu.start", "Start", "Starta"},
    {"main-menu.credits", "Credits", "Medverkande"},
    {"main-menu.exit", "Exit", "Avsluta"},
    {"profile-menu.new-adventure", "Press %button% to begin a new adventure",
     "Tryck %button% för att börja ett nytt äventyr"},
    {"profile-menu.start-game", "Play", "Spela"},
    {"profile-menu.delete-character", "Delete", "Radera"},
    {"profile-menu.empty", "Empty", "Tom"},
    {"profile-menu.delete-profile", "Delete this save?", "Radera sparningen?"},
    {"profile-menu.enter-name", "Your name", "Ditt namn"},
    {"profile-menu.choose", "Choose", "Välj"},
    {"profile-menu.erase", "Erase", "Sudda"},
    {"profile-menu.cancel", "Cancel", "Avbryt"},
    {"profile-menu.done", "Done", "Klar"},
    {"profile-menu.damaged", "Broken", "Trasig"},
    {"profile-menu.damaged-text", "This save cannot be read. %button% deletes it.",
     "Sparningen går inte att läsa. %button% raderar den."},
    {"profile-menu.not-saved", "The save could not be written", "Sparningen kunde inte skrivas"},
};

} // namespace

void AddFrontEndPictures(const std::vector<std::string>& banners, AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddPicture(Keys::SplashScreen::QUORV_LOGO, MakerLogo(), atlas, pack);
  AddPicture(Keys::SplashScreen::SECOND_LOGO, SecondLogo(), atlas, pack);
  AddSheet(Keys::StartMenu::WALLS, Walls(), atlas, pack);
  AddPicture(Keys::StartMenu::DUSKSPIRE_LOGO, GameLogo(), atlas, pack);
  AddPicture(Keys::ProfileMenu::PLATFORM, Platform(), atlas, pack);
  AddPicture(Keys::ProfileMenu::MASK_TOP, Mask(true), atlas, pack);
  AddPicture(Keys::ProfileMenu::MASK_BOTTOM, Mask(false), atlas, pack);
  AddPicture(Keys::ProfileMenu::BG_EMPTY_PROFILE, Backdrop(0, true), atlas, pack);
  for (const std::string& banner : banners) AddPicture(banner, Backdrop(Seed(banner), false), atlas, pack);
}

void AddFrontEndTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const Wording& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

} // namespace Velkor::Sample
