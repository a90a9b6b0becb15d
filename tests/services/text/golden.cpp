#include "services/text/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "services/platform/png/indexed_png.h"

namespace ruxa::testing {

namespace {

IndexedPicture cut(const Frame& frame, int x, int y, int width, int height) {
  const IndexedPicture whole = pictureOfFrame(frame);
  IndexedPicture part;
  part.width = width;
  part.height = height;
  part.palette = whole.palette;
  for (int r = y; r < y + height; ++r)
    for (int c = x; c < x + width; ++c) part.pixels.push_back(whole.pixels[r * screenWidth + c]);
  return part;
}

bool updating() {
  const char* flag = std::getenv("RUXA_UPDATE_GOLDENS");
  return flag && std::string_view(flag) == "1";
}

}  // namespace

void expectGolden(const Frame& frame, int x, int y, int width, int height, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(RUXA_FIXTURES) / "text" / (name + ".png");
  const IndexedPicture actual = cut(frame, x, y, width, height);
  if (updating()) {
    const std::string error = writeIndexedPng(path, actual);
    EXPECT_EQ(error, "");
    return;
  }
  std::string error;
  const std::optional<IndexedPicture> golden = readIndexedPng(path, &error);
  ASSERT_TRUE(golden) << error << " (RUXA_UPDATE_GOLDENS=1 writes " << path << ")";
  ASSERT_EQ(golden->width, width);
  ASSERT_EQ(golden->height, height);
  int wrong = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const std::uint8_t index = actual.pixels[i];
    const bool same = golden->pixels[i] == index && golden->palette.size() > index &&
                      golden->palette[index] == actual.palette[index];
    if (!same && ++wrong <= 5)
      ADD_FAILURE() << name << ": pixel (" << x + static_cast<int>(i) % width << ", " << y + static_cast<int>(i) / width
                    << ") is " << int(index) << ", the golden picture has " << int(golden->pixels[i]);
  }
  if (wrong == 0) return;
  // The picture drawn now is kept beside the temporary files for review; a
  // golden is replaced only once the difference is understood and wanted.
  const std::filesystem::path drawn = std::filesystem::temp_directory_path() / ("ruxa-" + name + "-drawn.png");
  const std::string written = writeIndexedPng(drawn, actual);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string testName = test ? std::string(test->test_suite_name()) + "." + test->name() : name;
  ADD_FAILURE() << name << ": " << wrong << " pixels differ from the golden picture " << path << ".\n"
                << "The picture drawn now is " << (written.empty() ? drawn.string() : "not written: " + written)
                << ". Look at both side by side, enlarged, and find the change that moved the pixels.\n"
                << "Only if the new picture is the right one: RUXA_UPDATE_GOLDENS=1 ctest -R '" << testName
                << "', then commit the golden with the change that explains it. A golden is never refreshed "
                   "to make a test pass.";
}

}  // namespace ruxa::testing
