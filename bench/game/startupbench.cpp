// The game started on the sample content until its window shows a first frame, then
// closed: the time from process start to the first presented frame, and the processor time
// (all threads) and peak resident memory the process had used by then. The title's first
// frames fade in from black, so the first presented frame is told by the window no longer
// showing a background colour painted into it once it is there; visible_ms is the time to
// the first pixel that is not black, later by part of that fade.
// The same two over the whole run, close included, are cpu_to_exit_ms and peak_to_exit_MiB:
// they add the frames drawn until the close request arrives (the loop is uncapped) and the
// close itself.
//
// StartAgainstPeer measures the peer engine (a 2D engine from Debian, /usr/bin/love, or
// DUSK_PEER) the same way, starts of the two taking turns: a program of a few lines written
// here opens a window of the game's size and presents frames of one grey. Both are closed at
// their first presented frame; the figures are medians, and the *_ratio counters are the
// game's median over the peer's.
// Needs an X display: xvfb-run -a build/bench/game/bench_startup --benchmark_repetitions=9
#include "support/gameprocess.h"
#include "support/tempdir.h"
#include "support/xwindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace Velkor {
namespace {

constexpr double TIMEOUT = 60.0;
// A colour no frame of the game (or the peer) fills its whole window with.
constexpr unsigned long BACKGROUND = 0x10e030;
const char* const PEER_TITLE = "Peer start";

struct Start {
  double presentMs = 0.0;
  double visibleMs = 0.0;
  double cpuMs = 0.0;
  double peakMiB = 0.0;
  double cpuToExitMs = 0.0;
  double peakToExitMiB = 0.0;
  int width = 0;
  int height = 0;
};

// One start to the first presented frame (and, with visible, to the first pixel that is not
// black) and the close; an error text, empty when it went well.
std::string StartOnce(Tests::GameProcess& process, bool visible, Start* start) {
  unsigned long window = process.waitForFirstPresent(TIMEOUT, BACKGROUND);
  if (window == 0) {
    const Tests::GameProcess::Exit exit = process.wait(0.0);
    return "no frame was presented (" + std::string(exit.exited ? "it ended with status " : "signal ") +
           std::to_string(exit.code) + ")";
  }
  Tests::GameProcess::Usage usage;
  if (!process.usageNow(&usage)) return "its use of the processor and memory could not be read";
  start->presentMs = process.secondsToFirstPresent() * 1000.0;
  start->cpuMs = usage.cpuSeconds * 1000.0;
  start->peakMiB = static_cast<double>(usage.peakKilobytes) / 1024.0;
  if (visible) {
    window = process.waitForFirstFrame(TIMEOUT);
    if (window == 0) return "no frame showed";
    start->visibleMs = process.secondsToFirstFrame() * 1000.0;
  }
  Tests::XDisplay display;
  display.windowSize(window, &start->width, &start->height);
  process.requestClose(window);
  const Tests::GameProcess::Exit exit = process.wait(TIMEOUT);
  if (!exit.exited || exit.code != 0) return "it did not end cleanly";
  start->peakToExitMiB = static_cast<double>(exit.peakKilobytes) / 1024.0;
  start->cpuToExitMs = exit.cpuSeconds * 1000.0;
  return {};
}

// DUSK_GAME runs another build of the game (an older one, to compare) on the same content.
std::string GameExecutable() {
  const char* game = std::getenv("DUSK_GAME");
  return game != nullptr && *game != '\0' ? game : DUSK_GAME_EXECUTABLE;
}

std::string StartGame(bool visible, Start* start) {
  Tests::TempDir user;
  Tests::GameProcess game(GameExecutable(), DUSK_SAMPLE_CONTENT, user.path(), {});
  const std::string error = StartOnce(game, visible, start);
  return error.empty() ? error : "the game: " + error;
}

std::string PeerExecutable() {
  const char* peer = std::getenv("DUSK_PEER");
  return peer != nullptr && *peer != '\0' ? peer : "/usr/bin/love";
}

// The peer's program: the game's window size, full screen when the game's window fills the
// screen (the game's default), no vsync (the game's default), a grey frame every frame.
std::string StartPeer(int width, int height, Start* start) {
  Tests::TempDir program;
  int screenWidth = 0, screenHeight = 0;
  Tests::XDisplay().screenSize(&screenWidth, &screenHeight);
  const bool fullscreen = width == screenWidth && height == screenHeight;
  program.write("conf.lua", std::string("function love.conf(t)\n") + "  t.window.title = \"" + PEER_TITLE + "\"\n" +
                                "  t.window.width = " + std::to_string(width) + "\n" +
                                "  t.window.height = " + std::to_string(height) + "\n" +
                                "  t.window.fullscreen = " + (fullscreen ? "true" : "false") + "\n" +
                                "  t.window.fullscreentype = \"exclusive\"\n"
                                "  t.window.vsync = 0\n"
                                "end\n");
  program.write("main.lua", "function love.load() love.graphics.setBackgroundColor(0.25, 0.25, 0.25) end\n"
                            "function love.draw() end\n");
  Tests::TempDir user;
  Tests::GameProcess peer(PeerExecutable(), program.path(), user.path(), {"."});
  peer.windowTitle(PEER_TITLE);
  const std::string error = StartOnce(peer, false, start);
  return error.empty() ? error : "the peer (" + PeerExecutable() + "): " + error;
}

bool HaveDisplay(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return true;
  state.SkipWithError("no X display: run the benchmark under xvfb-run");
  return false;
}

void StartToFirstFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  double peakMiB = 0.0;
  double cpuMs = 0.0;
  double visibleMs = 0.0;
  for (auto _ : state) {
    Start start;
    const std::string error = StartGame(true, &start);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(start.presentMs / 1000.0);
    visibleMs += start.visibleMs;
    peakMiB += start.peakMiB;
    cpuMs += start.cpuMs;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
  state.counters["visible_ms"] = benchmark::Counter(visibleMs, benchmark::Counter::kAvgIterations);
  state.counters["peak_MiB"] = benchmark::Counter(peakMiB, benchmark::Counter::kAvgIterations);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

// Each iteration is one start of the game and one of the peer, which goes first in every
// other iteration; the time is the game's. Both are closed as soon as their first frame is
// presented, so cpu_ms is the processor time of the start (and the close) alone.
void StartAgainstPeer(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  // Without the peer only the game is started, so the benchmark still checks its harness.
  const bool havePeer = access(PeerExecutable().c_str(), X_OK) == 0;
  if (!havePeer) state.SetLabel("no peer at " + PeerExecutable());
  std::vector<Start> games, peers;
  for (auto _ : state) {
    const bool peerFirst = havePeer && !games.empty() && games.size() % 2 == 1;
    Start game, peer;
    std::string error;
    // The peer's window takes the size of the game's, known after the game's first start.
    if (peerFirst) error = StartPeer(games.front().width, games.front().height, &peer);
    if (error.empty()) error = StartGame(false, &game);
    if (error.empty() && havePeer && !peerFirst) error = StartPeer(game.width, game.height, &peer);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(game.presentMs / 1000.0);
    games.push_back(game);
    if (havePeer) peers.push_back(peer);
  }
  const auto median = [](const std::vector<Start>& starts, double Start::*field) {
    std::vector<double> values;
    for (const Start& s : starts) values.push_back(s.*field);
    return Median(values);
  };
  const auto report = [&](const std::string& name, double Start::*field) {
    const double ours = median(games, field);
    state.counters[name] = ours;
    if (!havePeer) return;
    const double theirs = median(peers, field);
    state.counters["peer_" + name] = theirs;
    if (theirs > 0.0) state.counters[name + "_ratio"] = ours / theirs;
  };
  report("first_ms", &Start::presentMs);
  report("cpu_ms", &Start::cpuMs);
  report("peak_MiB", &Start::peakMiB);
  report("cpu_to_exit_ms", &Start::cpuToExitMs);
  report("peak_to_exit_MiB", &Start::peakToExitMiB);
}

// Five starts; one where the suite only checks that the benchmark still runs.
int Starts() { return std::getenv("DUSK_BENCH_ONCE") != nullptr ? 1 : 5; }

BENCHMARK(StartToFirstFrame)->UseManualTime()->Iterations(Starts())->Unit(benchmark::kMillisecond);
// Pairs of starts: DUSK_BENCH_PAIRS sets how many (default nine).
int Pairs() {
  if (std::getenv("DUSK_BENCH_ONCE") != nullptr) return 1;
  const char* pairs = std::getenv("DUSK_BENCH_PAIRS");
  const int n = pairs != nullptr ? std::atoi(pairs) : 0;
  return n > 0 ? n : 9;
}
BENCHMARK(StartAgainstPeer)->UseManualTime()->Iterations(Pairs())->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
