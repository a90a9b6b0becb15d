// The file pattern of one screen build: 160 lookups, each opening the map
// file, reading numbers from its start up to the wanted one and closing it
// (12,880 reads in all), on the shipped data tree: the lower-case map files
// under ruxa/map/. Next to it, the least the host could do for the same
// reads, and the parsing alone.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "benchmarks/scratch_folder.h"
#include "services/clock/virtual_clock.h"
#include "services/files/data_files.h"
#include "services/files/game_folder.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

// The shipped map folder, copied into a scratch game folder as it ships.
class ShippedMaps {
 public:
  ShippedMaps() {
    fs::create_directories(scratch_.root() / "ruxa");
    fs::copy(fs::path(RUXA_DATA) / "ruxa" / "map", scratch_.root() / "ruxa" / "map");
  }
  const fs::path& root() const { return scratch_.root(); }
  fs::path firstMap() const { return root() / "ruxa" / "map" / "map1-1.map"; }

 private:
  bench::ScratchFolder scratch_;
};

// Positions in the order of the build: column by column, top to bottom.
template <class Lookup>
void eachLookup(Lookup lookup) {
  for (int column = 0; column < 16; ++column)
    for (int row = 0; row < 10; ++row) lookup(16 * row + column + 1);
}

// The n-th number of a map text, as strtol reads it.
long nthNumber(const char* at, int n) {
  long cell = 0;
  for (int i = 0; i < n; ++i) {
    char* end = nullptr;
    cell = std::strtol(at, &end, 10);
    at = end + 1;  // the comma or the CR (strtol passes over the LF as a blank)
  }
  return cell;
}

// One screen build per round, through the data files of `folder`.
void buildScreens(benchmark::State& state, const GameFolder& folder) {
  VirtualClock clock;
  DataFiles files(folder, clock);
  for (auto _ : state) {
    eachLookup([&](int n) {
      files.open("ruxa\\map\\map1-1.map", 1, DataFileMode::Input);
      std::int16_t cell = 0;
      for (int i = 0; i < n; ++i) cell = files.readNumber(1);
      files.close(1);
      benchmark::DoNotOptimize(cell);
    });
  }
}

void screenBuildThroughDataFiles(benchmark::State& state) {
  const ShippedMaps maps;
  buildScreens(state, GameFolder(maps.root()));
}
BENCHMARK(screenBuildThroughDataFiles)->Unit(benchmark::kMicrosecond);

// The same from a player's folder over the installed tree, as an installed
// game plays: the player's folder holds only ruxa/save/, so each open looks
// there first and then in the installed tree.
void screenBuildThroughTwoLayers(benchmark::State& state) {
  const ShippedMaps maps;
  const bench::ScratchFolder own;
  fs::create_directories(own.root() / "ruxa" / "save");
  buildScreens(state, GameFolder(own.root(), maps.root()));
}
BENCHMARK(screenBuildThroughTwoLayers)->Unit(benchmark::kMicrosecond);

// Floor, a lower bound: per lookup one open by the whole host path, one
// pread of the file, strtol up to the wanted number, close. It walks the
// path without the game's checks (no link refused, no letter case, no test
// that the file is a regular one) and parses no number text.
void screenBuildOpenPreadClose(benchmark::State& state) {
  const ShippedMaps maps;
  const std::string path = maps.firstMap().string();
  char bytes[4096];
  for (auto _ : state) {
    eachLookup([&](int n) {
      const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      const ssize_t size = ::pread(file, bytes, sizeof bytes - 1, 0);
      ::close(file);
      bytes[size > 0 ? size : 0] = '\0';
      benchmark::DoNotOptimize(nthNumber(bytes, n));
    });
  }
}
BENCHMARK(screenBuildOpenPreadClose)->Unit(benchmark::kMicrosecond);

// The host calls the game makes, and nothing else: per lookup the times of
// the three folders held open (the game folder, ruxa, map) are looked at,
// the file is opened from its folder without following a link, its status
// taken, one pread, close; strtol up to the wanted number. What the game
// spends beyond this is its own code.
void screenBuildSameHostCalls(benchmark::State& state) {
  const ShippedMaps maps;
  const int root = ::open(maps.root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int ruxa = ::openat(root, "ruxa", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int map = ::openat(ruxa, "map", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  char bytes[4096];
  struct stat status {};
  for (auto _ : state) {
    eachLookup([&](int n) {
      for (const int folder : {root, ruxa, map}) ::fstat(folder, &status);
      const int file = ::openat(map, "map1-1.map", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      ::fstat(file, &status);
      const ssize_t size = ::pread(file, bytes, sizeof bytes - 1, 0);
      ::close(file);
      bytes[size > 0 ? size : 0] = '\0';
      benchmark::DoNotOptimize(nthNumber(bytes, n));
    });
  }
  for (const int folder : {map, ruxa, root}) ::close(folder);
}
BENCHMARK(screenBuildSameHostCalls)->Unit(benchmark::kMicrosecond);

// Floor, a lower bound: no file at all, the 12,880 numbers parsed with
// strtol from memory.
void screenBuildFromMemory(benchmark::State& state) {
  const ShippedMaps maps;
  const std::string text = GameFolder(maps.root()).readAll("ruxa\\map\\map1-1.map");
  for (auto _ : state) eachLookup([&](int n) { benchmark::DoNotOptimize(nthNumber(text.c_str(), n)); });
}
BENCHMARK(screenBuildFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ruxa
