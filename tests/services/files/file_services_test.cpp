/*
 * Tests how Services hands file errors to an installed ErrorTrap. CountingTrap records each error
 * number and answers Retry until its limit is passed, then Skip. A skipped call gives a zero or
 * empty result and moves on, and a retried call is made again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "services/services.h"
#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

// Passes over every failure after `retries` attempts, and notes each one.
class CountingTrap : public ErrorTrap {
 public:
  explicit CountingTrap(int retries) : retries_(retries) {}
  // failures counts the attempts of the current call; with retries 2, failures 1 and 2 give Retry
  // and 3 gives Skip, so three errors are seen.
  TrapAction onError(const RunTimeError& error, int failures) override {
    seen.push_back(error.number);
    return failures > retries_ ? TrapAction::Skip : TrapAction::Retry;
  }
  std::vector<int> seen;

 private:
  int retries_;
};

// The services over a fresh folder, with the trap installed.
struct ServicesOnDisk {
  // Members are built before the body runs, so trap exists when installTrap takes it.
  explicit ServicesOnDisk(int retries) : trap(retries) { services.installTrap(trap); }
  testing::FilesOnDisk disk;
  HeadlessPlatform headless{disk.root()};
  Services services{headless.platform()};
  CountingTrap trap;
};

TEST(FileServices, APassedOverCallGivesNothing) {
  ServicesOnDisk run(0);
  Services& services = run.services;

  // The fresh folder has no ruxa\map, so the open fails with pathNotFound and file 1 stays
  // unopened; each read and the length then give badFileNumber.
  services.openDataFile("ruxa\\map\\map1-1.map", 1, DataFileMode::Input);
  EXPECT_EQ(services.readNumber(1), 0);
  EXPECT_EQ(services.readItem(1), "");
  EXPECT_EQ(services.readLine(1), "");
  EXPECT_EQ(services.fileLength(1), 0);
  // 40000 does not fit 16 bits, so overflow is reported before the unopened file number is.
  services.writeNumber(1, 40000);
  EXPECT_EQ(services.roundToInteger(1e6), 0);
  services.deleteFile("jeu.jeu");
  EXPECT_EQ(run.trap.seen, (std::vector<int>{errors::pathNotFound, errors::badFileNumber, errors::badFileNumber,
                                         errors::badFileNumber, errors::badFileNumber, errors::overflow,
                                         errors::overflow, errors::fileNotFound}));
}

TEST(FileServices, ARetriedCallIsMadeAgain) {
  ServicesOnDisk run(2);
  Services& services = run.services;
  run.disk.put("JEU.JEU", " 20 \r\n");

  services.openDataFile("jeu.jeu", 1, DataFileMode::Input);
  EXPECT_EQ(services.readNumber(1), 20);
  EXPECT_EQ(services.readNumber(1), 0);  // fails three times at the end, then passed over
  EXPECT_EQ(run.trap.seen, (std::vector<int>(3, errors::inputPastEnd)));
  services.closeDataFile(1);
  // The close freed number 1, the smallest.
  EXPECT_EQ(services.freeFileNumber(), 1);
}

}  // namespace
}  // namespace ruxa
