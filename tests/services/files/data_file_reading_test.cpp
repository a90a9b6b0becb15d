// Each fixture file holds one reading quirk; each is read to its end in the
// three ways and must give exactly its table's values, then fail at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

enum class Read { Number, Item, Line };

struct FixtureCase {
  const char* fixture;
  Read read;
  std::vector<std::string> values;  // numbers as their decimal digits
  int endError = errors::inputPastEnd;
};

const FixtureCase cases[] = {
    // CR LF after each number text, as the game writes them.
    {"crlf.txt", Read::Number, {"20", "0", "-5"}},
    {"crlf.txt", Read::Item, {"20", "0", "-5"}},
    {"crlf.txt", Read::Line, {" 20 ", " 0 ", "-5 "}},
    // LF alone is no line end: the numbers run together, the lines are one.
    {"lfonly.txt", Read::Number, {"1234"}},
    {"lfonly.txt", Read::Item, {"1234"}},
    {"lfonly.txt", Read::Line, {"12\n34\n"}},
    // The last line without its line end.
    {"nofinal.txt", Read::Number, {"7", "8"}},
    {"nofinal.txt", Read::Item, {"7", "8"}},
    {"nofinal.txt", Read::Line, {" 7 ", " 8"}},
    // Ctrl-Z ends the file, whatever follows it.
    {"ctrlz.txt", Read::Number, {"1", "2"}},
    {"ctrlz.txt", Read::Item, {"1", "2"}},
    {"ctrlz.txt", Read::Line, {" 1 ", " 2 "}},
    // Commas, with and without blanks; a comma before the line end gives one more 0.
    {"commas.txt", Read::Number, {"1", "2", "3", "0", "4"}},
    {"commas.txt", Read::Item, {"1", "2", "3", "", "4"}},
    {"commas.txt", Read::Line, {"1,2 , 3,", "4"}},
    // A line of blanks and an empty line are each one empty item; blanks
    // alone at the end of the file are the end.
    {"blanks.txt", Read::Number, {"0", "0", "5"}},
    {"blanks.txt", Read::Item, {"", "", "5"}},
    {"blanks.txt", Read::Line, {"   ", "", " 5", "   "}},
    // Quotes keep commas and line ends; what follows the closing quote on
    // its line is the next item.
    {"quoted.txt", Read::Item, {"a,b", "c", "x\r\ny", "z"}},
    {"quoted.txt", Read::Line, {"\"a,b\" , c", "\"x", "y\"z"}},
    // NUL bytes are dropped.
    {"nul.txt", Read::Number, {"12", "3"}},
    {"nul.txt", Read::Item, {"12", "3"}},
    {"nul.txt", Read::Line, {"12", "3"}},
    // Decimals are rounded half to even; a blank separates two numbers.
    {"decimals.txt", Read::Number, {"2", "2", "-7", "100", "1", "2", "5"}},
    {"decimals.txt", Read::Line, {"1.5", "2.5", "-7", "1E2", "1 2", ".5D1"}},
    // Out of the 16-bit range: the read fails, and fails again.
    {"overflow.txt", Read::Number, {}, errors::overflow},
    {"overflow.txt", Read::Line, {"40000"}},
    // The palette file's header item, with blanks around it.
    {"palette.txt", Read::Item, {"JASC-PAL", "0100", "256"}},
    {"palette.txt", Read::Number, {"0", "100", "256"}},
    // The closing text's last line keeps its blanks.
    {"closing.txt", Read::Line, {"  ....", "Ligne, \"deux\""}},
    // A CR right after an LF is no line end.
    {"lfcr.txt", Read::Line, {"a\n\rb", "c"}},
    // A tab at the start of a text item goes; to a number item it is a
    // character like a letter, and only a blank ends the item.
    {"tabs.txt", Read::Item, {"x", "y"}},
    {"tabs.txt", Read::Number, {"0", "0", "0"}},
    {"empty.txt", Read::Number, {}},
    {"empty.txt", Read::Item, {}},
    {"empty.txt", Read::Line, {}},
    // Three numbers between blanks: three numbers, but one item.
    {"three.txt", Read::Number, {"1", "2", "3"}},
    {"three.txt", Read::Item, {"1 2 3"}},
};

std::string readOne(DataFiles& files, Read read) {
  switch (read) {
    case Read::Number: return std::to_string(files.readNumber(1));
    case Read::Item: return files.readItem(1);
    case Read::Line: return files.readLine(1);
  }
  return {};
}

TEST(DataFileReading, EachFixtureGivesItsValuesThenFailsAtTheEnd) {
  VirtualClock clock;
  GameFolder folder(RUXA_FIXTURES "/files");
  DataFiles files(folder, clock);
  const char* readNames[] = {"readNumber", "readItem", "readLine"};
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " by " + readNames[static_cast<int>(c.read)]);
    files.open(c.fixture, 1, DataFileMode::Input);
    for (const std::string& expected : c.values) EXPECT_EQ(readOne(files, c.read), expected);
    // A failed read changes nothing: the same read fails the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const RunTimeError error = testing::failureOf([&] { readOne(files, c.read); });
      EXPECT_EQ(error.number, c.endError);
      EXPECT_EQ(error.subject, c.fixture);
    }
    files.close(1);
  }
}

// Numbers are read 512 bytes at a time: a CR at a buffer's last byte still
// takes its LF from the next, and a number is whole across the boundary.
TEST(DataFileReading, NumbersAcrossTheBufferBoundary) {
  testing::FilesOnDisk disk;
  std::string text;
  for (int i = 0; i < 255; ++i) text += "7,";          // bytes 0 to 509
  text += "9\r\n-12,12345,0\r\n4";                  // the CR at 511, its LF at 512
  text += std::string(496, ' ') + "-3,1234567\r\n";    // the minus at 1023, the 3 at 1024
  disk.put("NUMBERS.TXT", text);
  disk.files.open("NUMBERS.TXT", 1, DataFileMode::Input);
  for (int i = 0; i < 255; ++i) ASSERT_EQ(disk.files.readNumber(1), 7) << "number " << i;
  EXPECT_EQ(disk.files.readNumber(1), 9);
  EXPECT_EQ(disk.files.readNumber(1), -12) << "the LF was taken with its CR";
  EXPECT_EQ(disk.files.readNumber(1), 12345);
  EXPECT_EQ(disk.files.readNumber(1), 0);
  EXPECT_EQ(disk.files.readNumber(1), 4) << "a blank ends a number";
  EXPECT_EQ(disk.files.readNumber(1), -3);
  EXPECT_EQ(testing::failureOf([&] { disk.files.readNumber(1); }).number, errors::overflow);
}

TEST(DataFileReading, ReadsMayMixOnOneFile) {
  VirtualClock clock;
  GameFolder folder(RUXA_FIXTURES "/files");
  DataFiles files(folder, clock);
  files.open("PALETTE.TXT", 3, DataFileMode::Input);
  EXPECT_EQ(files.readLine(3), "  JASC-PAL  ");
  EXPECT_EQ(files.readNumber(3), 100);
  EXPECT_EQ(files.readItem(3), "256");
}

}  // namespace
}  // namespace ruxa
