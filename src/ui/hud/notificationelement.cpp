#include "ui/hud/notificationelement.h"

#include "app/aggregatetimer.h"
#include "app/gamecontext.h"
#include "audio/audioplayer.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "ui/resourcekeys.h"
#include "ui/winbgelement.h"

namespace Velkor::UI {

namespace {
constexpr int GAP = 1;
constexpr int SHOW = 2;
constexpr double GAP_SECONDS = 0.5;
constexpr double SHOW_SECONDS = 3.0;
constexpr float LINE_SPACING = 2.0f;
// The message wraps inside the window's border: two lines fit its three rows.
constexpr float MESSAGE_WIDTH = 10.0f;
} // namespace

struct NotificationElementImpl {
  GameContext* context;
  Text message;
  bool disposed = false;
  AggregateTimer timers;
  WinBgElement window;
  bool visible = true;
  bool soundPlayed = false;
  AudioType::Type sound;

  NotificationElementImpl(GameContext* context_, const std::string& text, AudioType::Type sound_)
      : context(context_), message(context_, Keys::Glyph::DEFAULT_FONT),
        window(context_, 1.0f, -4.0f, 0.95f, 11, 3, BORDER), sound(sound_) {
    message.maxWidth(MESSAGE_WIDTH);
    message.write(text, 1.75f, -4.75f, 1.0f, LINE_SPACING);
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
    n.soundPlayed = true;
    if (n.context->audio != nullptr) n.context->audio->playSoundFx(n.sound, 1.0f, true);
  }
  n.timers.reduceTick(dt);
  if (!n.visible) return;
  n.window.update(dt);
  n.message.update(dt);
}

bool NotificationElement::isDisposed() const { return impl_->disposed; }

void NotificationElement::dispose() { impl_->disposed = true; }

} // namespace Velkor::UI
