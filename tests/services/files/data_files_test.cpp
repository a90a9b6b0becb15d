/*
 * Tests the data files service against a real temporary folder: the number text with CR LF, how
 * Output, Append, Input and Binary opens treat existing contents, 512-byte buffering of reads and
 * writes, when new contents reach the disk, file lengths, free file numbers, pattern deletes,
 * disk-full failures and the virtual time each call charges. Each test builds a fresh FilesOnDisk,
 * sets host bytes with put, drives disk.files with game names, then compares the host bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <functional>
#include <string>

#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

using testing::FilesOnDisk;
using Mode = DataFileMode;
namespace fs = std::filesystem;

// Joins `times` copies of text, and gives an empty string when times is zero or less; repeated(" 1
// \r\n", 5) is 25 bytes.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(DataFiles, NumbersAreWrittenAsNumberTextWithCrLfAndReadBack) {
  FilesOnDisk disk;
  disk.files.open("nombres.txt", 1, Mode::Output);
  // The expected bytes show the form: a blank for zero and positives or '-' for negatives, the
  // digits, a trailing blank, then CR LF; 32767 and -32768 are the two ends of the 16-bit range.
  for (int value : {20, 0, -5, 32767, -32768}) disk.files.writeNumber(1, static_cast<std::int16_t>(value));
  disk.files.close(1);
  // No file of any spelling existed, so the game name nombres.txt is made on the host as
  // NOMBRES.TXT.
  EXPECT_EQ(disk.bytes("NOMBRES.TXT"), " 20 \r\n 0 \r\n-5 \r\n 32767 \r\n-32768 \r\n");

  disk.files.open("nombres.txt", 1, Mode::Input);
  // Reading back parses the same text, so each value, both 16-bit ends included, comes back
  // unchanged.
  for (int value : {20, 0, -5, 32767, -32768}) EXPECT_EQ(disk.files.readNumber(1), value);
}

TEST(DataFiles, TheStateFileRewriteLeavesExactlyItsBytes) {
  FilesOnDisk disk;
  // The old contents are longer than the new ones, so any bytes left past the new end would show
  // in the comparison.
  disk.put("JEU.JEU", "old contents, longer than the new ones");
  // Two passes, so the second deletes a file that the first one wrote.
  for (int rewrite = 0; rewrite < 2; ++rewrite) {
    disk.files.deleteFile("jeu.jeu");
    // The file was just deleted, so Append starts from nothing and the five numbers are the whole
    // file.
    disk.files.open("jeu.jeu", 1, Mode::Append);
    for (std::int16_t value : {20, 0, 1, 5, 0}) disk.files.writeNumber(1, value);
    disk.files.close(1);
    EXPECT_EQ(disk.bytes("JEU.JEU"), " 20 \r\n 0 \r\n 1 \r\n 5 \r\n 0 \r\n");
  }
}

TEST(DataFiles, OutputOpenedAndClosedLeavesAnEmptyFile) {
  FilesOnDisk disk;
  disk.put("Vieux.txt", "old");
  // Opened under another spelling, the existing Vieux.txt is the file emptied, and it keeps its
  // host spelling.
  disk.files.open("VIEUX.TXT", 1, Mode::Output);
  disk.files.open("neuf.txt", 2, Mode::Output);
  disk.files.close(1);
  disk.files.close(2);
  EXPECT_EQ(disk.bytes("Vieux.txt"), "");
  // The new file is made under the upper-case spelling.
  EXPECT_TRUE(disk.has("NEUF.TXT"));
  EXPECT_EQ(disk.bytes("NEUF.TXT"), "");
}

TEST(DataFiles, OutputKeepsTheOldContentsUntilItsFirstWriteReachesTheDisk) {
  FilesOnDisk disk;
  disk.put("A.TXT", " 7 \r\n");
  disk.files.open("a.txt", 1, Mode::Output);
  disk.files.writeNumber(1, 1);  // still in the buffer
  // Reading the same file through another number still gives the old 7, because the Output open
  // has not touched the disk yet.
  disk.files.open("a.txt", 2, Mode::Input);
  EXPECT_EQ(disk.files.readNumber(2), 7);
  disk.files.close(1);
  // Only the close replaces the old contents.
  EXPECT_EQ(disk.bytes("A.TXT"), " 1 \r\n");
}

TEST(DataFiles, BinaryTakesALengthAndMakesNoFile) {
  FilesOnDisk disk;
  // The folders must exist for the name to be found; only the file itself is missing.
  fs::create_directories(disk.root() / "ruxa" / "save");
  // Backslashes separate folders in game names, and case is ignored.
  disk.files.open("ruxa\\save\\partie.sav", 1, Mode::Binary);
  EXPECT_EQ(disk.files.fileLength(1), 0);
  disk.files.close(1);
  EXPECT_FALSE(disk.has("ruxa/save/PARTIE.SAV"));
  // The Binary open of a missing file reports length 0 yet leaves nothing behind, not even a
  // hidden file.
  EXPECT_TRUE(fs::is_empty(disk.root() / "ruxa" / "save"));

  disk.put("ruxa/save/Jeu.sav", repeated(" 1 \r\n", 5));
  disk.files.open("RUXA\\SAVE\\jeu.SAV", 1, Mode::Binary);
  // Five numbers of 5 bytes each make 25.
  EXPECT_EQ(disk.files.fileLength(1), 25);
}

TEST(DataFiles, AppendStartsAtTheFirstCtrlZAmongTheLast128Bytes) {
  struct Case {
    std::string before;
    std::string after;  // once " 7 " CR LF is appended
  };
  // With "xx" and the mark before 127 filler bytes, the whole is 130 bytes, and the mark is the
  // 128th byte from the end.
  const std::string ys(127, 'y');
  // Append looks for a CTRL-Z only in the last 128 bytes and starts at the first one found, else
  // at the end; it writes over rather than cutting: in "AB\x1AXYZWVU" the 5 bytes " 7 \r\n"
  // replace "\x1AXYZW", so "VU" stays.
  const Case cases[] = {
      {"", " 7 \r\n"},
      {"AB", "AB 7 \r\n"},
      {"AB\x1A\x1A", "AB 7 \r\n"},
      {"AB\x1AXYZWVU", "AB 7 \r\nVU"},  // what follows the mark is written over, not cut off
      {"xx\x1A" + ys, "xx 7 \r\n" + ys.substr(4)},       // the mark is the 128th byte from the end
      {"xx\x1A" + ys + "y", "xx\x1A" + ys + "y 7 \r\n"},  // the mark is the 129th
  };
  for (const Case& c : cases) {
    // The case's length tells the cases apart in a failure message.
    SCOPED_TRACE(c.before.size());
    FilesOnDisk disk;
    disk.put("A.TXT", c.before);
    disk.files.open("a.txt", 1, Mode::Append);
    disk.files.writeNumber(1, 7);
    disk.files.close(1);
    EXPECT_EQ(disk.bytes("A.TXT"), c.after);
  }
}

TEST(DataFiles, WritesReachTheDiskA512ByteBufferAtATime) {
  // A.TXT already exists, so Append writes to it in place, and file_size shows each buffer as it
  // lands.
  FilesOnDisk disk;
  disk.put("A.TXT", "");  // appended to where it stands
  const fs::path host = disk.root() / "A.TXT";
  disk.files.open("a.txt", 1, Mode::Append);
  for (int i = 0; i < 85; ++i) disk.files.writeNumber(1, 20);  // 510 bytes
  // Nothing reaches the host before 512 bytes are held.
  EXPECT_EQ(fs::file_size(host), 0u);
  disk.files.writeNumber(1, 20);  // 516: the first buffer is full
  // Exactly the first 512 bytes go out; the other 4 of the 516 stay in the buffer.
  EXPECT_EQ(fs::file_size(host), 512u);
  EXPECT_EQ(disk.files.fileLength(1), 516);  // the length writes out what is buffered
  EXPECT_EQ(fs::file_size(host), 516u);
  disk.files.writeNumber(1, 20);
  disk.files.close(1);
  // 85 + 1 + 1 = 87 numbers of 6 bytes each.
  EXPECT_EQ(disk.bytes("A.TXT"), repeated(" 20 \r\n", 87));
}

// Output, and Append to a new file, write beside the file under a hidden
// name; the close puts the whole in place at once.
TEST(DataFiles, NewContentsAppearWholeAtTheClose) {
  for (const Mode mode : {Mode::Output, Mode::Append}) {
    FilesOnDisk disk;
    // Only Output gets old contents; Append starts with no file, so it also writes beside.
    if (mode == Mode::Output) disk.put("A.TXT", " 7 \r\n");
    disk.files.open("a.txt", 1, mode);
    // 200 numbers of 6 bytes make 1200, so two full buffers have already gone to the hidden file.
    for (int i = 0; i < 200; ++i) disk.files.writeNumber(1, 20);  // past two buffers
    // Meanwhile the game name shows the old bytes under Output, and no file at all under Append.
    EXPECT_EQ(disk.has("A.TXT") ? disk.bytes("A.TXT") : "none", mode == Mode::Output ? " 7 \r\n" : "none");
    // The length counts the new contents, 1200, and not the 5 old bytes.
    EXPECT_EQ(disk.files.fileLength(1), 1200);
    disk.files.close(1);
    EXPECT_EQ(disk.bytes("A.TXT"), repeated(" 20 \r\n", 200));
    // The hidden file has been renamed into place, so only A.TXT remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.root()), fs::directory_iterator()), 1) << "nothing left beside";
  }
}

TEST(DataFiles, ReadsTakeA512ByteBufferAtATime) {
  FilesOnDisk disk;
  disk.put("A.TXT", repeated(" 1 \r\n", 120));  // 600 bytes, one number every 5
  disk.files.open("a.txt", 1, Mode::Input);
  // This first read fills the buffer with bytes 0 to 511.
  EXPECT_EQ(disk.files.readNumber(1), 1);
  {
    // Another program changes the second number (in the buffer already read)
    // and the 111th (beyond it).
    std::fstream other(disk.root() / "A.TXT", std::ios::in | std::ios::out | std::ios::binary);
    // Offset 5 is the second number, inside the buffer already read; offset 550 is the 111th
    // number (550 / 5 + 1), beyond it.
    other.seekp(5) << " 9 ";
    other.seekp(550) << " 9 ";
  }
  // Still 1, since the second number comes from the buffer read before the change.
  EXPECT_EQ(disk.files.readNumber(1), 1);
  for (int i = 3; i <= 110; ++i) ASSERT_EQ(disk.files.readNumber(1), 1) << i;
  // The 111th number is in a buffer filled after the change, so the 9 shows.
  EXPECT_EQ(disk.files.readNumber(1), 9);
}

TEST(DataFiles, TheLengthLeavesThePositionAlone) {
  FilesOnDisk disk;
  disk.put("A.TXT", " 1 \r\n 2 \r\n");
  disk.files.open("a.txt", 1, Mode::Input);
  EXPECT_EQ(disk.files.readNumber(1), 1);
  // The length is the whole file, 10 bytes, and the next read still continues at the second
  // number.
  EXPECT_EQ(disk.files.fileLength(1), 10);
  EXPECT_EQ(disk.files.readNumber(1), 2);
}

TEST(DataFiles, TheLengthOfAnOutputFileDoesNotCountTheOldContents) {
  FilesOnDisk disk;
  disk.put("A.TXT", repeated("x", 100));
  disk.files.open("a.txt", 1, Mode::Output);
  // The 100 old bytes do not count; the one number written next adds the 5 bytes " 3 \r\n".
  EXPECT_EQ(disk.files.fileLength(1), 0);
  disk.files.writeNumber(1, 3);
  EXPECT_EQ(disk.files.fileLength(1), 5);
}

// Only the game's close changes a file: one still open when the program ends
// (a closed window, the time limit) or when the trap closes all is
// abandoned, and the files stand as they did before it was opened.
TEST(DataFiles, AFileLeftOpenChangesNothing) {
  for (const bool byCloseAll : {false, true}) {
    SCOPED_TRACE(byCloseAll ? "closeAll" : "the end");
    FilesOnDisk disk;
    disk.put("A.TXT", " 7 \r\n");
    disk.put("C.TXT", " 8 \r\n");
    {
      VirtualClock clock;
      // A DataFiles of its own in this scope: leaving the scope destroys it with three files still
      // open, as when the program ends.
      DataFiles files(disk.folder, clock);
      files.open("a.txt", 1, Mode::Output);
      files.open("b.txt", 200, Mode::Append);
      files.open("c.txt", 3, Mode::Append);
      // 150 numbers of 6 bytes make 900, so file 1 has already sent a buffer to its hidden file.
      for (int i = 0; i < 150; ++i) files.writeNumber(1, 1);
      files.writeNumber(200, 2);
      files.writeNumber(3, 3);
      if (byCloseAll) {
        files.closeAll();
        // closeAll frees every number, so 1 is free again.
        EXPECT_EQ(files.freeFileNumber(), 1);
        // Opens of 0.8 ms, writes of 12 us, closes of 0.2 ms.
        EXPECT_EQ(clock.now(), microseconds(3 * 800 + 152 * 12 + 3 * 200));
      }
    }
    // A and C keep their old bytes, and B was never made.
    EXPECT_EQ(disk.bytes("A.TXT"), " 7 \r\n");
    EXPECT_FALSE(disk.has("B.TXT"));
    EXPECT_EQ(disk.bytes("C.TXT"), " 8 \r\n");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk.root())) left.insert(entry.path().filename().string());
    // Nothing written beside them is left either.
    EXPECT_EQ(left, (std::set<std::string>{"A.TXT", "C.TXT"}));
  }
}

TEST(DataFiles, FreeFileNumberIsTheSmallestFreeNumber) {
  FilesOnDisk disk;
  EXPECT_EQ(disk.files.freeFileNumber(), 1);
  disk.files.open("a.txt", 1, Mode::Output);
  disk.files.open("b.txt", 3, Mode::Output);
  // With 1 and 3 taken, 2 is the smallest number free.
  EXPECT_EQ(disk.files.freeFileNumber(), 2);
  disk.files.close(1);
  // Closing 1 frees it, and it is smaller than 2.
  EXPECT_EQ(disk.files.freeFileNumber(), 1);
  disk.files.close(1);  // nothing open under it any more: passed over
}

TEST(DataFiles, DeleteFileTakesEveryFileThePatternMatches) {
  FilesOnDisk disk;
  // Case is ignored when matching; longname.save is not in 8 + 3 form and .cache.sav is hidden, so
  // neither one is matched.
  for (const char* name : {"a.sav", "B.SAV", "Mixed.Sav", "c.txt", "longname.save", ".cache.sav"}) disk.put(name, "");
  // A folder whose name matches the pattern is not deleted.
  fs::create_directory(disk.root() / "D.SAV");
  disk.files.deleteFile("*.SAV");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(disk.root())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"c.txt", "longname.save", ".cache.sav", "D.SAV"}));
}

TEST(DataFiles, AWriteTheDiskCannotTakeIsNotLost) {
  FilesOnDisk disk;
  disk.put("PLEIN.TXT", " 7 \r\n");
  disk.files.open("plein.txt", 1, Mode::Output);
  for (int i = 0; i < 85; ++i) disk.files.writeNumber(1, 20);
  // From here each host write fails with ENOSPC, until 0 turns that off.
  disk.folder.failWritesWith(ENOSPC);
  // The 86th fills the buffer; the disk refuses it, again at every attempt.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The 86th number takes the buffer to 516 bytes, so 512 must go out and the write fails; the
    // error names the file as the game spelt it.
    const RunTimeError error = testing::failureOf([&] { disk.files.writeNumber(1, 20); });
    EXPECT_EQ(error.number, errors::diskFull);
    EXPECT_EQ(error.subject, "plein.txt");
  }
  // The close fails too, since it must write out the buffered bytes.
  EXPECT_EQ(testing::failureOf([&] { disk.files.close(1); }).number, errors::diskFull);
  EXPECT_NE(disk.files.freeFileNumber(), 1);  // still open, its data kept for another try
  EXPECT_EQ(disk.bytes("PLEIN.TXT"), " 7 \r\n") << "the old contents stand meanwhile";

  disk.folder.failWritesWith(0);  // room again: the same close succeeds
  // The result holds 86 numbers: the 85 written before the failures and this one.
  disk.files.writeNumber(1, 20);
  disk.files.close(1);
  EXPECT_EQ(disk.bytes("PLEIN.TXT"), repeated(" 20 \r\n", 86));
}

TEST(DataFiles, EachOperationChargesItsCost) {
  struct Case {
    const char* what;
    std::function<void(DataFiles&)> call;
    VirtualTime cost;
  };
  // 800 us for an open and 12 us for a read, used in several cases.
  constexpr VirtualTime open = microseconds(800), read = microseconds(12);
  // A failed open costs the same as one that succeeds, and a close of a free number costs nothing;
  // A.TXT holds one line, so the second readLine fails yet is charged 12 us.
  const Case cases[] = {
      {"open", [](DataFiles& f) { f.open("c.txt", 2, Mode::Output); }, open},
      {"failed open", [](DataFiles& f) { f.open("z.txt", 2, Mode::Input); }, open},
      {"close", [](DataFiles& f) { f.close(1); }, microseconds(200)},
      {"close of a free number", [](DataFiles& f) { f.close(9); }, 0},
      {"readNumber", [](DataFiles& f) { f.readNumber(1); }, read},
      {"readItem", [](DataFiles& f) { f.readItem(1); }, read},
      {"readLine", [](DataFiles& f) { f.readLine(1); }, read},
      {"a read that fails at the end", [](DataFiles& f) { f.readLine(1); f.readLine(1); }, 2 * read},
      {"writeNumber", [](DataFiles& f) { f.open("c.txt", 2, Mode::Output); f.writeNumber(2, 1); },
       open + microseconds(12)},
      {"deleteFile", [](DataFiles& f) { f.deleteFile("b.txt"); }, microseconds(500)},
      {"fileLength", [](DataFiles& f) { f.fileLength(1); }, microseconds(50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesOnDisk disk;
    disk.put("A.TXT", " 1 \r\n");
    disk.put("B.TXT", "");
    // This open is made before `before` is taken, so its 800 us are not counted.
    disk.files.open("a.txt", 1, Mode::Input);
    const VirtualTime before = disk.clock.now();
    // failureOf absorbs the error of the failing cases, so only the time is compared.
    testing::failureOf([&] { c.call(disk.files); });
    EXPECT_EQ(disk.clock.now() - before, c.cost);
  }
}

}  // namespace
}  // namespace ruxa
