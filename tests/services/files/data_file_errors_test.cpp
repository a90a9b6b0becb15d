/*
 * Checks the run-time error numbers and subjects of data-file calls. Each case runs its calls on a
 * fresh FilesOnDisk, and failureOf catches the RunTimeError that the last call raises. The subject
 * is the name as the program passed it, or empty for calls given only a number. Two further tests
 * check that a failed open leaves its number free and creates no file, and that a refused wildcard
 * delete removes no file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

using testing::FilesOnDisk;
using Mode = DataFileMode;

struct ErrorCase {
  const char* what;
  // Earlier steps in a case are set-up and must succeed.
  std::function<void(FilesOnDisk&)> call;  // the last step must fail
  int error;
  // Kept as the program wrote it, so "a.txt" stays lower case even when the file on disk is A.TXT.
  const char* subject;
};

// Removes the owner's write permission from a file holding one valid number line.
void readOnly(FilesOnDisk& disk, const std::string& hostName) {
  disk.put(hostName, " 1 \r\n");
  std::filesystem::permissions(disk.root() / hostName, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
}

// The cases with 0, 256 and 300 show that file numbers run from 1 to 255.
const ErrorCase cases[] = {
    {"number 0", [](FilesOnDisk& d) { d.files.open("a.txt", 0, Mode::Output); }, errors::badFileNumber, "a.txt"},
    {"number 256", [](FilesOnDisk& d) { d.files.open("a.txt", 256, Mode::Output); }, errors::badFileNumber, "a.txt"},
    {"a read under a number never opened", [](FilesOnDisk& d) { d.files.readNumber(7); }, errors::badFileNumber, ""},
    {"a write under number 300", [](FilesOnDisk& d) { d.files.writeNumber(300, 1); }, errors::badFileNumber, ""},
    {"Input of a missing file", [](FilesOnDisk& d) { d.files.open("jeu.jeu", 1, Mode::Input); },
     errors::fileNotFound, "jeu.jeu"},
    {"a read after that open failed", [](FilesOnDisk& d) {
       // failureOf swallows the failed open, so number 1 stays unopened. The read's error still
       // names the file whose open failed.
       testing::failureOf([&] { d.files.open("ruxa\\map\\map1-1.map", 1, Mode::Input); });
       d.files.readNumber(1);
     }, errors::badFileNumber, "ruxa\\map\\map1-1.map"},
    {"Input from a missing folder", [](FilesOnDisk& d) { d.files.open("ruxa\\jeu.jeu", 1, Mode::Input); },
     errors::pathNotFound, "ruxa\\jeu.jeu"},
    {"Output into a missing folder", [](FilesOnDisk& d) { d.files.open("ruxa\\save\\a.sav", 1, Mode::Output); },
     errors::pathNotFound, "ruxa\\save\\a.sav"},
    {"Binary with a name too long", [](FilesOnDisk& d) { d.files.open("ruxa\\save\\abcdefghi.sav", 1, Mode::Binary); },
     errors::badFileName, "ruxa\\save\\abcdefghi.sav"},
    {"a name that climbs out", [](FilesOnDisk& d) { d.files.open("..\\jeu.jeu", 1, Mode::Output); },
     errors::badFileName, "..\\jeu.jeu"},
    {"a number in use", [](FilesOnDisk& d) {
       d.files.open("a.txt", 1, Mode::Output);
       d.files.open("b.txt", 1, Mode::Output);
     }, errors::fileAlreadyOpen, "b.txt"},
    {"Output of a file open under another number", [](FilesOnDisk& d) {
       // The file is opened as "A.TXT" and then as "a.txt", and the two names are taken as one
       // file.
       d.put("A.TXT", "");
       d.files.open("A.TXT", 1, Mode::Input);
       d.files.open("a.txt", 2, Mode::Output);
     }, errors::fileAlreadyOpen, "a.txt"},
    {"Append of a file open under another number", [](FilesOnDisk& d) {
       d.files.open("a.txt", 1, Mode::Binary);
       d.files.open("a.txt", 2, Mode::Append);
     }, errors::fileAlreadyOpen, "a.txt"},
    {"a write to an Input file", [](FilesOnDisk& d) {
       d.put("A.TXT", "");
       d.files.open("a.txt", 1, Mode::Input);
       d.files.writeNumber(1, 5);
     }, errors::badFileMode, "a.txt"},
    {"a write to a Binary file", [](FilesOnDisk& d) {
       d.files.open("a.txt", 1, Mode::Binary);
       d.files.writeNumber(1, 5);
     }, errors::badFileMode, "a.txt"},
    {"a read of a Binary file", [](FilesOnDisk& d) {
       // The file has content, so the read fails on the mode and not at the end.
       d.put("A.TXT", " 1 \r\n");
       d.files.open("a.txt", 1, Mode::Binary);
       d.files.readLine(1);
     }, errors::badFileMode, "a.txt"},
    {"a read of an Output file", [](FilesOnDisk& d) {
       // A read of an Output file fails as input past end, not as a bad mode.
       d.files.open("a.txt", 1, Mode::Output);
       d.files.readNumber(1);
     }, errors::inputPastEnd, "a.txt"},
    {"a read of an Append file", [](FilesOnDisk& d) {
       d.put("A.TXT", " 1 \r\n");
       d.files.open("a.txt", 1, Mode::Append);
       d.files.readItem(1);
     }, errors::inputPastEnd, "a.txt"},
    {"Output of a read-only file", [](FilesOnDisk& d) {
       readOnly(d, "A.TXT");
       d.files.open("a.txt", 1, Mode::Output);
     }, errors::pathFileAccessError, "a.txt"},
    {"Append of a read-only file", [](FilesOnDisk& d) {
       readOnly(d, "A.TXT");
       d.files.open("a.txt", 1, Mode::Append);
     }, errors::pathFileAccessError, "a.txt"},
    {"Input of a folder", [](FilesOnDisk& d) {
       std::filesystem::create_directory(d.root() / "RUXA");
       d.files.open("ruxa", 1, Mode::Input);
     }, errors::pathFileAccessError, "ruxa"},
    {"Output over a folder", [](FilesOnDisk& d) {
       std::filesystem::create_directory(d.root() / "RUXA");
       d.files.open("ruxa", 1, Mode::Output);
     }, errors::pathFileAccessError, "ruxa"},
    {"deleting a missing file", [](FilesOnDisk& d) { d.files.deleteFile("jeu.jeu"); }, errors::fileNotFound, "jeu.jeu"},
    {"deleting in a missing folder", [](FilesOnDisk& d) { d.files.deleteFile("ruxa\\save\\*.sav"); },
     errors::fileNotFound, "ruxa\\save\\*.sav"},
    {"deleting by a folder's name", [](FilesOnDisk& d) {
       std::filesystem::create_directory(d.root() / "SAVE");
       d.files.deleteFile("save");
     }, errors::fileNotFound, "save"},
    {"deleting an open file", [](FilesOnDisk& d) {
       d.put("JEU.JEU", "");
       d.files.open("jeu.jeu", 4, Mode::Append);
       // The pattern matches the open file, and the subject is the pattern itself.
       d.files.deleteFile("JEU.*");
     }, errors::fileAlreadyOpen, "JEU.*"},
    {"deleting a read-only file", [](FilesOnDisk& d) {
       readOnly(d, "JEU.JEU");
       d.files.deleteFile("jeu.jeu");
     }, errors::pathFileAccessError, "jeu.jeu"},
    {"deleting by an invalid name", [](FilesOnDisk& d) { d.files.deleteFile("c:\\*.*"); }, errors::badFileName,
     "c:\\*.*"},
    {"the length under a free number", [](FilesOnDisk& d) { d.files.fileLength(2); }, errors::badFileNumber, ""},
    {"no number left", [](FilesOnDisk& d) {
       // Binary allows the same file under every number, which uses up all 255 numbers.
       for (int number = 1; number <= 255; ++number) d.files.open("a.txt", number, Mode::Binary);
       d.files.freeFileNumber();
     }, errors::tooManyFiles, ""},
};

TEST(DataFileErrors, EachFailureHasItsNumberAndNamesItsFile) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh disk per case means no open numbers or files carry over between cases.
    FilesOnDisk disk;
    const RunTimeError error = testing::failureOf([&] { c.call(disk); });
    EXPECT_EQ(error.number, c.error);
    EXPECT_EQ(error.subject, c.subject);
  }
}

TEST(DataFileErrors, AFailedOpenLeavesTheNumberFree) {
  FilesOnDisk disk;
  testing::failureOf([&] { disk.files.open("jeu.jeu", 1, Mode::Input); });
  // After the failed open, number 1 is the free number returned.
  EXPECT_EQ(disk.files.freeFileNumber(), 1);
  EXPECT_FALSE(disk.has("JEU.JEU"));
  // No failure is expected here.
  disk.files.open("jeu.jeu", 1, Mode::Output);  // the number takes a file again
}

TEST(DataFileErrors, ARefusedDeleteDeletesNothing) {
  FilesOnDisk disk;
  disk.put("A.SAV", " 1 \r\n");
  disk.put("B.SAV", " 2 \r\n");
  disk.files.open("b.sav", 1, Mode::Input);
  // "*.sav" matches both files, and A.SAV also survives, so the open-file check comes before any
  // delete.
  EXPECT_EQ(testing::failureOf([&] { disk.files.deleteFile("*.sav"); }).number, errors::fileAlreadyOpen);
  EXPECT_TRUE(disk.has("A.SAV"));
  EXPECT_TRUE(disk.has("B.SAV"));
}

}  // namespace
}  // namespace ruxa
