#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor::Quests {

// One quest of "quests.json"; every text is a translation key.
struct Quest {
  std::string title;
  std::string desc;
  std::vector<std::string> objectives;
  std::unordered_map<std::string, std::string> args;
};

// Errors of the JSON reader propagate; a quest without "title" is the reader's missing-path error.
std::unordered_map<std::string, Quest> ParseQuests(const std::string& file);

// The quest definitions of one file, read in full at construction.
class QuestDB {
public:
  explicit QuestDB(const std::string& file);
  ~QuestDB();
  QuestDB(const QuestDB&) = delete;
  QuestDB& operator=(const QuestDB&) = delete;

  bool questExist(const std::string& id) const;
  // An id the file does not define raises std::out_of_range.
  Quest getQuest(const std::string& id) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace Velkor::Quests
