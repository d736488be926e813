#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "worlddata/levelfile.h"

#include <boost/property_tree/ptree.hpp>
#include <string>

namespace Velkor::Sample {

// The market of the sample: a room of the town with a healer, a merchant and a portal
// stone, each acting when the player presses ok beside it, and a gate to the start room.
inline const std::string MARKET_LEVEL = "town-1/market.level";
inline const std::string MARKET_SCRIPT = "scripts/rooms/market.lua";
inline const std::string HEALER_FIGURE = "RESOURCES\\OBJECTS\\HEALER";
inline const std::string MERCHANT_FIGURE = "RESOURCES\\OBJECTS\\MERCHANT";
inline const std::string PORTAL_STONE = "RESOURCES\\OBJECTS\\PORTAL-STONE";
inline const std::string TOWN_GATE = "RESOURCES\\OBJECTS\\TOWN-GATE";
inline const std::string HEALER_PORTRAIT = "RESOURCES\\PORTRAITS\\HEALER";
inline const std::string MERCHANT_PORTRAIT = "RESOURCES\\PORTRAITS\\MERCHANT";
// The figures' entity scripts, kept in the repository under content/scripts.
inline const std::string HEALER_SCRIPT = "scripts/entities/healer.lua";
inline const std::string MERCHANT_SCRIPT = "scripts/entities/merchant.lua";
inline const std::string PORTAL_STONE_SCRIPT = "scripts/entities/portalstone.lua";
inline const std::string GATE_SCRIPT = "scripts/entities/gate.lua";

// The goods' looks on the shop's sheet (each with its "_na" twin), the coin of the bank,
// the healer's and the merchant's portraits and the four figures with their bodies.
void AddTradePictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The trading screens' texts, appended to both packs where a key is not there yet.
void AddTradeTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

// The market's room on the map, beside the start room, marked as a travel portal.
void AddMarketToMap(boost::property_tree::ptree& world);
// The gate of the start room that leads to the market.
void PlaceMarketGate(LevelData& startRoom);
// The market's level file.
void WriteMarketRoom(const std::string& root);

} // namespace Velkor::Sample
