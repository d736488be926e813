/*
 * Gives each derived page its own window frame with fixed measurements.
 */
#include "ui/hud/framedpage.h"

#include "resources/screenkeys.h"

namespace Velkor::UI {

FramedPage::FramedPage(GameContext* context) : frame_(context, -10.0f, 6.0f, 1.0f, 21, 13, BORDER) {}

} // namespace Velkor::UI
