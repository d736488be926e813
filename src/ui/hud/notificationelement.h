#pragma once

#include "sound/audiotype.h"
#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

struct NotificationElementImpl;

// A small framed message in the lower right that never blocks and takes no input: it
// plays its sound on its first update, shows for 3 s, stays hidden for 0.5 s and is
// then disposed. One waiting in the queue does not age.
class NotificationElement : public DisposableElement {
public:
  // The message is shown as given (markup, no translation).
  NotificationElement(GameContext* context, const std::string& message, AudioType::Type sound);
  ~NotificationElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  bool isBlocking() const override { return false; }
  bool isDisposed() const override;
  int type() const override { return 1; }

  // Finished at once (the inventory opens over it).
  void dispose();

private:
  std::unique_ptr<NotificationElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
