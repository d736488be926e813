// Writes the sample game content folder: dusk_makecontent <folder> <unifont.hex>.
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/charmcontent.h"
#include "samplecontent/cutscenecontent.h"
#include "samplecontent/checkpointrooms.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/dialoguecontent.h"
#include "samplecontent/enemies.h"
#include "samplecontent/equipment.h"
#include "samplecontent/frontendcontent.h"
#include "samplecontent/gamedata.h"
#include "samplecontent/glyphs.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/inventorycontent.h"
#include "samplecontent/mapcontent.h"
#include "samplecontent/objects.h"
#include "samplecontent/pictures.h"
#include "samplecontent/questcontent.h"
#include "samplecontent/playerpictures.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sounds.h"
#include "samplecontent/storyshrine.h"
#include "samplecontent/traversal.h"
#include "samplecontent/tradecontent.h"
#include "samplecontent/uipictures.h"

#include <boost/filesystem.hpp>
#include <exception>
#include <iostream>

namespace {

// Wide enough for both backdrops side by side and the four glyph sheets in a row.
constexpr int ATLAS_WIDTH = 1024;

// Fills one atlas and one pack, then writes them as resources.pak. The Add calls share both
// objects, so each adds to what the earlier ones left. The folder must exist already, which main
// sees to. Nothing is returned, so a failure can reach main only as an exception.
void WritePack(const std::string& root, const std::string& fontFile) {
  using namespace Velkor;
  Content::ResourcePack pack;
  Sample::AtlasBuilder atlas(ATLAS_WIDTH);
  Sample::AddPictures(atlas, pack);
  Sample::AddObjectPictures(atlas, pack);
  Sample::AddPlayerPictures(atlas, pack);
  Sample::AddUiPictures(atlas, pack);
  Sample::AddMapPictures(atlas, pack);
  Sample::AddDialoguePictures(atlas, pack);
  Sample::AddTradePictures(atlas, pack);
  // The glyphs come from the font file named on the command line, limited to the code points that
  // GlyphCodePoints lists. No earlier step uses that file, so a bad path shows up only here.
  Sample::AddGlyphResources(Sample::ReadHexFont(fontFile, Sample::GlyphCodePoints()), atlas, pack);
  Sample::AddEnemyPictures(atlas, pack);
  Sample::AddEquipmentPictures(atlas, pack);
  Sample::AddTraversalPictures(atlas, pack);
  Sample::AddBestiaryPictures(atlas, pack);
  Sample::AddBestiary2Pictures(atlas, pack);
  Sample::AddPuzzlePictures(atlas, pack);
  Sample::AddHazardPuzzlePictures(atlas, pack);
  Sample::AddRoomPictures(atlas, pack);
  Sample::AddFrontEndPictures(Sample::AreaBanners(), atlas, pack);
  Sample::AddInventoryPictures(atlas, pack);
  Sample::AddCharmPictures(atlas, pack);
  Sample::AddCutscenePictures(atlas, pack);
  Sample::AddStoryShrinePictures(atlas, pack);
  Sample::AddCheckpointPictures(atlas, pack);
  Sample::AddQuestPictures(atlas, pack);
  Sample::AddCreditsPictures(atlas, pack);
  // Building waits until the last picture is in, because the pack takes one finished atlas image;
  // a picture added after this line would be missing from it.
  pack.image(atlas.build());
  pack.write(root + "/resources.pak", Content::Compression::Gzip);
}

} // namespace

// Exit codes are 2 for a wrong number of arguments, 1 when a step throws and 0 when all steps are
// done. argc counts the program name, so two arguments make 3.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dusk_makecontent <content folder> <unifont.hex>\n";
    return 2;
  }
  const std::string root = argv[1];
  try {
    // This must come before the writers, which put their files under root. Missing parent folders
    // are made too, and a folder that exists is not an error.
    boost::filesystem::create_directories(root);
    WritePack(root, argv[2]);
    Velkor::Sample::WriteLanguagePacks(root);
    Velkor::Sample::WriteWorldData(root);
    Velkor::Sample::WriteStartRoom(root);
    Velkor::Sample::WriteEnemyRoom(root);
    Velkor::Sample::WriteArmouryRoom(root);
    Velkor::Sample::WriteTraversalRoom(root);
    Velkor::Sample::WriteMarketRoom(root);
    Velkor::Sample::WriteBestiaryRoom(root);
    Velkor::Sample::WriteBestiary2Room(root);
    Velkor::Sample::WritePuzzlesRoom(root);
    Velkor::Sample::WriteHazardsRoom(root);
    Velkor::Sample::WriteRooms(root);
    Velkor::Sample::WriteStoryShrine(root);
    Velkor::Sample::WriteCheckpointRooms(root);
    Velkor::Sample::WriteEndRooms(root, Velkor::Sample::MARKET_LEVEL, 6, -3);
    Velkor::Sample::WriteSounds(root);
  } catch (const std::exception& e) {
    // The first exception ends the run. Nothing here removes files written before it, so the
    // folder may be left with only part of the content.
    std::cerr << "dusk_makecontent: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
