#include "gameplay/objects/scriptmailbox.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velkor {
namespace {

// A handler that raises its own message again cannot hang an update: past the cap the
// rest waits for the next run. Per name, other names still run and the log speaks once a
// name; per run, everything stops and the log speaks each time.
TEST(ScriptMailboxTest, ACapHoldsASelfRaisingMessageForTheNextRun) {
  struct Case {
    ScriptMailbox::Cap cap;
    std::vector<std::string> firstRun;
    std::vector<std::string> secondRun;
    const char* logged;
    int logs;
  };
  const Case cases[] = {
      {{ScriptMailbox::Cap::PER_NAME, 3},
       {"echo", "other", "echo", "echo"},
       {"echo", "echo", "echo"},
       "The message 'echo' was handled 3 times in one update of 'scripts/box.lua'; further copies wait",
       1},
      {{ScriptMailbox::Cap::PER_RUN, 3},
       {"echo", "other", "echo"},
       {"echo", "echo", "echo"},
       "The scripted object of 'scripts/box.lua' received more than 3 messages in one update; the rest wait",
       2},
  };
  for (const Case& c : cases) {
    const Tests::LogCapture log;
    ScriptMailbox box(c.cap, "scripts/box.lua");
    std::vector<std::string> calls;
    box.addHandler("echo", [&](Scripting::LuaMember*) {
      calls.push_back("echo");
      box.post(Event::ScriptEvent{"echo", nullptr}, nullptr);
    }, [] {});
    box.addHandler("other", [&](Scripting::LuaMember*) { calls.push_back("other"); }, [] {});
    box.post(Event::ScriptEvent{"echo", nullptr}, nullptr);
    box.post(Event::ScriptEvent{"other", nullptr}, nullptr);

    box.run();
    EXPECT_EQ(calls, c.firstRun) << c.logged;
    EXPECT_EQ(box.pending(), 1u) << c.logged;
    calls.clear();
    box.run();
    EXPECT_EQ(calls, c.secondRun) << c.logged;
    EXPECT_EQ(log.count(c.logged), c.logs);
  }
}

} // namespace
} // namespace Velkor
