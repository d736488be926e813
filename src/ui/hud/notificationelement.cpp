/*
 * Shows a short message with a sound, then stays on unseen for a moment before it counts as
 * disposed. Two chained timers run this: SHOW hides the window after 3 seconds and starts GAP,
 * which disposes the element half a second later. Time passes only in update(), so a notification
 * that is not being updated neither sounds nor ages.
 */
#include "ui/hud/notificationelement.h"

#include "core/aggregatetimer.h"
#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"

#include <algorithm>

namespace Velkor::UI {

namespace {
constexpr int GAP = 1;
constexpr int SHOW = 2;
constexpr double GAP_SECONDS = 0.5;
constexpr double SHOW_SECONDS = 3.0;
constexpr float LINE_SPACING = 2.0f;
// The message wraps inside the window's border: two lines fit its three rows.
constexpr float MESSAGE_WIDTH = 10.0f;
constexpr float MESSAGE_X = 1.75f;
constexpr float MESSAGE_Y = -4.75f;
constexpr float WINDOW_TOP = -4.0f;
constexpr int WINDOW_ROWS = 3;

// The window's rows for the message: a longer one (another language, a wide key glyph)
// grows the window upward from its bottom row, which stays clear of the screen's edge.
int RowsFor(Text& message, const std::string& text) {
  // Works on the member itself, so measuring also leaves the message written. Two lines need 3
  // rows, four lines need 5.
  message.maxWidth(MESSAGE_WIDTH);
  message.write(text, MESSAGE_X, MESSAGE_Y, 1.0f, LINE_SPACING);
  return std::max(WINDOW_ROWS, message.lines() + 1);
}
} // namespace

struct NotificationElementImpl {
  GameContext* context;
  Text message;
  // Must stay between message and window: its initializer writes the message, and the window's
  // takes its place and size from it.
  int rows;
  bool disposed = false;
  AggregateTimer timers;
  WinBgElement window;
  bool visible = true;
  bool soundPlayed = false;
  AudioType::Type sound;

  NotificationElementImpl(GameContext* context_, const std::string& text, AudioType::Type sound_)
      : context(context_), message(context_, Keys::Glyph::DEFAULT_FONT), rows(RowsFor(message, text)),
        window(context_, 1.0f, WINDOW_TOP + static_cast<float>(rows - WINDOW_ROWS), 0.95f, 11, rows, BORDER),
        sound(sound_) {
    // Lifts the text by as much as the window's top. With 5 rows the top is -2 and the text starts
    // at -2.75, while the bottom stays at -2 - 5 = -7, as with 3 rows at -4.
    message.translateGrid(MESSAGE_X, MESSAGE_Y + static_cast<float>(rows - WINDOW_ROWS));
    timers.registerAndStart(SHOW, SHOW_SECONDS, [this] {
      visible = false;
      timers.restart(GAP);
    });
    timers.registerTimer(GAP, GAP_SECONDS, [this] { disposed = true; });
  }
};

NotificationElement::NotificationElement(GameContext* context, const std::string& message, AudioType::Type sound)
    : impl_(std::make_unique<NotificationElementImpl>(context, message, sound)) {}

NotificationElement::~NotificationElement() = default;

void NotificationElement::update(double dt) {
  NotificationElementImpl& n = *impl_;
  if (n.disposed) return;
  if (!n.soundPlayed) {
    // Set even when there is no audio player, so the sound gets one chance only.
    n.soundPlayed = true;
    if (n.context->audio != nullptr) n.context->audio->playSoundFx(n.sound, 1.0f, true);
  }
  n.timers.reduceTick(dt);
  // Tested after the tick, so the update in which SHOW runs out already draws nothing.
  if (!n.visible) return;
  n.window.update(dt);
  n.message.update(dt);
}

bool NotificationElement::isDisposed() const { return impl_->disposed; }

// Ends the element at once, without the gap; later updates return before playing or drawing.
void NotificationElement::dispose() { impl_->disposed = true; }

} // namespace Velkor::UI
