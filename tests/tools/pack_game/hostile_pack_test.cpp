// The tools that read a pack read it as the game does: a map or a picture
// that is a link to a device that never ends, a FIFO nobody writes to, or a
// link to a file outside the folder is refused at once with the game's own
// message, never read, waited on or drawn. (A hang fails the test by its
// timeout: the suite's name puts it among the hang guards.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "scenarios/scenario.h"
#include "services/platform/png/indexed_png.h"
#include "tools/checking/pack_check.h"
#include "tools/editing/map_editor.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

using testing::quoted;

struct Hostile {
  const char* what;
  std::function<void(const fs::path&)> put;  // puts the hostile entry at that path
};

const Hostile hostiles[] = {
    {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a link to a file outside the folder",
     [](const fs::path& at) { fs::create_symlink(fs::path(RUXA_DATA) / "ruxa" / "map" / "map2-1.map", at); }},
};

// A copy of the shipped tree with one file replaced by the hostile entry.
struct Pack {
  Pack(const Hostile& hostile, const char* file) {
    fs::copy(RUXA_DATA, folder.path(), fs::copy_options::recursive);
    fs::remove(folder.path() / file);
    hostile.put(folder.path() / file);
  }
  testing::TempFolder folder;
};

constexpr const char* refused = "(erreur 75)";

TEST(ToolsOnAHostileFolder, TheRendererRefusesAMapAsTheGameDoes) {
  for (const Hostile& hostile : hostiles) {
    SCOPED_TRACE(hostile.what);
    const Pack pack(hostile, "ruxa/map/map1-1.map");
    const fs::path png = pack.folder.path() / "out.png";
    const testing::CommandOutput run = testing::runCommand(quoted(RUXA_RENDER_BINARY) + " " +
                                                           quoted(pack.folder.path()) + " screen 1 " + quoted(png) +
                                                           " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("ruxa\\map\\map1-1.map : "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(refused), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(png));
  }
}

TEST(ToolsOnAHostileFolder, ThePictureConverterRefusesAPictureOrPaletteAsTheGameDoes) {
  for (const Hostile& hostile : hostiles) {
    SCOPED_TRACE(hostile.what);
    for (const char* file : {"ruxa/bsv/sol1.bsv", "ruxa/ruxa.pal"}) {
      SCOPED_TRACE(file);
      const Pack pack(hostile, file);
      const fs::path& root = pack.folder.path();
      const fs::path png = root / "out.png";
      const testing::CommandOutput run =
          testing::runCommand(quoted(RUXA_IMAGE_PNG_BINARY) + " to-png " + quoted(root / "ruxa/bsv/sol1.bsv") + " " +
                              quoted(root / "ruxa/ruxa.pal") + " " + quoted(png) + " 2>&1");
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.output.find(refused), std::string::npos) << run.output;
      EXPECT_FALSE(fs::exists(png));
    }
  }
}

TEST(ToolsOnAHostileFolder, TheEditorAndTheCheckerRefuseAMapAsTheGameDoes) {
  for (const Hostile& hostile : hostiles) {
    SCOPED_TRACE(hostile.what);
    const Pack pack(hostile, "ruxa/map/map1-1.map");
    const editing::MapEditor editor(pack.folder.path(), 1);
    EXPECT_NE(editor.screen().note.find(refused), std::string::npos) << editor.screen().note;
    EXPECT_EQ(editor.cells().codes, CellCodes{}.codes);
    const checking::PackReport report = checking::checkPack(pack.folder.path(), {.search = false});
    bool named = false;
    for (const checking::Finding& f : report.findings)
      named = named || (f.file == "ruxa\\map\\map1-1.map" && f.severity == checking::Severity::Fault);
    EXPECT_TRUE(named);
  }
}

// The converter takes any count of colours the game's palette loader takes:
// the entries the file sets, the rest black.
TEST(ToolsOnAHostileFolder, ThePictureConverterTakesAPaletteOfAnyCount) {
  testing::TempFolder folder;
  fs::copy(fs::path(RUXA_DATA) / "ruxa" / "bsv" / "sol1.bsv", folder.path() / "sol1.bsv");
  testing::writeFile(folder.path() / "two.pal", "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n0 255 0\r\n");
  const fs::path png = folder.path() / "out.png";
  const testing::CommandOutput run =
      testing::runCommand(quoted(RUXA_IMAGE_PNG_BINARY) + " to-png " + quoted(folder.path() / "sol1.bsv") + " " +
                          quoted(folder.path() / "two.pal") + " " + quoted(png) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  std::string error;
  const std::optional<IndexedPicture> picture = readIndexedPng(png, &error);
  ASSERT_TRUE(picture) << error;
  ASSERT_GE(picture->palette.size(), 3u);
  EXPECT_EQ(picture->palette[0], (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(picture->palette[1], (std::array<std::uint8_t, 3>{0, 255, 0}));
  EXPECT_EQ(picture->palette[2], (std::array<std::uint8_t, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace ruxa
