/*
 * Supplies the quest log's pictures, its texts in two languages and the sample's side quests. The
 * three public functions fill separate outputs: the atlas and pack, the language rows, and the
 * quest tree. Quests hold text keys instead of words, so each title, description and objective
 * named in AddQuests needs an entry in TEXTS.
 */
#include "samplecontent/questcontent.h"

#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <vector>

namespace Velkor::Sample {

namespace {

using boost::property_tree::ptree;

const std::string CHECKBOX = "RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16";
const std::string BULLETPOINT = "RESOURCES\\GUI\\BULLETPOINT-16X16";

const Rgba BOX_EDGE{200, 196, 180, 255};
const Rgba TICK{96, 220, 120, 255};
const Rgba BULLET{236, 200, 96, 255};

// One key with both translations side by side, so that neither language can lack a row the other
// has.
struct QuestText {
  std::string key, english, swedish;
};

// Both hints for active quests use the full width: "Show active quests" has 18 characters, but
// "Visa pågående uppdrag" has 21, so check the longer language when rewording.
const std::vector<QuestText> TEXTS = {
    {"quest.active_header-1", "Active quests", "Pågående uppdrag"},
    {"quest.completed_header-1", "Completed quests", "Avklarade uppdrag"},
    // The switch hints: a space and at most 21 letters fit between the button and the frame.
    {"quest.active_quest_button-1", "%button% Show active quests", "%button% Visa pågående uppdrag"},
    {"quest.completed_quest_button-1", "%button% Show completed quests", "%button% Visa klara uppdrag"},
    // The notifications that quest news pops up, the pause key's glyph for %button%.
    {"notifications.new_quest", "New quest! %button% opens the quest log", "Nytt uppdrag! %button% öppnar uppdragsloggen"},
    {"notifications.quest_updated", "Quest updated. %button% opens the quest log",
     "Uppdraget har ändrats. %button% öppnar uppdragsloggen"},
    {"notifications.quest_completed", "Quest completed! %button% opens the quest log",
     "Uppdraget är klart! %button% öppnar uppdragsloggen"},
    {"quest.lanterns.title", "Lanterns below", "Lyktorna därnere"},
    {"quest.lanterns.desc",
     "The cavern east of the spire was lit once. Who took its lanterns away, and where to?",
     "Grottan öster om spiran var en gång upplyst. Vem tog dess lyktor, och vart?"},
    {"quest.lanterns.objective-0", "Walk through the cavern", "Gå genom grottan"},
    {"quest.lanterns.objective-1", "Find where the lanterns went", "Ta reda på vart lyktorna tog vägen"},
    {"quest.wayfarer.title", "A wayfarer's note", "En vandrares lapp"},
    {"quest.wayfarer.desc", "Read and remembered.", "Läst och ihågkommen."},
};

Content::Image Box(bool ticked) {
  Content::Image picture = Content::Image::Filled(16, 16, 0, 0, 0, 0);
  Painter p(picture);
  p.frame(3, 3, 10, 10, BOX_EDGE);
  if (ticked) {
    // Three small blocks make the tick: a short left arm, the low point at rows 9 and 10, and a
    // right arm rising to row 5, all inside the box's edge.
    p.fill(5, 8, 2, 3, TICK);
    p.fill(7, 9, 2, 2, TICK);
    p.fill(9, 5, 2, 4, TICK);
  }
  return picture;
}

ptree Strings(const std::vector<std::string>& values) {
  ptree list;
  // Children with empty keys are how a Boost property tree represents a JSON array, and they keep
  // the order given.
  for (const std::string& value : values) list.push_back({"", ptree(value)});
  return list;
}

} // namespace

void AddQuestPictures(AtlasBuilder& atlas, Content::ResourcePack& pack) {
  Sheet box;
  box.addFrame("unchecked", Box(false));
  box.addFrame("checked", Box(true));
  AddSheet(CHECKBOX, box, atlas, pack);

  Content::Image bullet = Content::Image::Filled(16, 16, 0, 0, 0, 0);
  // The temporary painter draws into bullet itself, so this must come before the picture is handed
  // to the sheet.
  Painter(bullet).fill(6, 6, 4, 4, BULLET);
  Sheet point;
  point.addFrame("default", bullet);
  AddSheet(BULLETPOINT, point, atlas, pack);
}

void AddQuestTexts(Content::LanguageRows& english, Content::LanguageRows& swedish) {
  for (const QuestText& text : TEXTS) {
    english.emplace_back(text.key, text.english);
    swedish.emplace_back(text.key, text.swedish);
  }
}

// Appends without looking for an existing member: a second call on the same root would leave each
// quest in it twice.
void AddQuests(ptree& root) {
  ptree lanterns;
  lanterns.put("title", "quest.lanterns.title");
  lanterns.put("desc", "quest.lanterns.desc");
  // The order here is the objectives' order in the quest, matching the numbers that end their
  // keys.
  lanterns.add_child("objectives", Strings({"quest.lanterns.objective-0", "quest.lanterns.objective-1"}));
  root.push_back({LANTERN_QUEST, lanterns});

  ptree wayfarer;
  wayfarer.put("title", "quest.wayfarer.title");
  wayfarer.put("desc", "quest.wayfarer.desc");
  // The objectives member is left out because Boost's JSON writer would turn an empty list into an
  // empty string.
  root.push_back({WAYFARER_QUEST, wayfarer});
}

} // namespace Velkor::Sample
