/*
 * Checks parseCommandLine on argument lists: its defaults, the separate-value and --option=value
 * forms, a pack given plainly or by --pack, and refusals with their French messages. It also
 * checks that helpText names every option, key name, control and exit status. The parse helper
 * lets a test skip the error text when only the result matters.
 */
#include "services/platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruxa {
namespace {

std::optional<CommandLine> parse(std::vector<std::string_view> arguments, std::string* error = nullptr) {
  std::string ignored;
  // parseCommandLine is always handed somewhere to write its message; a caller that passes none
  // gets a local string that is thrown away.
  return parseCommandLine(arguments, error ? error : &ignored);
}

TEST(CommandLine, DefaultsToAWindowOnTheCurrentFolder) {
  const auto line = parse({});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->gameFolder, ".");
  EXPECT_FALSE(line->headless);
  EXPECT_FALSE(line->keyScript || line->until || line->screenshot);
  // Scale stays 0 when no --scale is given, a value the option itself refuses when given.
  EXPECT_EQ(line->scale, 0);
}

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  const auto line = parse({"--dir", "jeu", "--headless", "--keys=demo.keys", "--until", "12.5", "--screenshot",
                           "fin.png"});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->gameFolder, "jeu");
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->keyScript, "demo.keys");
  // --until takes seconds and may have a fraction: 12.5 becomes 12 500 ms, while a negative value
  // or an exponent form such as 1e3 is refused.
  EXPECT_EQ(line->until, milliseconds(12'500));
  EXPECT_EQ(line->screenshot, "fin.png");

  const auto window = parse({"--fullscreen", "--scale=3", "--help", "--version", "--companion"});
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->fullscreen && window->help && window->version && window->companion);
  EXPECT_FALSE(line->companion) << "the companion is run only when asked for";
  EXPECT_EQ(window->scale, 3);
}

// A desktop opens a pack file with its name as the one plain argument.
TEST(CommandLine, APackIsGivenPlainOrWithPack) {
  // One plain argument is taken as the pack, even with a space in its name and after another
  // option; a second plain argument is refused.
  EXPECT_EQ(parse({"--headless", "mon paquet.ruxa"})->pack, "mon paquet.ruxa");
  EXPECT_EQ(parse({"--pack=p.ruxa", "--headless"})->pack, "p.ruxa");
  EXPECT_FALSE(parse({"--headless"})->pack);
}

struct Refused {
  std::vector<std::string_view> arguments;
  std::string_view saying;  // a part of the message
};

TEST(CommandLine, RefusesWhatItCannotUseWithAMessage) {
  // Only a fragment of each message is matched, so the wording around it may change. The cases
  // cover unknown options, extra plain arguments, missing or malformed values and an option given
  // twice. They also cover --dir with a pack and --headless with an option that needs a window.
  const std::vector<Refused> cases = {
      {{"--vite"}, "option inconnue : --vite"},
      {{"a.ruxa", "b.ruxa"}, "argument inattendu : b.ruxa"},
      {{"--pack", "a.ruxa", "b.ruxa"}, "argument inattendu : b.ruxa"},
      {{"-x"}, "argument inattendu : -x"},
      {{"--dir", "d", "a.ruxa"}, "--dir et un paquet"},
      {{"--dir"}, "--dir attend une valeur"},
      {{"--keys="}, "--keys attend une valeur"},
      {{"--until", "-3"}, "--until attend un nombre de secondes"},
      {{"--until", "1e3"}, "--until attend un nombre de secondes"},
      {{"--scale", "0"}, "--scale attend un entier de 1 à 16"},
      {{"--scale", "2x"}, "--scale attend un entier"},
      {{"--scale", "17"}, "--scale attend un entier"},
      {{"--headless=oui"}, "--headless ne prend pas de valeur"},
      {{"--dir", "a", "--dir=b"}, "--dir est donnée deux fois"},
      {{"--headless", "--fullscreen"}, "demandent une fenêtre"},
      {{"--headless", "--scale", "2"}, "demandent une fenêtre"},
  };
  for (const Refused& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.arguments, &error)) << c.saying;
    EXPECT_NE(error.find(c.saying), std::string::npos) << "got: " << error;
  }
}

TEST(CommandLine, DashHIsHelp) {
  const auto line = parse({"-h"});
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->help);
  std::string error;
  // -h and --help count as the same option, so giving both is refused as a repeat.
  EXPECT_FALSE(parse({"-h", "--help"}, &error)) << "the same option twice";
  EXPECT_FALSE(parse({"-x"}, &error));
}

// What a newcomer looks for in the help: the key names of a script, the
// controls and every exit status.
TEST(CommandLine, HelpListsKeyNamesControlsAndStatuses) {
  // Each fragment is looked up as one substring, so the line break in the letter-case phrase and
  // the order of names inside a fragment are checked too.
  for (std::string_view part :
       {"Up Down Left Right Enter Esc Backspace Tab Space Insert", "Delete Home End PageUp PageDown F1-F12",
        "Ctrl+A-Ctrl+Z", "Shift+Tab Scan+N", "en majuscules\nou en minuscules", "Haut saute", "Échap revient au menu",
        "0 fin du jeu", "1 échec du programme", "2 erreur d'usage", "3 fichier de données manquant", "124 limite",
        "man 6 ruxa"})
    EXPECT_NE(helpText().find(part), std::string_view::npos) << part;
}

TEST(CommandLine, HelpNamesEveryOption) {
  for (std::string_view option : {"--dir", "--headless", "--keys", "--until", "--screenshot", "--fullscreen",
                                  "--scale", "-h, --help", "--version", "--companion", "--pack"})
    EXPECT_NE(helpText().find(option), std::string_view::npos) << option;
}

}  // namespace
}  // namespace ruxa
