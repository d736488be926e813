/*
 * Describes the pictures the screen tests need as data and hands them out in two ways: into a
 * given atlas and resource index, or through the harness together with English texts and a
 * recording renderer. Both read the same list, so a picture added there reaches both. The harness
 * also gives the screens an adapter for whichever player exists at the time of asking.
 */
#include "ui/screenfixture.h"

#include "resources/playerkeys.h"
#include "render/inputoverlay.h"
#include "resources/atlas.h"
#include "resources/lang.h"
#include "resources/screenkeys.h"

namespace Velkor::Tests {

namespace {

// Gives each name a track of one frame, the i-th name taking frame i, so the names must follow the
// order of the sheet: "heart_0", second in the icon list, is frame 1.
std::vector<Track> Tracks(const std::vector<std::string>& names, int fps = 1) {
  std::vector<Track> tracks;
  for (size_t i = 0; i < names.size(); ++i) tracks.push_back({names[i], static_cast<int>(i), static_cast<int>(i), fps});
  return tracks;
}

std::vector<Picture> MakePictures() {
  const std::vector<std::string> icons = {"default",      "heart_0",     "heart_1",     "heart_2",
                                          "heart_3",      "heart_empty", "coin",        "bottle_full",
                                          "bottle_empty", "bottle_cd_0", "bottle_cd_1", "bottle_cd_2",
                                          "bottle_cd_3",  "bottle_cd_4", "bottle_cd_5", "sword_0"};
  std::vector<Picture> pictures = {
      {Keys::Hud::HUD_ELEMS, 16 * static_cast<int>(icons.size()), 16, Tracks(icons), 16, 16},
      {Keys::Dialogue::CURSOR, 32, 16, {{"default", 0, 1, 4}}, 16, 16},
      {Keys::Dialogue::WOODEN_SIGN, 224, 128, {}, 0, 0},
      {Keys::Dialogue::LETTER_POPUP, 336, 192, {}, 0, 0},
      {Keys::Dialogue::LETTER_POPUP_SMALL, 224, 128, {}, 0, 0},
      {UI::BORDER, 32, 16, Tracks({"0", "1"}), 16, 16},
      {CHEST, 96, 32, Tracks({"default", "static", "open"}), 32, 32},
      {GEM, 16, 16, Tracks({"default"}), 16, 16},
      {KEEPER, 64, 64, {}, 0, 0},
      {LANTERN, 128, 64, {{"burn", 0, 1, 8}}, 64, 64},
      {Keys::Glyph::OVERLAY_XBOX, 32, 16, Tracks({"a", "b"}), 16, 16},
  };
  for (int level = 0; level < 3; ++level)
    pictures.push_back({Keys::Dialogue::PORTRAIT_TAIL + std::to_string(level), 64, 64, {}, 0, 0});
  for (int level = 0; level < 4; ++level)
    pictures.push_back({Keys::Dialogue::PORTRAIT_PLAYER + std::to_string(level), 64, 64, {}, 0, 0});
  return pictures;
}

Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"world.entering", "ENTER"},
      {"area.test", "ABBA"},
      {"ui.help_buttons.ok", "%button% A"},
      {"ui.help_buttons.close", "%button% C"},
      {"ui_dialog.next", "%button% B"},
      {"ui_dialog.skip", "%button% CC"},
  };
  return {{Intl::DEFAULT_LANG, keys}};
}

}  // namespace

const std::vector<Picture>& ScreenPictures() {
  static const std::vector<Picture> pictures = MakePictures();
  return pictures;
}

void AddScreenPictures(Pak::Atlas& atlas, ResourceIndex& index) {
  // The rows are stacked without overlap: the 16-high icon sheet at 4096, the cursor at 4112, the
  // sign at 4128.
  int row = 4096;
  for (const Picture& picture : ScreenPictures()) {
    const std::string key = "screens-" + picture.name;
    atlas.atlasMap()[key] = Pak::AtlasTexel{0, row, picture.width, picture.height};
    row += picture.height;
    Resource& resource = index[picture.name];
    resource.name = picture.name;
    resource.atlasKey = key;
    resource.animated = !picture.tracks.empty();
    // A picture without tracks is one frame of its full size; its own frame size is 0.
    resource.trackCollection.frameWidth = picture.tracks.empty() ? picture.width : picture.frameWidth;
    resource.trackCollection.frameHeight = picture.tracks.empty() ? picture.height : picture.frameHeight;
    resource.trackCollection.tracks = picture.tracks;
  }
}

ScreenHarness::ScreenHarness() : english(std::make_unique<I18n>(English(), Intl::DEFAULT_LANG)) {
  for (const Picture& picture : ScreenPictures())
    addResource(picture.name, picture.width, picture.height, {}, picture.tracks, picture.frameWidth,
                picture.frameHeight);
  context.renderer = &renderer;
  context.i18n = english.get();
  // Announces a gamepad before any screen is made, matching the glyph sheet in the list above.
  OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
}

ScreenHarness::~ScreenHarness() = default;

// Asking again for the same player gives the same adapter, while a different player replaces it,
// so pointers handed out earlier must not be used after the player changes.
UI::PlayerAdapter* ScreenHarness::uiPlayer() {
  if (player == nullptr) return nullptr;
  if (player != adapted_) {
    uiPlayer_ = std::make_unique<UI::PlayerAdapter>(player);
    adapted_ = player;
  }
  return uiPlayer_.get();
}

}  // namespace Velkor::Tests
