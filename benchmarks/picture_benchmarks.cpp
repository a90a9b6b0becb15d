// putImage and getImage of the hero's 20 x 20 block, next to the bytes they
// move copied by the machine alone.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "services/screen/screen.h"

namespace ruxa {
namespace {

constexpr int side = 20, atX = 140, atY = 90;

ImageBuffer hero() {
  ImageBuffer buffer(2 + side * side / 2);
  buffer.setWord(0, side * 8);
  buffer.setWord(1, side);
  for (int i = 0; i < side * side; ++i) buffer.pixels()[i] = static_cast<std::uint8_t>(i % 251);
  return buffer;
}

// Two pictures of the same pixels in turn: a picture put again where it
// stands on an unchanged screen is skipped, and that is not what is timed here.
void putImage20(benchmark::State& state, PutAction action) {
  Screen screen;
  screen.open();
  const ImageBuffer pictures[2] = {hero(), hero()};
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.putImage(atX, atY, pictures[turn], action));
    benchmark::ClobberMemory();
    turn ^= 1;
  }
}
BENCHMARK_CAPTURE(putImage20, Copy, PutAction::Copy);
BENCHMARK_CAPTURE(putImage20, And, PutAction::And);
BENCHMARK_CAPTURE(putImage20, Or, PutAction::Or);
BENCHMARK_CAPTURE(putImage20, Xor, PutAction::Xor);

// The idle cycle's redraw: the same picture again where it stands.
void putImage20Again(benchmark::State& state) {
  Screen screen;
  screen.open();
  const ImageBuffer picture = hero();
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.putImage(atX, atY, picture, PutAction::Copy));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(putImage20Again);

void getImage20(benchmark::State& state) {
  Screen screen;
  screen.open();
  ImageBuffer buffer(401);
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.getImage(atX, atY, atX + side - 1, atY + side - 1, buffer));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(getImage20);

// Floor, a lower bound: the picture's 400 bytes in one piece.
void memcpy400(benchmark::State& state) {
  std::array<std::uint8_t, side * side> from{}, to{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(memcpy400);

// Floor, a lower bound: the same bytes as 20 rows of 20 into screen memory,
// as a Copy lays them, without testing the picture or its place, and, for
// the other actions, without combining anything with what is there.
void rowsInto20x20(benchmark::State& state) {
  Frame frame;
  const ImageBuffer picture = hero();
  for (auto _ : state) {
    benchmark::DoNotOptimize(picture.pixels());
    for (int r = 0; r < side; ++r)
      std::memcpy(frame.pixels.data() + (atY + r) * screenWidth + atX, picture.pixels() + r * side, side);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(rowsInto20x20);

}  // namespace
}  // namespace ruxa
