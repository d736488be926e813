#pragma once

#include "ui/dialogue/readingpopup.h"

namespace Velkor::UI {

// A note: one text, centred both ways.
class SmallLetter : public ReadingPopup {
public:
  SmallLetter(GameContext* context, const std::string& text);
};

} // namespace Velkor::UI
