#include "services/files/file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

constexpr const char* invalid = nullptr;  // error 64

std::string joined(const FileName& name) {
  std::string out;
  for (const std::string& folder : name.folders) out += folder + "\\";
  return out + name.last;
}

struct NameCase {
  std::string given;
  const char* held;  // the name as the game holds it, or invalid
};

void checkNames(const std::vector<NameCase>& cases, FileName (*parse)(std::string_view)) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE("name \"" + c.given + "\"");
    const RunTimeError error = testing::failureOf([&] { parse(c.given); });
    if (c.held == invalid) {
      EXPECT_EQ(error.number, errors::badFileName);
      EXPECT_EQ(error.subject, c.given);
    } else {
      EXPECT_EQ(error.number, 0);
      if (error.number == 0) {
        EXPECT_EQ(joined(parse(c.given)), c.held);
      }
    }
  }
}

TEST(FileNames, HeldInUpperCaseEightPlusThree) {
  checkNames({
                 {"jeu.jeu", "JEU.JEU"},
                 {"ruxa\\ruxa.pal ", "RUXA\\RUXA.PAL"},  // the final blank goes with the fourth character
                 {"ruxa/map/map1-1.map", "RUXA\\MAP\\MAP1-1.MAP"},
                 {"x.abcdef", "X.ABC"},
                 {"x.", "X"},
                 {"abcdefghijk", "ABCDEFGH.IJK"},  // a dot after the eighth character
                 {"abcdefghijklmn", "ABCDEFGH.IJK"},
                 {"abcdefgh ", "ABCDEFGH"},
                 {"jeu .jeu", "JEU.JEU"},
                 {"a b.sav", "A B.SAV"},  // the blank is an ordinary character
                 {" a.sav", " A.SAV"},
                 {"\x82t\x82.sav", "\x90T\x90.SAV"},  // été.sav
                 {"abcdefghi.sav", invalid},  // the inserted dot makes it a second one
                 {"ruxa\\save\\abcdefghi.sav", invalid},
                 {"a.b.c", invalid},
                 {"", invalid},
                 {".sav", invalid},
                 {" .sav", invalid},
                 {"*.sav", invalid},
                 {"a?.sav", invalid},
             },
             parseFileName);
}

TEST(FileNames, RefusedCharactersMakeANameInvalid) {
  std::vector<NameCase> cases;
  for (char c : std::string("\"+,:;<=>[]|\t\x01\x1f")) cases.push_back({std::string("a") + c + "b.sav", invalid});
  cases.push_back({"a\x7f" "b.sav", "A\x7F" "B.SAV"});
  checkNames(cases, parseFileName);
}

TEST(FileNames, NoNameReachesOutsideTheGameFolder) {
  checkNames({
                 {"\\jeu.jeu", invalid},
                 {"/jeu.jeu", invalid},
                 {"c:jeu.jeu", invalid},
                 {"C:\\jeu.jeu", invalid},
                 {"..\\jeu.jeu", invalid},
                 {"ruxa\\..\\..\\jeu.jeu", invalid},
                 {"ruxa/../jeu.jeu", invalid},
                 {".\\jeu.jeu", invalid},
                 {"ruxa\\.", invalid},
                 {"ruxa\\\\jeu.jeu", invalid},
                 {"ruxa\\", invalid},
                 {"\\\\server\\share\\jeu.jeu", invalid},
             },
             parseFileName);
}

TEST(FileNames, PatternsTakeWildcardsInTheirLastPartOnly) {
  checkNames({
                 {"ruxa\\save\\*.sav", "RUXA\\SAVE\\*.SAV"},
                 {"?b*.s?v", "?B*.S?V"},
                 {"*", "*"},
                 {"*\\jeu.jeu", invalid},
                 {"ru?a\\*.*", invalid},
                 {"..\\*.*", invalid},
                 {"a+*.sav", invalid},
             },
             parsePattern);
}

TEST(FileNames, WildcardsFollowTheEightPlusThreeFields) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.SAV", "A.SAV", true},       {"*.SAV", "A", false},
      {"*", "NOEXT", true},           {"*", "A.SAV", false},          {"*.*", "A.SAV", true},
      {"*.*", "NOEXT", true},         {"?.SAV", "A.SAV", true},       {"?.SAV", "AB.SAV", false},
      {"??.SAV", "A.SAV", true},      {"A*", "AB", true},             {"A*", "AB.SAV", false},
      {"A*B.SAV", "AXYZ.SAV", true},  {"A*.*", "BA.SAV", false},      {"JEU.JEU", "JEU.JEU", true},
      {"JEU.JEU", "JEU.JE", false},   {"JEU.J?U", "JEU.JEU", true},   {"*.?", "A", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
}

// Each accented small letter of code page 437 with a capital there is held
// as that capital; the others (and the capitals themselves) stay.
TEST(FileNames, AccentedLettersTakeTheirCodePageCapitals) {
  const struct {
    const char* typed;
    const char* held;
  } cases[] = {
      {"\x87", "\x80"}, {"\x81", "\x9A"}, {"\x82", "\x90"}, {"\x84", "\x8E"}, {"\x86", "\x8F"},
      {"\x91", "\x92"}, {"\x94", "\x99"}, {"\xA4", "\xA5"},  // ç ü é ä å æ ö ñ
      {"\x80", "\x80"}, {"\x90", "\x90"},                                    // Ç É
      {"\x83", "\x83"}, {"\x85", "\x85"}, {"\x88", "\x88"}, {"\x8A", "\x8A"}, {"\x97", "\x97"},  // â à ê è ù
  };
  for (const auto& c : cases) {
    EXPECT_EQ(namePart(std::string("a") + c.typed + ".sav", false), std::string("A") + c.held + ".SAV")
        << static_cast<int>(static_cast<unsigned char>(c.typed[0]));
  }
  // Typed in either case, one name: the save and the load meet.
  EXPECT_EQ(parseFileName("ruxa\\save\\\x82t\x82" "1.sav").last, parseFileName("RUXA\\SAVE\\\x90T\x90" "1.SAV").last);
}

TEST(FileNames, OnlyHostNamesInEightPlusThreeFormStandForGameNames) {
  struct Case {
    const char* host;
    std::optional<std::string> game;
  };
  const Case cases[] = {
      {"Map1-1.map", "MAP1-1.MAP"},
      {"JEU.JEU", "JEU.JEU"},
      {"a b.sav", "A B.SAV"},
      {"\xC3\xA9t\xC3\xA9.sav", "\x90T\x90.SAV"},  // "été.sav" in UTF-8, as before the capitals
      {"\xC3\x89T\xC3\x89.SAV", "\x90T\x90.SAV"},  // "ÉTÉ.SAV"
      {"p\xC3\xA8re.sav", "P\x8ARE.SAV"},             // "père.sav": è has no capital
      {"longname.save", std::nullopt},
      {"abcdefghij", std::nullopt},
      {"ruxa.pal ", std::nullopt},
      {".hidden", std::nullopt},
      {"a*.sav", std::nullopt},
      {"prix\xE2\x82\xAC.txt", std::nullopt},  // the euro sign is not in code page 437
      {"a.b.c", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(gameNameOfHost(c.host), c.game) << c.host;
}

}  // namespace
}  // namespace ruxa
