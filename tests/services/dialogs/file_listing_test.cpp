#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "services/dialogs/file_listing.h"
#include "services/files/files_on_disk.h"
#include "services/text/text_fixture.h"

namespace ruxa::testing {
namespace {

namespace fs = std::filesystem;

// A game folder named "Jeu" in a fresh temporary folder, listed at row 8,
// column 10 as the dialogs list their saved games.
class Listing : public ::testing::Test {
 protected:
  Listing() : game(disk.root() / "Jeu") { fs::create_directories(game.root() / "ruxa" / "save"); }

  RunTimeError list(std::string_view pattern) {
    screen.text.setCursor(8, 10);
    freeBefore = shownFreeSpace();
    const RunTimeError failure = failureOf([&] { listFiles(screen.text, game, screen.clock, pattern); });
    freeAfter = shownFreeSpace();
    return failure;
  }
  void put(const std::string& hostName) { disk.put("Jeu/" + hostName, "5\r\n"); }
  void folder(const std::string& hostName) { fs::create_directories(game.root() / hostName); }

  // The rows the entries of `folderName` must fill, in the order the file
  // system gives them (asked of it directly, not through the game).
  std::vector<std::string> entryRows(const std::string& folderName) const {
    static const std::map<std::string, std::string> entries = {
        {"A.SAV", "A       .SAV      "}, {"b2.sav", "B2      .SAV      "}, {"B2.SAV", "B2      .SAV      "},
        {"C.SAV", "C       .SAV<DIR> "}, {"save", "SAVE        <DIR> "},   {"RUXA.PAL", "RUXA    .PAL      "}};
    std::vector<std::string> rows;
    int n = 0;
    for (const auto& e : fs::directory_iterator(game.root() / folderName)) {
      const auto entry = entries.find(e.path().filename().string());
      if (entry == entries.end()) continue;  // a name the pattern leaves out
      if (n++ % 2 == 0) rows.emplace_back();
      rows.back() += entry->second;
    }
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
  }

  // The drive's free space, asked of the system, as a listing shows it: above
  // 2,147,483,647 bytes, that value.
  std::uintmax_t shownFreeSpace() const {
    return std::min<std::uintmax_t>(fs::space(game.root()).available, std::numeric_limits<std::int32_t>::max());
  }

  // The free-space row: a blank, the digits, a blank and "octets libres". The
  // count is the drive's while the listing ran; other programs may write to
  // the drive meanwhile, so it must lie near the counts read just before and
  // just after, not equal one read later.
  void expectFreeSpaceRow(int row) const {
    const std::string text = screen.row(row);
    const std::string tail = " octets libres";
    ASSERT_GT(text.size(), tail.size() + 1) << text;
    ASSERT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    ASSERT_EQ(text[0], ' ') << text;
    const std::string digits = text.substr(1, text.size() - tail.size() - 1);
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << text;
    ASSERT_LE(digits.size(), 10u) << text;
    const std::uintmax_t shown = std::stoull(digits);
    const std::uintmax_t low = std::min(freeBefore, freeAfter), high = std::max(freeBefore, freeAfter);
    const std::uintmax_t slack = std::max<std::uintmax_t>(64u << 20, high / 100);
    EXPECT_GE(shown + slack, low) << text;
    EXPECT_LE(shown, high + slack) << text;
  }

  FilesOnDisk disk;
  GameFolder game;
  TextFixture screen;
  std::uintmax_t freeBefore = 0, freeAfter = 0;
};

const std::string directoryRow = std::string(9, ' ') + "C:\\JEU";

TEST_F(Listing, WithoutMatchWritesTheDirectoryLineThenFails53) {
  put("ruxa/save/.hidden.sav");
  for (const char* pattern : {R"(ruxa\save\*.sav)", R"(ruxa\gone\*.sav)"}) {
    EXPECT_EQ(list(pattern).number, errors::fileNotFound) << pattern;
    EXPECT_EQ(screen.row(8), directoryRow);
    EXPECT_EQ(screen.row(9), "");
    EXPECT_EQ(screen.cursor(), std::make_pair(9, 1));
  }
}

TEST_F(Listing, OneMatchThenTheFreeSpace) {
  put("ruxa/save/A.SAV");
  put("ruxa/save/A.TXT");
  EXPECT_EQ(list(R"(ruxa\save\*.sav)").number, 0);
  EXPECT_EQ(screen.row(8), directoryRow);
  EXPECT_EQ(screen.row(9), "A       .SAV");
  expectFreeSpaceRow(10);
  EXPECT_EQ(screen.cursor(), std::make_pair(11, 1));
}

TEST_F(Listing, TwoMatchesShareARowAndLeaveAnEmptyOne) {
  put("ruxa/save/A.SAV");
  put("ruxa/save/b2.sav");  // listed in upper case
  EXPECT_EQ(list(R"(ruxa\save\*.sav)").number, 0);
  const std::vector<std::string> rows = entryRows("ruxa/save");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(screen.row(9), rows[0]);
  EXPECT_EQ(screen.row(10), "");
  expectFreeSpaceRow(11);
  EXPECT_EQ(screen.cursor(), std::make_pair(12, 1));
}

TEST_F(Listing, ThreeMatchesWithAFolderAndAHiddenFileLeftOut) {
  put("ruxa/save/A.SAV");
  put("ruxa/save/B2.SAV");
  put("ruxa/save/.B3.SAV");
  folder("ruxa/save/C.SAV");
  EXPECT_EQ(list(R"(ruxa\save\*.sav)").number, 0);
  const std::vector<std::string> rows = entryRows("ruxa/save");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(screen.row(9), rows[0]);
  EXPECT_EQ(screen.row(10), rows[1]);
  expectFreeSpaceRow(11);
  EXPECT_EQ(screen.cursor(), std::make_pair(12, 1));
}

TEST_F(Listing, NamesWithoutExtensionKeepTheirColumns) {
  put("ruxa/RUXA.PAL");
  EXPECT_EQ(list(R"(ruxa\*.*)").number, 0);
  const std::vector<std::string> rows = entryRows("ruxa");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(screen.row(9), rows[0]);
  EXPECT_NE(rows[0].find("SAVE        <DIR>"), std::string::npos);
}

TEST_F(Listing, AnInvalidPatternWritesNothing) {
  put("ruxa/save/A.SAV");
  const Frame before = screen.screen.frame();
  EXPECT_EQ(list(R"(ruxa\save\a+b.sav)").number, errors::badFileName);
  EXPECT_EQ(screen.screen.frame().pixels, before.pixels);
  EXPECT_EQ(screen.cursor(), std::make_pair(8, 10));
}

TEST_F(Listing, ShowsAFreeSpaceBeyondTwoGigabytesAsTheLargestCount) {
  if (game.freeSpace() <= 2'147'483'647u) GTEST_SKIP() << "the temporary folder's drive has too little room";
  put("ruxa/save/A.SAV");
  list(R"(ruxa\save\*.sav)");
  EXPECT_EQ(screen.row(10), " 2147483647 octets libres");
}

}  // namespace
}  // namespace ruxa::testing
