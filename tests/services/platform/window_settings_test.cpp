// The window's remembered settings: what is read, what is refused with a
// warning (a file from anyone: links, FIFOs, huge or broken files), what the
// command line overrides, and a write that never goes through a link.
#include "services/platform/window_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

TEST(WindowSettings, ParsesWhatTheWindowWritesAndRefusesWhatItCouldNotHave) {
  struct Case {
    const char* text;
    std::optional<WindowSettings> expected;
  };
  const Case cases[] = {
      {"largeur = 960\nhauteur = 720\nplein_ecran = oui\nechelle = 3\n", WindowSettings{960, 720, true, 3}},
      {"# comment\r\n\r\n  largeur=640 \r\nhauteur= 480\r\nplein_ecran =non\r\n", WindowSettings{640, 480, false, 0}},
      {"couleur = bleu\nechelle = 2\n", WindowSettings{0, 0, false, 2}},  // unknown names are skipped
      {"largeur = 640\n", WindowSettings{}},                               // half a size is none
      {"", WindowSettings{}},
      {"largeur 640\nhauteur 480\n", std::nullopt},
      {"largeur = 100\nhauteur = 100\n", std::nullopt},  // smaller than the screen
      {"largeur = 99999\nhauteur = 480\n", std::nullopt},
      {"largeur = 640x\nhauteur = 480\n", std::nullopt},
      {"echelle = 0\n", std::nullopt},
      {"echelle = 17\n", std::nullopt},
      {"plein_ecran = peut-être\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<WindowSettings> read = parseWindowSettings(c.text, &error);
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(error.empty(), c.expected.has_value()) << error;
  }
  const WindowSettings written{1000, 750, true, 4};
  std::string error;
  EXPECT_EQ(parseWindowSettings(formatWindowSettings(written), &error), written);
}

TEST(WindowSettings, LiveInTheConfigurationFolder) {
  EXPECT_EQ(windowSettingsFile("/x/config", "/home/p"), fs::path("/x/config/ruxa/fenetre.conf"));
  EXPECT_EQ(windowSettingsFile(nullptr, "/home/p"), fs::path("/home/p/.config/ruxa/fenetre.conf"));
  EXPECT_EQ(windowSettingsFile("relative", "/home/p"), fs::path("/home/p/.config/ruxa/fenetre.conf"));
  EXPECT_EQ(windowSettingsFile(nullptr, nullptr), std::nullopt);
}

TEST(WindowSettings, TheCommandLineWins) {
  const WindowSettings saved{900, 700, false, 2};
  EXPECT_EQ(windowAtStart(false, 0, saved), saved);
  EXPECT_EQ(windowAtStart(false, 3, saved), (WindowSettings{0, 0, false, 3})) << "a scale gives its own size";
  EXPECT_EQ(windowAtStart(true, 0, saved), (WindowSettings{900, 700, true, 2}));
  EXPECT_EQ(windowAtStart(false, 0, std::nullopt), WindowSettings{}) << "nothing saved: the largest scale that fits";
}

TEST(WindowSettings, AFileThatCannotBeTrustedIsIgnoredWithAWarning) {
  testing::TempFolder folder;
  const fs::path file = folder.path() / "fenetre.conf";
  std::string warning;
  EXPECT_EQ(readWindowSettings(file, &warning), std::nullopt);
  EXPECT_EQ(warning, "") << "no file yet: nothing to say";

  testing::writeFile(folder.path() / "elsewhere", "largeur = 640\nhauteur = 480\n");
  const struct {
    const char* what;
    std::function<void()> lay;
    const char* reason;
  } cases[] = {
      {"a link", [&] { fs::create_symlink(folder.path() / "elsewhere", file); }, "c'est un lien"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "ce n'est pas un fichier ordinaire"},
      {"a folder", [&] { fs::create_directory(file); }, "c'est un dossier"},
      {"a huge file", [&] { testing::writeFile(file, std::string(largestSettingsFile + 1, '#')); }, "trop grand"},
      {"a broken file", [&] { testing::writeFile(file, "largeur = 640\nhauteur = beaucoup\n"); }, "ligne 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.lay();
    EXPECT_EQ(readWindowSettings(file, &warning), std::nullopt);
    EXPECT_NE(warning.find("réglages de la fenêtre ignorés (" + file.string() + " : " + c.reason), std::string::npos)
        << warning;
  }
  fs::remove_all(file);
  testing::writeFile(file, "largeur = 640\nhauteur = 480\n");
  EXPECT_EQ(readWindowSettings(file, &warning), (WindowSettings{640, 480, false, 0}));
  EXPECT_EQ(warning, "");
}

TEST(WindowSettings, AreWrittenWholeIntoTheirFolderAndNeverThroughALink) {
  testing::TempFolder folder;
  const fs::path file = folder.path() / "config" / "ruxa" / "fenetre.conf";
  const WindowSettings settings{700, 500, true, 2};
  EXPECT_EQ(writeWindowSettings(file, settings), "") << "its folder is made";
  std::string warning;
  EXPECT_EQ(readWindowSettings(file, &warning), settings);

  // A link put there is replaced; what it pointed at stays as it was.
  fs::remove(file);
  testing::writeFile(folder.path() / "target", "precious");
  fs::create_symlink(folder.path() / "target", file);
  EXPECT_EQ(writeWindowSettings(file, settings), "");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(testing::readFile(folder.path() / "target"), "precious");
  EXPECT_EQ(readWindowSettings(file, &warning), settings);
  EXPECT_EQ(fs::directory_iterator(file.parent_path())->path().filename(), "fenetre.conf") << "no scratch file left";
}

}  // namespace
}  // namespace ruxa
