#pragma once

#include "ui/dialogue/readingpopup.h"

namespace Velkor::UI {

// A letter: a centred header, the body, and a footer whose lines end at its right edge.
class Letter : public ReadingPopup {
public:
  Letter(GameContext* context, const std::string& header, const std::string& body, const std::string& footer);
};

} // namespace Velkor::UI
