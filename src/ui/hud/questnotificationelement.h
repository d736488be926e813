#pragma once

#include "ui/hud/notificationelement.h"

#include <string>
#include <utility>

namespace Velkor::UI {

// A notification of quest news; it keeps the quest's id.
class QuestNotificationElement : public NotificationElement {
public:
  QuestNotificationElement(GameContext* context, const std::string& message, std::string questId,
                           AudioType::Type sound)
      : NotificationElement(context, message, sound), context_(context), questId_(std::move(questId)) {}

  void update(double dt) override { NotificationElement::update(dt); }

private:
  [[maybe_unused]] GameContext* context_;
  std::string questId_;
};

} // namespace Velkor::UI
