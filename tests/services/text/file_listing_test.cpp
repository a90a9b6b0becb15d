/*
 * Checks listFiles, which writes a game folder's directory listing onto the text screen. It writes
 * a line with the DOS-style folder name, then the matching entries two to a row in fixed name and
 * extension columns, then the free space on the drive, leaving the cursor on the next row. Hidden
 * files are left out, folders are marked <DIR>, and names are shown in upper case. No match gives
 * error fileNotFound after the folder line; an invalid pattern gives badFileName and writes
 * nothing.
 */
#include <gtest/gtest.h>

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

  // Every listing starts at row 8, column 10. A failure comes back as a RunTimeError, and number 0
  // means the listing succeeded.
  RunTimeError list(std::string_view pattern) {
    screen.text.setCursor(8, 10);
    return failureOf([&] { listFiles(screen.text, game, screen.clock, pattern); });
  }
  void put(const std::string& hostName) { disk.put("Jeu/" + hostName, "5\r\n"); }
  void folder(const std::string& hostName) { fs::create_directories(game.root() / hostName); }

  // The rows the entries must fill, in the order the host lists them.
  std::vector<std::string> entryRows(std::string_view pattern) const {
    static const std::map<std::string, std::string> entries = {
        {"A.SAV", "A       .SAV      "}, {"B2.SAV", "B2      .SAV      "}, {"C.SAV", "C       .SAV<DIR> "},
        {"SAVE", "SAVE        <DIR> "},   {"RUXA.PAL", "RUXA    .PAL      "}};
    std::vector<std::string> rows;
    int n = 0;
    for (const fs::directory_entry& e : game.match(pattern)) {
      std::string name = e.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (n++ % 2 == 0) rows.emplace_back();
      rows.back() += entries.at(name);
    }
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
  }

  std::string freeSpaceRow() const {
    // Free space beyond the largest 32-bit signed count is shown as that count.
    const std::uintmax_t shown = std::min<std::uintmax_t>(game.freeSpace(), std::numeric_limits<std::int32_t>::max());
    return " " + std::to_string(shown) + " octets libres";
  }

  FilesOnDisk disk;
  GameFolder game;
  TextFixture screen;
};

// The cursor's column 10 counts from 1, so the folder line starts after 9 spaces.
const std::string directoryRow = std::string(9, ' ') + "C:\\JEU";

// The hidden file does not match, and a missing folder gives the same error; either way only the
// folder line is written and the cursor ends at row 9, column 1.
TEST_F(Listing, WithoutMatchWritesTheDirectoryLineThenFails53) {
  put("ruxa/save/.hidden.sav");
  for (const char* pattern : {R"(ruxa\save\*.sav)", R"(ruxa\gone\*.sav)"}) {
    EXPECT_EQ(list(pattern).number, errors::fileNotFound) << pattern;
    EXPECT_EQ(screen.row(8), directoryRow);
    EXPECT_EQ(screen.row(9), "");
    EXPECT_EQ(screen.cursor(), std::make_pair(9, 1));
  }
}

// With one entry the row is not full, so the free space follows on the very next row.
TEST_F(Listing, OneMatchThenTheFreeSpace) {
  put("ruxa/save/A.SAV");
  put("ruxa/save/A.TXT");
  EXPECT_EQ(list(R"(ruxa\save\*.sav)").number, 0);
  EXPECT_EQ(screen.row(8), directoryRow);
  EXPECT_EQ(screen.row(9), "A       .SAV");
  EXPECT_EQ(screen.row(10), freeSpaceRow());
  EXPECT_EQ(screen.cursor(), std::make_pair(11, 1));
}

// A full row of two entries moves the cursor to a new row, which stays empty before the free
// space.
TEST_F(Listing, TwoMatchesShareARowAndLeaveAnEmptyOne) {
  put("ruxa/save/A.SAV");
  put("ruxa/save/b2.sav");  // listed in upper case
  EXPECT_EQ(list(R"(ruxa\save\*.sav)").number, 0);
  const std::vector<std::string> rows = entryRows(R"(ruxa\save\*.sav)");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(screen.row(9), rows[0]);
  EXPECT_EQ(screen.row(10), "");
  EXPECT_EQ(screen.row(11), freeSpaceRow());
  EXPECT_EQ(screen.cursor(), std::make_pair(12, 1));
}

// The hidden .B3.SAV is left out, and the folder C.SAV still matches, marked <DIR>, making three
// entries over two rows.
TEST_F(Listing, ThreeMatchesWithAFolderAndAHiddenFileLeftOut) {
  put("ruxa/save/A.SAV");
  put("ruxa/save/B2.SAV");
  put("ruxa/save/.B3.SAV");
  folder("ruxa/save/C.SAV");
  EXPECT_EQ(list(R"(ruxa\save\*.sav)").number, 0);
  const std::vector<std::string> rows = entryRows(R"(ruxa\save\*.sav)");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(screen.row(9), rows[0]);
  EXPECT_EQ(screen.row(10), rows[1]);
  EXPECT_EQ(screen.row(11), freeSpaceRow());
  EXPECT_EQ(screen.cursor(), std::make_pair(12, 1));
}

TEST_F(Listing, NamesWithoutExtensionKeepTheirColumns) {
  put("ruxa/RUXA.PAL");
  EXPECT_EQ(list(R"(ruxa\*.*)").number, 0);
  const std::vector<std::string> rows = entryRows(R"(ruxa\*.*)");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(screen.row(9), rows[0]);
  EXPECT_NE(rows[0].find("SAVE        <DIR>"), std::string::npos);
}

// '+' makes the pattern invalid, so neither the pixels nor the cursor may change.
TEST_F(Listing, AnInvalidPatternWritesNothing) {
  put("ruxa/save/A.SAV");
  const Frame before = screen.screen.frame();
  EXPECT_EQ(list(R"(ruxa\save\a+b.sav)").number, errors::badFileName);
  EXPECT_EQ(screen.screen.frame().pixels, before.pixels);
  EXPECT_EQ(screen.cursor(), std::make_pair(8, 10));
}

// Runs only where the drive really has more than 2147483647 bytes free.
TEST_F(Listing, ShowsAFreeSpaceBeyondTwoGigabytesAsTheLargestCount) {
  if (game.freeSpace() <= 2'147'483'647u) GTEST_SKIP() << "the temporary folder's drive has too little room";
  put("ruxa/save/A.SAV");
  list(R"(ruxa\save\*.sav)");
  EXPECT_EQ(screen.row(10), " 2147483647 octets libres");
}

}  // namespace
}  // namespace ruxa::testing
