#pragma once

#include "ui/dialogue/readingpopup.h"

namespace Velkor::UI {

// A wooden sign: the text in gold over its black shadow.
class Sign : public ReadingPopup {
public:
  Sign(GameContext* context, const std::string& text);
};

} // namespace Velkor::UI
