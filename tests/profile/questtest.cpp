/*
 * Checks quest progress from three sides: the records a Profile keeps, the events it publishes,
 * and what QuestLog and QuestDB make of the quest file. Progress is recorded in the profile, saved
 * to slot one and then announced on the hub; the log combines the same profile with the
 * definitions to sort quests into active and completed. The event and the log judge completion
 * differently, and several expectations rest on that difference.
 */
#include "core/eventaggregator.h"
#include "profile/profile.h"
#include "profile/profileevents.h"
#include "profile/questdb.h"
#include "profile/questlog.h"
#include "profile/serializer.h"
#include "profilefixture.h"

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>

namespace Velkor {
namespace {

using QuestTest = Tests::ProfileTest;

std::vector<std::string> Ids(const std::vector<Quests::UnlockedQuest>& quests) {
  std::vector<std::string> ids;
  for (const auto& quest : quests) ids.push_back(quest.id);
  return ids;
}

// Records what each event saw, the slot file included, when it arrived.
struct QuestEvents : SubscribeTo<Event::QuestUnlocked>, SubscribeTo<Event::ObjectiveCompleted> {
  explicit QuestEvents(EventAggregator& hub) {
    hub.subscribe<Event::QuestUnlocked>(this);
    hub.subscribe<Event::ObjectiveCompleted>(this);
  }
  void handle(const Event::QuestUnlocked& event) override {
    order.push_back("unlocked " + event.quest);
    // Reading the slot inside the handler shows whether the save came before the event. It ties
    // this recorder to slot one.
    onDisk.push_back(Deserialize(ProfileApi::PathToProfile(ProfileNumber::One)));
  }
  void handle(const Event::ObjectiveCompleted& event) override {
    order.push_back("completed " + event.quest + (event.questDone ? " done" : " open"));
    onDisk.push_back(Deserialize(ProfileApi::PathToProfile(ProfileNumber::One)));
  }
  std::vector<std::string> order;
  // Entry i is the slot file as it was when order[i] arrived.
  std::vector<ProfileData> onDisk;
};

TEST_F(QuestTest, CompletingAnObjectiveUnlocksPublishesAndSaves) {
  EventAggregator hub;
  QuestEvents events(hub);
  Profile profile = openSlot();
  // Marked as seen beforehand so that the questSeen check below can show that the progress clears
  // the mark.
  profile.markQuestInLog("MAIN_QUEST_1");

  profile.completeObjective("MAIN_QUEST_1", 0, &hub);
  EXPECT_EQ((std::vector<std::string>{"unlocked MAIN_QUEST_1", "completed MAIN_QUEST_1 open"}), events.order);
  ASSERT_EQ(2u, events.onDisk.size());
  // The order is unlock, save, publish, then record, save, publish: the first snapshot has the
  // quest but no objective, the second has objective 0 too.
  EXPECT_EQ(std::vector<std::string>{"MAIN_QUEST_1"}, events.onDisk[0].unlockedQuests);
  EXPECT_EQ(0u, events.onDisk[0].objectives.count("MAIN_QUEST_1"));
  EXPECT_EQ(1u, events.onDisk[1].objectives.at("MAIN_QUEST_1").count(0));
  EXPECT_FALSE(profile.questSeen("MAIN_QUEST_1"));

  // Already recorded: nothing happens.
  profile.completeObjective("MAIN_QUEST_1", 0, &hub);
  EXPECT_EQ(2u, events.order.size());

  // Counts decide "done", even for numbers the definition does not have.
  profile.completeObjective("MAIN_QUEST_1", 7, &hub);
  EXPECT_EQ("completed MAIN_QUEST_1 done", events.order.back());
  // The log looks for the defined objectives 0 and 1 instead, so with 0 and 7 recorded the quest
  // stays active. It consults the profile at each call, which is why the same log gives another
  // answer once objective 1 is recorded.
  const Quests::QuestLog log(&profile, ProfileConst::QUEST_FILE);
  EXPECT_EQ(std::vector<std::string>{"MAIN_QUEST_1"}, Ids(log.activeQuests()));
  EXPECT_TRUE(log.completedQuests().empty());

  // Without a hub the records change the same and nothing is published.
  profile.completeObjective("MAIN_QUEST_1", 1, nullptr);
  EXPECT_EQ(3u, events.order.size());
  EXPECT_TRUE(profile.objectiveStatus("MAIN_QUEST_1", 1));
  EXPECT_EQ(std::vector<std::string>{"MAIN_QUEST_1"}, Ids(log.completedQuests()));
  EXPECT_TRUE(profile.objectivesCompleted("MAIN_QUEST_1", {0, 1, 7}));
  EXPECT_FALSE(profile.objectivesCompleted("MAIN_QUEST_1", {0, 2}));
  // An empty list is met even by a quest with no record.
  EXPECT_TRUE(profile.objectivesCompleted("NEVER", {}));
  EXPECT_FALSE(profile.objectiveStatus("NEVER", 0));
}

TEST_F(QuestTest, QuestWithoutObjectivesIsCompletedOnceUnlocked) {
  EventAggregator hub;
  QuestEvents events(hub);
  Profile profile = openSlot();
  profile.unlockQuest("NO_OBJECTIVES", &hub);
  const Quests::QuestLog log(&profile, ProfileConst::QUEST_FILE);
  EXPECT_EQ(std::vector<std::string>{"NO_OBJECTIVES"}, Ids(log.completedQuests()));

  profile.completeObjective("NO_OBJECTIVES", 0, &hub);
  // One recorded objective against none defined is not an equal count, so the event says open,
  // while the log still finds nothing left to do.
  EXPECT_EQ("completed NO_OBJECTIVES open", events.order.back());
  EXPECT_EQ(std::vector<std::string>{"NO_OBJECTIVES"}, Ids(log.completedQuests()));
}

TEST_F(QuestTest, UnknownQuestIsRecordedAndSkippedByTheQuestLog) {
  EventAggregator hub;
  QuestEvents events(hub);
  Profile profile = openSlot();
  profile.completeObjective("GONE", 0, &hub);
  profile.unlockQuest("MAIN_QUEST_1", &hub);
  // GONE has no definition to count against: it is unlocked and its objective recorded, but no
  // completed event is sent.
  EXPECT_EQ((std::vector<std::string>{"unlocked GONE", "unlocked MAIN_QUEST_1"}), events.order);
  EXPECT_TRUE(profile.objectiveStatus("GONE", 0));

  const Quests::QuestLog log(&profile, ProfileConst::QUEST_FILE);
  const auto active = log.activeQuests();
  ASSERT_EQ(std::vector<std::string>{"MAIN_QUEST_1"}, Ids(active));
  EXPECT_EQ("q1.title", active[0].title);
  EXPECT_EQ("q1.desc", active[0].desc);
  ASSERT_EQ(2u, active[0].objectives.size());
  EXPECT_EQ("q1.o1", active[0].objectives[1].text);
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"who", "Ann"}}), active[0].args);
}

