/*
 * Loads a quest file into a map once, when QuestDB is constructed, and answers lookups by id from
 * that map.
 */
#include "profile/questdb.h"

#include "core/jsonio.h"

namespace Velkor::Quests {

struct QuestDB::Impl {
  std::unordered_map<std::string, Quest> quests;
};

std::unordered_map<std::string, Quest> ParseQuests(const std::string& file) {
  std::unordered_map<std::string, Quest> result;
  // Quest ids may hold dots: members are walked, never looked up by path.
  for (const auto& [id, node] : Json::ReadFile(file)) {
    Quest quest;
    quest.title = node.get<std::string>("title");
    quest.desc = node.get<std::string>("desc", "");
    // Both lists are optional and stay empty when absent. Objectives keep the file's order.
    if (const auto objectives = node.get_child_optional("objectives"))
      for (const auto& objective : *objectives) quest.objectives.push_back(objective.second.data());
    if (const auto args = node.get_child_optional("args"))
      for (const auto& [name, value] : *args) quest.args.emplace(name, value.data());
    // Assignment, so a repeated id keeps its last definition.
    result[id] = std::move(quest);
  }
  return result;
}

QuestDB::QuestDB(const std::string& file) : impl_(std::make_unique<Impl>(Impl{ParseQuests(file)})) {}

// Defined here because unique_ptr can delete Impl only where Impl is a complete type.
QuestDB::~QuestDB() = default;

bool QuestDB::questExist(const std::string& id) const { return impl_->quests.count(id) != 0; }

Quest QuestDB::getQuest(const std::string& id) const { return impl_->quests.at(id); }

} // namespace Velkor::Quests
