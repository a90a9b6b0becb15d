// Number text: the game's own parsing next to the standard library's.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "benchmarks/scratch_folder.h"
#include "services/clock/virtual_clock.h"
#include "services/files/data_files.h"
#include "services/files/game_folder.h"
#include "services/files/number_text.h"

namespace ruxa {
namespace {

// Items as the game's files give them: number text, map codes, a sign.
constexpr std::array<std::string_view, 6> items{" 20 ", " 0 ", "-5 ", "4", " 32767 ", "160"};

void textToNumberItems(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view item : items) benchmark::DoNotOptimize(roundToInteger(textToNumber(item)));
  state.SetItemsProcessed(state.iterations() * items.size());
}
BENCHMARK(textToNumberItems);

// Floor, a lower bound: std::from_chars reads whole numbers only, after the
// leading blank it does not take (no blank inside a number, no point, no
// exponent, no rounding).
void fromCharsItems(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view item : items) {
      const std::size_t start = item.find_first_not_of(' ');
      int value = 0;
      std::from_chars(item.data() + start, item.data() + item.size(), value);
      benchmark::DoNotOptimize(value);
    }
  state.SetItemsProcessed(state.iterations() * items.size());
}
BENCHMARK(fromCharsItems);

// Beside it, not a floor: std::strtod, the general conversion of a decimal
// text, which the game's reader uses for a number with a point or an
// exponent.
void strtodItems(benchmark::State& state) {
  const std::array<std::string, items.size()> texts{std::string(items[0]), std::string(items[1]),
                                                    std::string(items[2]), std::string(items[3]),
                                                    std::string(items[4]), std::string(items[5])};
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(strtodItems);

// readNumber through an open data file: a screen build's worth of numbers
// (12,880) in one file, opened and read to its end.
constexpr int fileNumbers = 12'880;

void readNumberFile(benchmark::State& state) {
  bench::ScratchFolder scratch;
  scratch.put("NUMBERS.TXT", bench::numberLines(fileNumbers));
  const GameFolder folder(scratch.root());
  VirtualClock clock;
  DataFiles files(folder, clock);
  for (auto _ : state) {
    files.open("numbers.txt", 1, DataFileMode::Input);
    for (int i = 0; i < fileNumbers; ++i) benchmark::DoNotOptimize(files.readNumber(1));
    files.close(1);
  }
  state.SetItemsProcessed(state.iterations() * fileNumbers);
}
BENCHMARK(readNumberFile)->Unit(benchmark::kMicrosecond);

// Floor, a lower bound: strtol over the same bytes in memory (no file, no
// buffer, no item rules, whole numbers only).
void strtolMemory(benchmark::State& state) {
  const std::string text = bench::numberLines(fileNumbers);
  for (auto _ : state) {
    const char* at = text.c_str();
    for (int i = 0; i < fileNumbers; ++i) {
      char* end = nullptr;
      benchmark::DoNotOptimize(std::strtol(at, &end, 10));
      at = end + 1;
    }
  }
  state.SetItemsProcessed(state.iterations() * fileNumbers);
}
BENCHMARK(strtolMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ruxa
