/*
 * Supplies the wording of the option, pause and quit-confirmation menus as rows of key and text,
 * one set in English and one in Swedish. A single constant table holds each key beside both of its
 * translations, and one loop appends it, in table order, to the two lists the caller passes in.
 * Keeping the pair in one entry means this table cannot give one language a key that the other
 * lacks.
 */
#include "samplecontent/optiontexts.h"

#include <string>

namespace Velkor::Sample {

namespace {

// One table entry. The initialisers fill the members by position, and all three have the same
// type, so reordering them would still compile but put texts under the wrong language or use a
// text as a key.
struct OptionText {
  // Compared as a whole, not by prefix: "main-menu.options" and "main-menu.options.title" are
  // separate entries although both read "Options".
  const char* key;
  const char* english;
  const char* swedish;
};

// Row labels stay short: a binding or a slider stands on the same row.
const OptionText TEXTS[] = {
    {"main-menu.options.title", "Options", "Inställningar"},
    {"main-menu.options.video", "Video", "Bild"},
    {"main-menu.options.audio", "Audio", "Ljud"},
    {"main-menu.options.input", "Controls", "Kontroller"},
    {"main-menu.options.language", "Language", "Språk"},
    {"main-menu.options.video.title", "Video", "Bild"},
    {"main-menu.options.audio.title", "Audio", "Ljud"},
    {"main-menu.options.language.title", "Language", "Språk"},
    {"main-menu.options.input.title", "Controls", "Kontroller"},
    {"main-menu.options.input.gamepad", "Gamepad", "Handkontroll"},
    {"main-menu.options.input.keyboard", "Keyboard", "Tangentbord"},
    {"main-menu.options.input.unmapped", "Some actions have no button", "Vissa handlingar saknar knapp"},
    {"main-menu.option.left", "Move left", "Gå vänster"},
    {"main-menu.option.right", "Move right", "Gå höger"},
    {"main-menu.option.up", "Look up", "Titta upp"},
    {"main-menu.option.down", "Crouch", "Huka"},
    {"main-menu.option.inventory", "Inventory", "Packning"},
    {"main-menu.option.map", "Map", "Karta"},
    {"main-menu.option.jump", "Jump", "Hoppa"},
    {"main-menu.option.shield-block", "Block", "Parera"},
    {"main-menu.option.sword-attack", "Sword", "Svärd"},
    {"main-menu.option.secondary-item", "Use item", "Använd föremål"},
    {"main-menu.option.dash", "Dash", "Rusa"},
    {"main-menu.option.summon-soul", "Summon soul", "Kalla själ"},
    {"main-menu.option.next-weapon", "Next item", "Nästa föremål"},
    {"main-menu.option.previous-weapon", "Previous item", "Förra föremålet"},
    {"main-menu.option.toggle-minimap", "Minimap", "Minikarta"},
    {"main-menu.option.healing-potion", "Heal", "Läka"},
    {"main-menu.option.master-volume", "Master volume", "Huvudvolym"},
    {"main-menu.option.music-volume", "Music", "Musik"},
    {"main-menu.option.fx-volume", "Effects", "Effekter"},
    {"main-menu.option.reset-default", "Reset to defaults", "Återställ"},
    {"main-menu.option.vsync", "Vertical sync", "Vertikal synk"},
    {"main-menu.option.on", "On", "På"},
    {"main-menu.option.off", "Off", "Av"},
    {"main-menu.option.resolution", "Resolution", "Upplösning"},
    {"main-menu.option.window-mode", "Display", "Visning"},
    {"main-menu.option.full-screen", "Full screen", "Helskärm"},
    {"main-menu.option.windowed", "Window", "Fönster"},
    {"main-menu.option.show-fps", "Show FPS", "Visa FPS"},
    {"main-menu.option.contrast", "Contrast", "Kontrast"},
    {"main-menu.resume_game", "Resume", "Fortsätt"},
    {"main-menu.options", "Options", "Inställningar"},
    {"main-menu.back_to_main_menu", "Back to title", "Till titelskärmen"},
    {"main-menu.quit_to_desktop", "Quit game", "Avsluta spelet"},
    {"ui_dialog.yes_no.quit_to_main_menu", "Leave for the title screen?", "Gå till titelskärmen?"},
    {"ui_dialog.yes_no.quit_to_desktop", "Quit the game?", "Avsluta spelet?"},
};

} // namespace

// Rows already in either list stay in front. No key is looked up first, so a second call would
// append the whole table again.
void AddOptionTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const OptionText& text : TEXTS) {
    // Both lists grow in step: "main-menu.option.on" adds "On" to the English rows and "På" to the
    // Swedish ones under the same key.
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

} // namespace Velkor::Sample
