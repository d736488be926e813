#pragma once

#include "sound/audiotype.h"

// The sound numbers the engine plays, named after their files in the sound table (mappings.cpp)
// or, where a file serves many uses, after its use. Scripts and level files pass the bare numbers,
// so a number never changes.
namespace Velkor::Sounds {

// Effects.
constexpr AudioType::Type SELECT = 6; // a cursor moves in a menu, list or grid
constexpr AudioType::Type PLAYER_HURT = 8;
constexpr AudioType::Type FIGHT = 9; // before the upgraded gauntlet shot
constexpr AudioType::Type OPEN_CHEST = 11; // chests and doors
constexpr AudioType::Type GOLD_LOOT = 12;
constexpr AudioType::Type ENEMY_HURT = 13; // also a breakable block hit
constexpr AudioType::Type ENEMY_DEATH = 14; // enemy-hurt.ogg too
constexpr AudioType::Type CONFIRM = 16; // activate-checkpoint.ogg: a checkpoint lit, a menu choice confirmed
constexpr AudioType::Type TEXT = 19; // the default voice of a dialogue actor
constexpr AudioType::Type BREAKING = 20; // a block breaks or a time block turns solid
constexpr AudioType::Type SLIDER_STEP = BREAKING; // the effects volume moves a step, so it sounds at its new level
constexpr AudioType::Type LETTER_TYPED = BREAKING; // a letter added to or erased from a profile name
constexpr AudioType::Type MINIMAP_TOGGLE = BREAKING;
constexpr AudioType::Type OPEN_CLOSE = 21; // close-dialog.ogg: a window or page opens or closes
constexpr AudioType::Type PHASE = 22;
constexpr AudioType::Type RUMBLE = 23; // low-noise.ogg
constexpr AudioType::Type THUNDER_1 = 24; // thunder.ogg
constexpr AudioType::Type THUNDER_2 = 25; // thunder2.ogg
constexpr AudioType::Type SPIKE_TRAP = THUNDER_2; // a trap trigger flips the spikes
constexpr AudioType::Type NEW_SLOT_CHOSEN = THUNDER_2; // an empty save slot chosen for a new profile
constexpr AudioType::Type NAME_ACCEPTED = THUNDER_2; // the new profile's name taken and its slot written
constexpr AudioType::Type SLOT_DELETED = THUNDER_2;
constexpr AudioType::Type THUNDER_3 = 26;
constexpr AudioType::Type FIREBALL = 28;
constexpr AudioType::Type THUNDER_CHARGE = 29;
constexpr AudioType::Type HEART_LOOT = 30; // hearts and ammunition
constexpr AudioType::Type SPRINGBOARD = 31; // springboard-1.ogg
constexpr AudioType::Type KA_CHING = 33;
constexpr AudioType::Type REFUSED = 34; // error.ogg
constexpr AudioType::Type SWITCH_BLOCK = 36;
constexpr AudioType::Type INVINCIBLE = 38; // a hit on an invincible enemy
constexpr AudioType::Type BOSS_HURT = 39; // boss1-hurt.ogg
constexpr AudioType::Type GAUNTLET = 46;
constexpr AudioType::Type SPLASH_JINGLE = 49; // thornwhistle-splash-sound.ogg: a music file played as an effect
constexpr AudioType::Type BLOCKING_ENGAGE = 54;
constexpr AudioType::Type ITEM_TOGGLE = 55;
constexpr AudioType::Type LITTLE_MOUSE = 75;
constexpr AudioType::Type FLUTTERING = 76;
constexpr AudioType::Type SPEAR_FLANGE = 77;
constexpr AudioType::Type TIMED_BLOCKS = 81;
constexpr AudioType::Type WEIRD_CREATURE = 86;
constexpr AudioType::Type GEM_PICK_UP = 87;
constexpr AudioType::Type LARVA_WIGGLE = 88; // larva-wiggle-rem.ogg
constexpr AudioType::Type BOUNCE = 1001; // bounce-me.ogg
constexpr AudioType::Type CLOTH_TEAR = 1003; // also the water splash
constexpr AudioType::Type PAYMENT = 1008; // ka-ching.ogg: an item bought, a bank transfer
constexpr AudioType::Type ELECTRICITY_FLARE = 1009;
constexpr AudioType::Type TELEPORT = 1011;
constexpr AudioType::Type TELEPORT_2 = 1012; // teleport-two.ogg
constexpr AudioType::Type GROWL = 1017; // intense-growl.ogg
constexpr AudioType::Type DARK_MAGIC = 1021;
constexpr AudioType::Type QUEST_COMPLETED = 1024;
constexpr AudioType::Type QUEST_NEW = 1025; // quest-get.ogg
constexpr AudioType::Type SWORD_CLASH = 1037;

// Music.
constexpr AudioType::Type MAIN_THEME = 18;
constexpr AudioType::Type SELECT_PROFILE_SCREEN = 35;
constexpr AudioType::Type CREDITS = 1005;
constexpr AudioType::Type FOLKTAKE_CUTSCENE = 1046;
constexpr AudioType::Type THANKS_FOR_PLAYING = 1053;

} // namespace Velkor::Sounds