TEST_F(QuestTest, MarkingSeenOnlyMarksDirty) {
  Profile profile = openSlot();
  profile.flush();
  profile.markQuestInLog("MAIN_QUEST_1");
  EXPECT_TRUE(profile.dirty());
  EXPECT_TRUE(profile.questSeen("MAIN_QUEST_1"));
  profile.flush();
  // A second mark changes nothing, so the profile stays clean.
  profile.markQuestInLog("MAIN_QUEST_1");
  EXPECT_FALSE(profile.dirty());
}

TEST_F(QuestTest, QuestFileFormat) {
  dir.write("q.json", R"({
    "A.B": {"title": "t", "objectives": [5, true, "k"], "args": {"x": "1", "x": "2"}},
    "DUP": {"title": "first", "desc": "d", "objectives": ["a"]},
    "DUP": {"title": "second"},
    "OBJ": {"title": {"nested": 1}}
  })");
  const Quests::QuestDB db("q.json");
  ASSERT_TRUE(db.questExist("A.B"));
  // The dot is part of the name and not a path into a nested object.
  EXPECT_FALSE(db.questExist("A"));
  const Quests::Quest dotted = db.getQuest("A.B");
  // The parser keeps plain values as text, so 5 and true arrive as strings. For a repeated
  // argument the first value counts.
  EXPECT_EQ((std::vector<std::string>{"5", "true", "k"}), dotted.objectives);
  EXPECT_EQ("1", dotted.args.at("x"));
  EXPECT_EQ("", dotted.desc);
  const Quests::Quest dup = db.getQuest("DUP");
  // For a repeated quest the last definition counts as a whole: the description and objectives of
  // the first are not merged in.
  EXPECT_EQ("second", dup.title);
  EXPECT_EQ("", dup.desc);
  EXPECT_TRUE(dup.objectives.empty());
  // An object in place of a text has no text of its own, hence the empty title.
  EXPECT_EQ("", db.getQuest("OBJ").title);
  EXPECT_THROW(db.getQuest("NONE"), std::out_of_range);

  dir.write("empty.json", "{}");
  EXPECT_FALSE(Quests::QuestDB("empty.json").questExist("MAIN_QUEST_1"));
  dir.write("untitled.json", R"({"Q": {"desc": "d"}})");
  // A title is required, unlike a description.
  EXPECT_THROW(Quests::QuestDB("untitled.json"), boost::property_tree::ptree_bad_path);
  EXPECT_THROW(Quests::QuestDB("missing.json"), boost::property_tree::json_parser_error);
  // 100000 open braces must end in a parse error and not in a stack used up by recursion.
  dir.write("deep.json", "{\"Q\": " + std::string(100000, '{'));
  EXPECT_THROW(Quests::QuestDB("deep.json"), boost::property_tree::json_parser_error);
}

} // namespace
} // namespace Velkor
