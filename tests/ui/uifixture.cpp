/*
 * Stands in for the screen in widget tests: surfaces pass through a headless renderer and become a
 * list of draws instead of pixels. UiContext writes a small texture pack, opens it as an atlas,
 * sets a composer on it and points a GameContext at these, at the renderer and at a recording
 * audio player. RecordingTarget::draw appends to one list that grows until clear(), and tests read
 * it directly or through of() and glyphs(). The font cache outlives a single context, so the
 * constructor registers fonts and the destructor clears it.
 */
#include "ui/uifixture.h"

#include "core/config.h"
#include "core/language.h"
#include "render/animation.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "support/textfixture.h"
#include "resources/screenkeys.h"

namespace Velkor::Tests {

void RecordingTarget::draw(Surface* surface, double dt) {
  std::string track;
  if (surface->animation) {
    // Read before the animation advances, so the record holds the track the widget had set when it
    // drew.
    track = surface->animation->currentTrack();
    // A hidden surface is recorded too, but its animation stands still.
    if (surface->visible) surface->animation->generateTexel(dt);
  }
  // The inverse of Surface::translateGrid, which places the corner a cell left of and above
  // what translationGrid reads back.
  const auto [left, top] = surface->translationGrid();
  // Placed at (3, 2), a surface reads back as (2, 3) and is recorded as (3, 2) again.
  const float x = left + 1.0f;
  const float y = top - 1.0f;
  const auto [width, height] = surface->gridSize();
  // There is always a matrix to read, because the stack starts with an identity below whatever is
  // pushed.
  const glm::mat4& view = views_.back();
  // glm stores columns first, so view[3] is the translation column and its first two values are
  // the shift in x and y.
  draws.push_back(Draw{surface, surface->resourceName, track, x, y, surface->translation(AXIS_Z), width, height,
                       surface->rotation(), surface->flipped(FLIP_HORIZONTAL), surface->visible,
                       surface->color(), view[3][0], view[3][1]});
}

// Returns copies in drawing order, so the index of a result tells what was drawn before what.
std::vector<Draw> RecordingTarget::of(const std::string& resource) const {
  std::vector<Draw> found;
  for (const Draw& d : draws)
    if (d.visible && d.resource == resource) found.push_back(d);
  return found;
}

std::vector<Draw> RecordingTarget::glyphs() const {
  std::vector<Draw> found;
  // Glyphs are known by these two font sheets; text drawn from another sheet would not be found.
  for (const Draw& d : draws)
    if (d.visible && (d.resource == Keys::Glyph::DEFAULT_FONT || d.resource == Keys::Glyph::SMALL_GUI_FONT))
      found.push_back(d);
  return found;
}

void AddWidgetPictures(TestPack& pack) {
  const Rgba corner{200, 160, 80, 255};
  const Rgba edge{120, 80, 40, 255};
  pack.addSheet(UI::BORDER, 96, 0, 16, 16, {corner, edge}, {{"0", 0, 0, 1}, {"1", 1, 1, 1}});
  // The same two colours as the other border but swapped, so the two can be told apart frame by
  // frame.
  pack.addSheet(UI::BORDER_MINIMAP, 32, 16, 16, 16, {edge, corner}, {{"0", 0, 0, 1}, {"1", 1, 1, 1}});
  // Four frames of 16 pixels from x 64 end exactly at 128. The rectangles here must not overlap
  // one another or the glyphs.
  pack.addSheet(Keys::Gui::SCROLLBARS, 64, 16, 16, 16,
                {{10, 10, 10, 255}, {20, 20, 20, 255}, {30, 30, 30, 255}, {40, 40, 40, 255}},
                {{"0", 0, 0, 1}, {"1", 1, 1, 1}, {"2", 2, 2, 1}, {"3", 3, 3, 1}});
  pack.addImage(Keys::Hud::HUD_SELECTOR, 0, 32, 32, 32, {255, 255, 0, 255});
  pack.addImage(Keys::ProfileMenu::ARROW, 32, 32, 16, 16, {255, 0, 0, 255});
  pack.addImage(Keys::ProfileMenu::SELECTOR, 48, 32, 16, 16, {0, 255, 0, 255});
  pack.addImage(Keys::Gui::SELECT_ARROW, 64, 32, 16, 16, {0, 0, 255, 255});
  pack.addImage(Keys::Gui::SLIDER_VALUE, 80, 32, 16, 16, {255, 0, 255, 255});
  pack.addImage(Keys::Hud::BOSS_METER_FILL, 96, 32, 16, 16, {255, 64, 64, 255});
  pack.addImage(Keys::Hud::BOSS_METER_BG, 112, 32, 16, 16, {64, 64, 64, 255});
  pack.addImage(Keys::Gui::SLIDER, 32, 48, 64, 16, {128, 128, 255, 255});
}

TestPack UiPack() {
  TestPack pack = GlyphPack();
  AddWidgetPictures(pack);
  return pack;
}

namespace {

Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"ui_dialog.yes_no.yes", "Yes"},
      {"ui_dialog.yes_no.no", "No"},
      {"boss.ogre", "ABBA"},
  };
  return {{Intl::DEFAULT_LANG, keys}};
}

} // namespace

UiContext::UiContext() : UiContext(UiPack()) {}

UiContext::UiContext(const TestPack& pack) {
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  atlas = pack.build(packDir.file("resources.pak"));
  composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_HEADLESS);
  english = std::make_unique<I18n>(English(), Intl::DEFAULT_LANG);
  // Has to be filled before RegisterFonts, which is given this index together with the composer.
  context.resources = atlas->resourceIndex();
  context.composer = composer.get();
  context.renderer = &renderer;
  context.audio = &sounds;
  context.i18n = english.get();
  RegisterFonts(composer.get(), context.resources);
  // The overlay manager is one object for the whole process, so each context hands it the same pad
  // to start alike.
  OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
}

// Runs before the members are destroyed, so the cached fonts go while the composer they were
// registered with still exists.
UiContext::~UiContext() { Font::Cache::get().clear(); }

} // namespace Velkor::Tests
