#pragma once

#include "content/langwriter.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/painter.h"
#include "worlddata/mapkeys.h"

#include <boost/property_tree/ptree.hpp>


namespace Velkor::Sample {

// The map screens' pictures: the palette tiles, the crosshair, the corner brackets and
// the map icons.
void AddMapPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The player's position marker on the map: a frame of the HUD icon sheet, track
// "map_position".
void DrawMapPosition(Painter& painter);

// The areas of "data/config.json" that the map and its discovery page show, added to its
// "areas" section beside those already there: every area the discovery page lists, one
// cut off from the map, all coloured from the palette.
void AddMapAreas(boost::property_tree::ptree& areas);

// The rooms of "data/map.json" around the sample rooms, in two worlds: every other area a
// room never entered, with a hidden room and one cut off from the map.
void AddMapRooms(boost::property_tree::ptree& worlds);

// The map screens' texts and the names of the areas added above, appended to both packs.
void AddMapTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

} // namespace Velkor::Sample
