#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// A portrait's size in pixels, 2.75 x 4 cells. The talking screens stand every portrait's left
// edge 3.75 cells left of where their text starts and the player's 2.9 cells left of the
// menu arrow beside it; a wider picture runs under the first letters and the arrow.
inline constexpr int PORTRAIT_WIDTH = 44;
inline constexpr int PORTRAIT_HEIGHT = 64;

// The keeper of the start room's portrait layers: a robed figure and the
// lantern it holds.
inline const std::string KEEPER_FIGURE = "RESOURCES\\PORTRAITS\\KEEPER-FIGURE";
inline const std::string KEEPER_LANTERN = "RESOURCES\\PORTRAITS\\KEEPER-LANTERN";

// What the reading screens and the dialogue draw: the blinking next-line
// cursor, the wooden sign, the letter and the note, the player's portrait
// layers by sword and armour level, and the keeper's two layers.
void AddDialoguePictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The banners' and pop-ups' texts, appended to both packs.
void AddDialogueTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

}  // namespace Velkor::Sample
