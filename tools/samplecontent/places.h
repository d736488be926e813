#pragma once

#include "profile/profiledata.h"
#include "samplecontent/charmcontent.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/rooms.h"
#include "samplecontent/storyshrine.h"
#include "samplecontent/tradecontent.h"

#include <string>
#include <vector>

namespace Velkor::Sample {

// One way from a room into another, as a player takes it.
struct Crossing {
  enum class Kind {
    EdgePortal, // walking off the room's edge through the edge portal whose id is via
    Door,       // up in the doorway whose source id is via
    Gate,       // ok beside a surface of resource via whose level argument is to
    EndStone,   // ok at a surface of resource via: the end credits, then the room to
  };
  Kind kind;
  std::string via;
  std::string to;
};

// A place the README names: a room, or a thing in it (a surface of resource thing), and
// the crossings that lead there from the start room of a new game.
struct Place {
  std::string name;
  std::string level;
  std::string thing;
  std::vector<Crossing> route;
};

inline const std::vector<Place>& Places() {
  static const std::vector<Place> places = [] {
    using K = Crossing::Kind;
    const Crossing toCavern{K::EdgePortal, START_EAST, CAVERN_LEVEL};
    const Crossing toVault{K::Door, CAVERN_DOOR, VAULT_LEVEL};
    const Crossing toMarket{K::Gate, TOWN_GATE, MARKET_LEVEL};
    const Crossing toEndShrine{K::Gate, TOWN_GATE, END_SHRINE_LEVEL};
    const std::string start = ProfileData{}.checkpointArea;
    std::vector<Place> list{
        {"the start room", start, "", {}},
        {"the cavern", CAVERN_LEVEL, "", {toCavern}},
        {"the cavern's charm shrine", CAVERN_LEVEL, CHARM_SHRINE, {toCavern}},
        {"the start room, back off the cavern's left edge", start, "",
         {toCavern, {K::EdgePortal, CAVERN_WEST, start}}},
        {"the vault", VAULT_LEVEL, "", {toCavern, toVault}},
        {"the story shrine's book", STORY_SHRINE_LEVEL, STORY_BOOK,
         {toCavern, toVault, {K::Door, VAULT_SHRINE_DOOR, STORY_SHRINE_LEVEL}}},
        {"the market", MARKET_LEVEL, "", {toMarket}},
        {"the merchant's shop and bank", MARKET_LEVEL, MERCHANT_FIGURE, {toMarket}},
        {"the healer", MARKET_LEVEL, HEALER_FIGURE, {toMarket}},
        {"the portal stone", MARKET_LEVEL, PORTAL_STONE, {toMarket}},
        {"the end shrine's stone", END_SHRINE_LEVEL, END_STONE, {toMarket, toEndShrine}},
        {"the ending", ENDING_LEVEL, "", {toMarket, toEndShrine, {K::EndStone, END_STONE, ENDING_LEVEL}}},
    };
    for (const ShowcaseDoor& door : ShowcaseDoors())
      list.push_back({door.level, door.level, "", {toCavern, {K::Door, door.cavernDoor, door.level}}});
    return list;
  }();
  return places;
}

} // namespace Velkor::Sample
