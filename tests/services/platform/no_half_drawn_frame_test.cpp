// Every frame the services hand to the display during the winning replay is
// whole: no masked picture between its mask and its picture (the black hero),
// no title menu without its cursor. The pictures of the game folder are
// repainted so that a half-drawn frame shows in its pixels: backgrounds and
// tiles in colours of their own, every masked picture in one colour under
// its mask and 0 outside it. The mask's And step then leaves colour 0 where
// the picture goes, and nothing else in play is 0 but the text cells of the
// life count. The game's moves depend on the maps alone, and the pictures
// keep their sizes (their cost in game time), so the replay plays as ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "scenarios/scenario.h"
#include "services/platform/key_script.h"
#include "game/game.h"
#include "shell/start_up.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t background = 0x80, tiles = 0x81;
constexpr std::size_t header = 7 + 4;  // the file's header, then the width field and the height

struct Masked {
  const char* picture;
  const char* mask;
  std::uint8_t colour;
};
constexpr Masked maskedPictures[] = {
    {"bsv/ruxad1.bsv", "mask/mruxad1.bsv", 0x10}, {"bsv/ruxad2.bsv", "mask/mruxad2.bsv", 0x11},
    {"bsv/ruxag1.bsv", "mask/mruxag1.bsv", 0x12}, {"bsv/ruxag2.bsv", "mask/mruxag2.bsv", 0x13},
    {"bsv/ruxat1.bsv", "mask/mruxat1.bsv", 0x14}, {"bsv/vie.bsv", "mask/mvie.bsv", 0x15},
    {"bsv/titre.bsv", "mask/mtitre.bsv", 0x16},   {"bsv/menu.bsv", "mask/mmenu.bsv", 0x17},
};
constexpr std::uint8_t cursor = 0x10;  // the menu's cursor is the hero standing right

void paintFlat(const fs::path& file, std::uint8_t colour) {
  std::string bytes = testing::readFile(file);
  std::fill(bytes.begin() + header, bytes.end(), static_cast<char>(colour));
  testing::writeFile(file, bytes);
}

// Returns how many pixels the picture covers.
long paintUnderMask(const fs::path& pictureFile, const fs::path& maskFile, std::uint8_t colour) {
  std::string picture = testing::readFile(pictureFile), mask = testing::readFile(maskFile);
  long covered = 0;
  for (std::size_t i = header; i < mask.size() && i < picture.size(); ++i) {
    const bool under = mask[i] == 0;
    mask[i] = static_cast<char>(under ? 0 : 0xFF);
    picture[i] = static_cast<char>(under ? colour : 0);
    covered += under;
  }
  testing::writeFile(pictureFile, picture);
  testing::writeFile(maskFile, mask);
  return covered;
}

bool inLifeCount(int x, int y) { return y >= 8 && y < 16 && x >= 24 && x < 56; }  // row 2, columns 4 to 7

// Checks each frame as the display receives it.
class FrameChecker : public Display {
 public:
  Game* game = nullptr;
  long cursorPixels = 0;
  long playFrames = 0, titleFrames = 0;
  std::map<std::string, long> faults;

 private:
  std::uint64_t checked_ = ~std::uint64_t{0};

  void refresh(const Frame& frame) override {
    if (frame.revision == checked_) return;  // offered again at each sync while it stands
    checked_ = frame.revision;
    const auto& pixels = frame.pixels;
    const bool backgroundDrawn = std::find(pixels.begin(), pixels.end(), background) != pixels.end();
    bool anyZero = false, zeroOutsideText = false;
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x)
        if (pixels[y * screenWidth + x] == 0) {
          anyZero = true;
          if (!inLifeCount(x, y)) zeroOutsideText = true;
        }
    if (backgroundDrawn && zeroOutsideText) ++faults["a masked picture half drawn"];
    if (game->current == State::TitleMenu && backgroundDrawn && !anyZero) {
      ++titleFrames;
      if (std::count(pixels.begin(), pixels.end(), cursor) != cursorPixels) ++faults["the menu without its cursor"];
    } else if (backgroundDrawn) {
      ++playFrames;
    }
  }
};

TEST(NoHalfDrawnFrame, TheWinningReplayHandsTheDisplayOnlyWholeFrames) {
  testing::TempFolder folder;
  fs::copy(RUXA_DATA, folder.path(), fs::copy_options::recursive);
  const fs::path ruxa = folder.path() / "ruxa";
  paintFlat(ruxa / "fond" / "volc1.bsv", background);
  paintFlat(ruxa / "fond" / "volc2.bsv", background);
  for (const char* tile : {"sol1.bsv", "sol2.bsv", "sol3.bsv", "lave.bsv"}) paintFlat(ruxa / "bsv" / tile, tiles);
  FrameChecker checker;
  for (const Masked& m : maskedPictures) {
    const long covered = paintUnderMask(ruxa / m.picture, ruxa / m.mask, m.colour);
    if (m.colour == cursor) checker.cursorPixels = covered;
  }
  ASSERT_GT(checker.cursorPixels, 50);

  const std::string script = testing::readFile(fs::path(RUXA_FIXTURES) / "replays" / "winning.keys");
  KeyScriptError error{};
  std::vector<ScriptedKey> keys = parseKeyScript(script, &error);
  ASSERT_EQ(error.line, 0) << error.message;
  const VirtualTime lastKey = keys.back().at;
  HeadlessPlatform headless(folder.path(), std::move(keys));
  Platform platform = headless.platform();
  Platform watched{checker, platform.keyInput, platform.timeKeeper, platform.bell, platform.commandShell,
                   platform.gameFolder};
  Services services(watched);
  services.stopAt(lastKey + seconds(5));
  Game game(services);
  checker.game = &game;
  try {
    startUp(game);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, timeLimitStatus) << end.message;
  }
  services.dataFiles().closeAll();

  EXPECT_EQ(game.state.screenNo, 11) << "the replay should be won";
  EXPECT_GT(checker.titleFrames, 2);
  EXPECT_GT(checker.playFrames, 1000);
  for (const auto& [fault, count] : checker.faults) ADD_FAILURE() << count << " frames show " << fault;
}

}  // namespace
}  // namespace ruxa
