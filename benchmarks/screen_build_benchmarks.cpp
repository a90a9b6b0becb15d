// The file pattern of one screen build: 160 lookups, each opening the map
// file, reading numbers from its start up to the wanted one and closing it
// (12,880 reads in all). Next to it, the same work done by the host's own
// file calls, and by parsing the bytes already in memory.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchmarks/scratch_folder.h"
#include "services/clock/virtual_clock.h"
#include "services/files/data_files.h"
#include "services/files/game_folder.h"

namespace ruxa {
namespace {

// Positions in the order of the build: column by column, top to bottom.
template <class Lookup>
void eachLookup(Lookup lookup) {
  for (int column = 0; column < 16; ++column)
    for (int row = 0; row < 10; ++row) lookup(16 * row + column + 1);
}

void screenBuildThroughDataFiles(benchmark::State& state) {
  bench::ScratchFolder scratch;
  scratch.put("MAP1-1.MAP", bench::numberLines(160));
  const GameFolder folder(scratch.root());
  VirtualClock clock;
  DataFiles files(folder, clock);
  for (auto _ : state) {
    eachLookup([&](int n) {
      files.open("map1-1.map", 1, DataFileMode::Input);
      std::int16_t cell = 0;
      for (int i = 0; i < n; ++i) cell = files.readNumber(1);
      files.close(1);
      benchmark::DoNotOptimize(cell);
    });
  }
}
BENCHMARK(screenBuildThroughDataFiles)->Unit(benchmark::kMicrosecond);

// Floor: per lookup one fopen, one fread of the whole file, strtol up to
// the wanted number, fclose.
void screenBuildThroughStdio(benchmark::State& state) {
  bench::ScratchFolder scratch;
  scratch.put("MAP1-1.MAP", bench::numberLines(160));
  const std::string path = (scratch.root() / "MAP1-1.MAP").string();
  char bytes[4096];
  for (auto _ : state) {
    eachLookup([&](int n) {
      std::FILE* file = std::fopen(path.c_str(), "rb");
      const std::size_t size = std::fread(bytes, 1, sizeof bytes - 1, file);
      std::fclose(file);
      bytes[size] = '\0';
      char* at = bytes;
      long cell = 0;
      for (int i = 0; i < n; ++i) {
        cell = std::strtol(at, &at, 10);
        ++at;  // the comma or the CR (strtol passes over the LF as a blank)
      }
      benchmark::DoNotOptimize(cell);
    });
  }
}
BENCHMARK(screenBuildThroughStdio)->Unit(benchmark::kMicrosecond);

// Floor: no file at all, the 12,880 numbers parsed from memory.
void screenBuildFromMemory(benchmark::State& state) {
  const std::string text = bench::numberLines(160);
  for (auto _ : state) {
    eachLookup([&](int n) {
      const char* at = text.c_str();
      long cell = 0;
      for (int i = 0; i < n; ++i) {
        char* end = nullptr;
        cell = std::strtol(at, &end, 10);
        at = end + 1;
      }
      benchmark::DoNotOptimize(cell);
    });
  }
}
BENCHMARK(screenBuildFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ruxa
