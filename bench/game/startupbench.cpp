// The game started on the sample content until its window shows a first frame, then
// closed: the time from process start to the first presented frame and the process's peak
// resident memory, which the close right after the frame keeps close to the figure at the
// frame. The title's first frames fade in from black, so the first presented frame is told
// by the window no longer showing a background colour painted into it once it is there;
// visible_ms is the time to the first pixel that is not black, later by part of that fade.
// cpu_ms is the game's processor time over its whole run, all threads: on a busy machine
// it moves less than the wall time.
// Needs an X display: xvfb-run -a build/bench/game/bench_startup --benchmark_repetitions=9
#include "support/gameprocess.h"
#include "support/tempdir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace Velkor {
namespace {

constexpr double TIMEOUT = 60.0;
// A colour no frame of the game fills its whole window with.
constexpr unsigned long BACKGROUND = 0x10e030;

void StartToFirstFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no X display: run the benchmark under xvfb-run");
    return;
  }
  double peakMiB = 0.0;
  double cpuMs = 0.0;
  double visibleMs = 0.0;
  for (auto _ : state) {
    Tests::TempDir user;
    Tests::GameProcess game(DUSK_GAME_EXECUTABLE, DUSK_SAMPLE_CONTENT, user.path(), {});
    if (game.waitForFirstPresent(TIMEOUT, BACKGROUND) == 0) {
      state.SkipWithError("the game presented no frame");
      return;
    }
    const unsigned long window = game.waitForFirstFrame(TIMEOUT);
    if (window == 0) {
      state.SkipWithError("the game showed no frame");
      return;
    }
    state.SetIterationTime(game.secondsToFirstPresent());
    visibleMs += game.secondsToFirstFrame() * 1000.0;
    game.requestClose(window);
    const Tests::GameProcess::Exit exit = game.wait(TIMEOUT);
    if (!exit.exited || exit.code != 0) {
      state.SkipWithError("the game did not end cleanly");
      return;
    }
    peakMiB += static_cast<double>(exit.peakKilobytes) / 1024.0;
    cpuMs += exit.cpuSeconds * 1000.0;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
  state.counters["visible_ms"] = benchmark::Counter(visibleMs, benchmark::Counter::kAvgIterations);
  state.counters["peak_MiB"] = benchmark::Counter(peakMiB, benchmark::Counter::kAvgIterations);
}

// Five starts; one where the suite only checks that the benchmark still runs.
int Starts() { return std::getenv("DUSK_BENCH_ONCE") != nullptr ? 1 : 5; }

BENCHMARK(StartToFirstFrame)->UseManualTime()->Iterations(Starts())->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velkor
