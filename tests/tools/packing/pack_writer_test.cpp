// A clean pack file from a game folder: the game's files under the game's
// names, maps with CR LF, the manifest, nothing of the player's; an
// unplayable folder is refused unless asked; and the game plays the pack
// from a saves folder of its own, leaving nothing unpacked behind.
#include "tools/packing/pack_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/scenario.h"
#include "services/platform/packs/pack_file.h"
#include "services/platform/packs/pack_manifest.h"

namespace ruxa::packing {
namespace {

namespace fs = std::filesystem;

// The shipped game as a maker's folder: names in capitals, one map with LF
// line ends, a saved game and a state file that are the maker's own.
fs::path makersFolder(const fs::path& where) {
  fs::create_directories(where);
  fs::copy(fs::path(RUXA_DATA) / "ruxa", where / "RUXA", fs::copy_options::recursive);
  fs::rename(where / "RUXA" / "map", where / "RUXA" / "MAP");
  fs::rename(where / "RUXA" / "MAP" / "map1-1.map", where / "RUXA" / "MAP" / "MAP1-1.MAP");
  std::string map = testing::readFile(where / "RUXA" / "MAP" / "map2-1.map");
  std::string lf;
  for (char c : map)
    if (c != '\r') lf += c;
  testing::writeFile(where / "RUXA" / "MAP" / "map2-1.map", lf);
  testing::writeFile(where / "RUXA" / "save" / "MIENNE.SAV", " 20 \r\n");
  testing::writeFile(where / "JEU.JEU", " 20 \r\n");
  testing::writeFile(where / "Manifeste.txt", "titre : Volcans\r\nauteur : Moi\r\n");
  return where;
}

TEST(PackWriter, WritesTheGamesFilesUnderItsNamesWithCrLfMapsAndTheManifest) {
  testing::TempFolder scratch;
  const fs::path folder = makersFolder(scratch.path() / "maker");
  PackRequest request{folder, scratch.path() / "volcans.ruxa", {}, false, {}};
  request.manifest.licence = "CC-BY-4.0";
  const PackOutcome outcome = writePack(request);
  ASSERT_TRUE(outcome.written) << outcome.error;
  EXPECT_TRUE(outcome.report.playable());

  std::string error;
  const std::optional<UnpackedPack> pack = unpackPack(request.archive, scratch.path(), &error);
  ASSERT_TRUE(pack) << error;
  const fs::path tree = pack->folder();
  EXPECT_EQ(testing::readFile(tree / "ruxa" / "map" / "map2-1.map"),
            testing::readFile(fs::path(RUXA_DATA) / "ruxa" / "map" / "map2-1.map"));
  EXPECT_TRUE(fs::exists(tree / "ruxa" / "map" / "map1-1.map"));
  EXPECT_FALSE(fs::exists(tree / "ruxa" / "save"));
  EXPECT_FALSE(fs::exists(tree / "JEU.JEU") || fs::exists(tree / "jeu.jeu"));
  const std::optional<PackManifest> manifest = parseManifest(pack->manifest, &error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->title, "Volcans");
  EXPECT_EQ(manifest->author, "Moi");
  EXPECT_EQ(manifest->licence, "CC-BY-4.0");
  EXPECT_EQ(manifest->version, "1");

  // The same folder gives the same bytes.
  const std::string first = testing::readFile(request.archive);
  ASSERT_TRUE(writePack(request).written);
  EXPECT_EQ(testing::readFile(request.archive), first);
}

TEST(PackWriter, RefusesAnUnplayableFolderUnlessForcedAndKeepsTheOldPack) {
  testing::TempFolder scratch;
  const fs::path folder = makersFolder(scratch.path() / "maker");
  fs::remove(folder / "RUXA" / "MAP" / "map7-1.map");
  PackRequest request{folder, scratch.path() / "p.ruxa", {}, false, {}};
  testing::writeFile(request.archive, "the old pack");
  PackOutcome outcome = writePack(request);
  EXPECT_FALSE(outcome.written);
  EXPECT_NE(outcome.error.find("unplayable"), std::string::npos) << outcome.error;
  EXPECT_FALSE(outcome.report.findings.empty());
  EXPECT_EQ(testing::readFile(request.archive), "the old pack");

  request.evenIfUnplayable = true;
  outcome = writePack(request);
  EXPECT_TRUE(outcome.written) << outcome.error;
  std::string error;
  EXPECT_TRUE(unpackPack(request.archive, scratch.path(), &error)) << error;
}

// The desktop's command with the pack as its file: a new game saved as
// "partie" goes into the pack's own saves folder, and nowhere else.
TEST(PackWriter, TheGamePlaysThePackFromASavesFolderOfItsOwn) {
  testing::TempFolder scratch;
  const fs::path folder = makersFolder(scratch.path() / "maker");
  const fs::path archive = scratch.path() / "volcans.ruxa";
  ASSERT_TRUE(writePack({folder, archive, {}, false, {}}).written);
  testing::writeFile(scratch.path() / "keys", "0.1 Enter\n4 Esc\n4.5 Down\n4.5 Down\n4.5 Enter\n6.5 \"partie\"\n6.5 Enter\n");
  fs::create_directories(scratch.path() / "home");
  fs::create_directories(scratch.path() / "run");
  fs::create_directories(scratch.path() / "elsewhere");
  const auto play = [&](const fs::path& pack) {
    return testing::runCommand("cd '" + (scratch.path() / "elsewhere").string() + "' && env -i HOME='" +
                               (scratch.path() / "home").string() + "' XDG_RUNTIME_DIR='" +
                               (scratch.path() / "run").string() + "' '" + RUXA_BINARY + "' --headless --keys '" +
                               (scratch.path() / "keys").string() + "' --until 8 '" + pack.string() + "' 2>&1");
  };
  const testing::CommandOutput run = play(archive);
  EXPECT_EQ(run.status, 124) << run.output;
  const fs::path own = scratch.path() / "home" / ".local" / "share" / "ruxa";
  const fs::path saves = packSavesFolder(own, archive);
  EXPECT_EQ(testing::readFile(saves / "ruxa" / "save" / "PARTIE.SAV"), " 20 \r\n 140 \r\n 1 \r\n 5 \r\n 0 \r\n");
  EXPECT_FALSE(fs::exists(own / "ruxa" / "save" / "PARTIE.SAV"));
  EXPECT_TRUE(fs::is_empty(scratch.path() / "run")) << "the unpacked tree is removed at the end";
  EXPECT_TRUE(fs::is_empty(scratch.path() / "elsewhere"));

  // A damaged copy is refused with the game's message, and nothing is made.
  std::string bytes = testing::readFile(archive);
  testing::writeFile(scratch.path() / "abîmé.ruxa", bytes.substr(0, bytes.size() / 2));
  const testing::CommandOutput refused = play(scratch.path() / "abîmé.ruxa");
  EXPECT_EQ(refused.status, 3) << refused.output;
  EXPECT_NE(refused.output.find("refusé"), std::string::npos) << refused.output;
  EXPECT_FALSE(fs::exists(packSavesFolder(own, scratch.path() / "abîmé.ruxa")));
  EXPECT_TRUE(fs::is_empty(scratch.path() / "run"));
}

}  // namespace
}  // namespace ruxa::packing
