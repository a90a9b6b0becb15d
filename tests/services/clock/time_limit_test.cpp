// A run's time limit ends it wherever the game is: in a pause, inside a long
// read of a file that gives nothing, inside a run of prints; never on a
// picture half drawn, and never later than a second past the limit. The
// figures are virtual time: the same on every machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "services/clock/costs.h"
#include "services/files/files_on_disk.h"
#include "services/platform/headless/headless_platform.h"
#include "services/screen/test_pictures.h"
#include "services/services.h"

namespace ruxa {
namespace {

constexpr VirtualTime limit = milliseconds(50);
constexpr VirtualTime forEver = seconds(1000);

struct LimitCase {
  const char* name;
  std::function<void(Services&, const std::filesystem::path& root)> work;  // runs until it is ended
  VirtualTime earliest, latest;  // when the run may end
};

ImageBuffer square(int colour) {
  return testing::makePicture(20, 20, [colour](int, int) { return colour; });
}

// Work that polls no key and, left alone, would go on far past the limit.
const LimitCase limitCases[] = {
    {"a_pause", [](Services& svc, const auto&) { svc.emptyLoop(forEver / costs::emptyLoopRound); }, limit,
     limit + milliseconds(1)},
    // Sparse: a gigabyte of NUL bytes that takes no room. Every read stops
    // at its bound and still costs time for what it went through.
    {"reads_of_a_file_of_NUL_bytes",
     [](Services& svc, const std::filesystem::path& root) {
       std::ofstream(root / "ZERO.TXT").close();
       std::filesystem::resize_file(root / "ZERO.TXT", std::uintmax_t{1} << 30);
       svc.openDataFile("zero.txt", 1, DataFileMode::Input);
       for (;;) svc.readLine(1);
     },
     limit, limit + milliseconds(3)},
    {"held_prints",
     [](Services& svc, const auto&) {
       for (;;) {
         svc.setCursor(3, 7);
         svc.printHeldLine("Bravo !");
       }
     },
     limit, limit + milliseconds(3)},
    // Every sync sees another picture: none stands still, the end comes a
    // second after the limit.
    {"a_screen_that_never_stands_still",
     [](Services& svc, const auto&) {
       const ImageBuffer one = square(1), two = square(2);
       for (;;) {
         svc.putImage(0, 0, one, PutAction::Copy);
         svc.putImage(0, 0, two, PutAction::Copy);
       }
     },
     limit + seconds(1), limit + seconds(1) + milliseconds(1)},
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class TimeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TimeLimit, EndsTheRunWhereverTheGameIs) {
  const LimitCase& c = GetParam();
  testing::FilesOnDisk disk;
  HeadlessPlatform platform(disk.root());
  Services svc(platform.platform());
  svc.stopAt(limit);
  try {
    c.work(svc, disk.root());
    FAIL() << "the work ended by itself";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, timeLimitStatus);
  }
  EXPECT_GE(svc.now(), c.earliest);
  EXPECT_LE(svc.now(), c.latest);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeLimit, ::testing::ValuesIn(limitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mask drawn at the limit, the keyboard polled before its picture (as
// the title menu polls between erasing and drawing its cursor): the run goes
// on until the picture has stood a millisecond, so the last screen is never
// the black silhouette between the two steps.
TEST(TimeLimitEnd, WaitsForAPictureThatStoodStill) {
  testing::FilesOnDisk disk;
  HeadlessPlatform platform(disk.root());
  Services svc(platform.platform());
  svc.stopAt(limit);
  const ImageBuffer background = square(5), mask = square(0), hero = square(9);
  svc.putImage(0, 0, background, PutAction::Copy);
  svc.emptyLoop((limit - svc.now() - microseconds(1)) / costs::emptyLoopRound);
  VirtualTime drawn = 0;
  try {
    svc.putImage(0, 0, mask, PutAction::And);
    EXPECT_EQ(svc.readKey(), "");
    svc.putImage(0, 0, hero, PutAction::Or);
    drawn = svc.now();
    svc.emptyLoop(forEver / costs::emptyLoopRound);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, timeLimitStatus);
  }
  ASSERT_GT(drawn, 0) << "the run ended on the mask alone";
  EXPECT_GE(svc.now(), drawn + milliseconds(1));
  EXPECT_LE(svc.now(), drawn + milliseconds(3));
  EXPECT_EQ(svc.screen().frame().pixels[0], 9);
}

}  // namespace
}  // namespace ruxa
