/*
 * Announces an obtained item in a bordered window sized from its texts: the title sets the width,
 * the laid-out description the height. The constructor places everything once, and update() then
 * only draws it and runs a one-second timer. That timer's callback sets ready, which both brings
 * in the hint line and lets actionKeyPressed() act on ok or cancel. Closing merely sets a flag
 * that isDisposed() reports.
 */
#include "ui/hud/itembanner.h"

#include "core/aggregatetimer.h"
#include "core/gamecontext.h"
#include "profile/profilenumbers.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "resources/utf8string.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"

#include <algorithm>

namespace Velkor::UI {

namespace {

constexpr int READY = 1;
constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
constexpr int RIGHT = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_RIGHT;
constexpr float TEXT_DEPTH = 1.1f;
constexpr float DESCRIPTION_WIDTH = 15.0f;
constexpr float DESCRIPTION_SPACING = 2.0f;
constexpr int MIN_WIDTH = 19;
constexpr int MIN_HEIGHT = 8;

// Counts codepoints, not bytes, so accented letters do not widen the window. A title of 40 gives
// 20 + 2 = 22 columns; one of 20 gives 12 and is raised to 19.
int WindowWidth(const std::string& title) {
  const int width = static_cast<int>(UTF8String(title).codepoints() / 2) + 2;
  return std::max(width, MIN_WIDTH);
}

// Shared by the measuring pass in WindowHeight() and the text on screen, so that both wrap at the
// same width and spacing.
void WriteDescription(Text& text, const std::string& description) {
  text.maxWidth(DESCRIPTION_WIDTH);
  text.align(CENTRED);
  text.write(description, 0.0f, -0.45f, TEXT_DEPTH, DESCRIPTION_SPACING);
}

// Tall enough for the description as it lays out, at least the minimum.
int WindowHeight(GameContext* context, const std::string& description) {
  // Laid out in a throwaway Text because the window needs the height in the initializer list,
  // before the real description is written. A height of 4.5 gives 11 rows; one below 2 gives the
  // minimum of 8.
  Text scratch(context, Keys::Glyph::DEFAULT_FONT);
  WriteDescription(scratch, description);
  return std::max(static_cast<int>(scratch.height() + 7.0f), MIN_HEIGHT);
}

std::string HintLine(const I18n& i18n) {
  return i18n.t("ui.help_buttons.ok", {{"button", "{gui: ok}"}}) + std::string(8, ' ') +
         i18n.t("ui.help_buttons.close", {{"button", "{gui: cancel}"}});
}

} // namespace

struct ItemBannerImpl {
  GameContext* context;
  std::unique_ptr<Surface> icon;
  Text title;
  Text description;
  Text hint;
  // Members initialise in declaration order, so windowWidth must stay ahead of windowX, and both
  // ahead of window. For 19 columns windowX is -9.5 + 0.5 = -9.
  int windowWidth;
  float windowX;
  WinBgElement window;
  AggregateTimer timers;
  bool ready = false;
  bool disposed = false;

  ItemBannerImpl(GameContext* context_, const std::string& titleText, const std::string& descriptionText,
                 const std::string& resource, Profile* profile)
      : context(context_),
        icon(MakeGuiSurface(context_, resource)),
        title(context_, Keys::Glyph::DEFAULT_FONT),
        description(context_, ProfileNumbersOf(profile), Keys::Glyph::DEFAULT_FONT),
        hint(context_, Keys::Glyph::DEFAULT_FONT),
        windowWidth(WindowWidth(titleText)),
        windowX(-static_cast<float>(windowWidth) * 0.5f + 0.5f),
        window(context_, windowX, 3.5f, 1.0f, windowWidth, WindowHeight(context_, descriptionText), BORDER) {}
};

ItemBanner::ItemBanner(GameContext* context, const std::string& title, const std::string& description,
                       const std::string& resource, const std::string& track, Profile* profile)
    : impl_(std::make_unique<ItemBannerImpl>(context, title, description, resource, profile)) {
  ItemBannerImpl& b = *impl_;
  // Centred on the screen, then raised above the description.
  const auto [halfWidth, halfHeight] = b.icon->scaling();
  b.icon->translate(-halfWidth, halfHeight, TEXT_DEPTH);
  b.icon->moveGrid(0.0f, 1.3f);

  b.title.align(CENTRED);
  b.title.write(title, 0.0f, 2.55f, TEXT_DEPTH);
  WriteDescription(b.description, description);
  b.hint.align(RIGHT);
  b.hint.write(HintLine(*context->i18n), -1.0f, -7.0f, 1.0f);

  if (Animation* animation = b.icon->animation.get()) {
    std::string shown = track;
    if (shown.empty()) shown = animation->containsTrack("static") ? "static" : "default";
    animation->setTrack(shown, false, true, false);
  }
  // The captured reference is to the heap-held impl, which also owns the timers, so it stays valid
  // for as long as the callback exists.
  b.timers.registerAndStart(READY, 1.0, [&b] { b.ready = true; });
}

ItemBanner::~ItemBanner() = default;

void ItemBanner::update(double dt) {
  ItemBannerImpl& b = *impl_;
  b.window.update(dt);
  b.title.update(dt);
  b.description.update(dt);
  if (b.ready) b.hint.update(dt);
  // A still first frame, even of an animated picture.
  b.context->renderer->draw(b.icon.get(), 0.0);
  // Ticks after the drawing, so the hints first appear in the update after the one in which the
  // second runs out.
  b.timers.reduceTick(dt);
}

// A press before ready is dropped, not remembered, so the player has to press again once the hints
// are due.
void ItemBanner::actionKeyPressed(GuiAction action) {
  if (impl_->ready && (action == GuiAction::Ok || action == GuiAction::Cancel)) impl_->disposed = true;
}

bool ItemBanner::isDisposed() const { return impl_->disposed; }

} // namespace Velkor::UI
