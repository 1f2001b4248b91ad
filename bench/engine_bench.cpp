// How fast the engine runs its hot paths, and that they allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "engine/game.h"
#include "engine/recording_host.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Replaces the global operator new for the whole program, so allocations by the benchmark library
// count too, not just the engine's. A size of 0 becomes 1 because malloc(0) may return null, which
// would be taken for exhausted memory and throw.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace stakko {
namespace {

class SeededRandom : public RandomSource {
 public:
  // Ignored, so that the figures keep following the fixed seed and runs stay comparable.
  void Reseed() override {}
  // Needs n of at least 1: Below(4) gives 0 to 3.
  int Below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

 private:
  std::mt19937 generator_{2024};
};

// A game in play with its first figure in the grid.
struct Table {
  Table() {
    game.WindowCreated();
    game.NewGame();
    game.Timer1Timer();
  }
  void KeepPlaying() {
    if (!game.State().GameActive) game.NewGame();
  }
  // The host and the random source stand before the game, whose initializer takes both: members
  // are built in this order.
  RecordingHost host;
  SeededRandom random;
  Game game{host, random};
};

// Take `before` once the Table is built, or its set-up counts as well. The difference is divided
// by the iterations: 50 allocations in 1000 iterations show as 0.05.
void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                   benchmark::Counter::kAvgIterations);
}

void BM_FallTick(benchmark::State& state) {
  Table table;
  const long long before = allocations.load();
  for (auto _ : state) {
    table.game.Timer1Timer();
    // A restart falls inside the timed loop, so its time and allocations are part of the result.
    table.KeepPlaying();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FallTick);

void BM_KeyMove(benchmark::State& state) {
  Table table;
  const long long before = allocations.load();
  bool left = true;
  for (auto _ : state) {
    table.game.FormKeyDown(left ? kKeyLeft : kKeyRight, false);
    left = !left;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_KeyMove);

// A whole game from NewGame to its end: random shifts and turns, drops,
// ticks, until a spawned figure cannot move.
void BM_WholeGame(benchmark::State& state) {
  Table table;
  std::mt19937 player(7);
  constexpr std::uint16_t kKeys[] = {kKeyLeft, kKeyRight, kKeyUp, kKeySpace};
  long long steps = 0;
  for (auto _ : state) {
    table.game.NewGame();
    while (table.game.State().GameActive) {
      table.game.FormKeyDown(kKeys[player() % 4], false);
      table.game.Timer1Timer();
      ++steps;
    }
  }
  // Averaged over the iterations, one game each: 3000 steps in 10 games give 300.
  state.counters["steps/game"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame);

}  // namespace
}  // namespace stakko

BENCHMARK_MAIN();
