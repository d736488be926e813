#pragma once

#include "render/text.h"

namespace Velkor::UI {

// Shows exactly the first count glyphs of a typed-out text, none for 0 or less (the text
// block's own limit always shows one more than it is given).
inline void RevealGlyphs(Text& text, int count) {
  text.style().visible = count > 0;
  if (count > 0) text.subString(count - 1);
}

} // namespace Velkor::UI
