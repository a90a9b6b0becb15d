/*
 * Checks a rectangle cut from a frame against a reviewed PNG, and replaces that PNG when the
 * environment asks for it. expectGolden cuts the rectangle. For a name not listed in
 * RUXA_UPDATE_GOLDENS it hands the rectangle to expectReviewedPicture; otherwise it compares the
 * rectangle with the old file and writes the new one. Both paths use compare to count the
 * differing pixels. Both use keepForReview to write the drawn, reviewed and difference pictures
 * into a temporary folder, and report each path or its write error in the message.
 */
#include "services/text/golden.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>

namespace ruxa::testing {

namespace fs = std::filesystem;

namespace {

// Copies rows y to y+height-1 and columns x to x+width-1 of the whole frame picture, row by row,
// keeping its palette. Indices are not checked, so the rectangle must lie inside the frame. For x
// 2, y 1, width 3, height 2 the pixels taken are screenWidth+2 to screenWidth+4, then
// 2*screenWidth+2 to 2*screenWidth+4.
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

// Whether the goldens to replace, RUXA_UPDATE_GOLDENS=a,b,c, name this one.
bool named(const std::string& name) {
  const char* flag = std::getenv("RUXA_UPDATE_GOLDENS");
  std::stringstream names(flag ? flag : "");
  // Splits the variable at commas and needs an exact match: RUXA_UPDATE_GOLDENS=a,bc names a and
  // bc but not b. An unset variable is read as empty and names nothing.
  for (std::string one; std::getline(names, one, ',');)
    if (one == name) return true;
  return false;
}

// An index outside the palette gives a fixed colour instead of reading past the palette. Two such
// pixels therefore compare by index alone.
std::array<std::uint8_t, 3> colourAt(const IndexedPicture& picture, std::size_t i) {
  const std::uint8_t index = picture.pixels[i];
  return index < picture.palette.size() ? picture.palette[index] : std::array<std::uint8_t, 3>{1, 2, 3};
}

struct Difference {
  int count = 0;
  std::string first;  // the first few pixels that differ
  IndexedPicture map;  // grey where the pictures agree, red where they differ
};

// Reads reviewed at actual's indices, so callers must check first that the sizes match. A pixel
// agrees only when its index and its shown colour both match, so a palette change alone counts as
// a difference. The first entry (index 0) of the map's palette is the grey for agreement, entry 1
// the red for difference.
Difference compare(const IndexedPicture& actual, const IndexedPicture& reviewed) {
  Difference d;
  d.map.width = actual.width;
  d.map.height = actual.height;
  d.map.palette = {{40, 40, 40}, {255, 0, 0}};
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const bool same = actual.pixels[i] == reviewed.pixels[i] && colourAt(actual, i) == colourAt(reviewed, i);
    d.map.pixels.push_back(same ? 0 : 1);
    // Thanks to the short-circuit, count grows only for differing pixels. All of them are counted,
    // but only the first five are described, as (column, row) from i % width and i / width: with
    // width 10, pixel 23 is (3, 2).
    if (same || ++d.count > 5) continue;
    d.first += " (" + std::to_string(i % actual.width) + ", " + std::to_string(i / actual.width) + ") is " +
               std::to_string(actual.pixels[i]) + ", was " + std::to_string(reviewed.pixels[i]) + ";";
  }
  return d;
}

// Writes the three pictures of a review; says where they are.
std::string keepForReview(const IndexedPicture& actual, const IndexedPicture* reviewed, const IndexedPicture* map,
                          const std::string& name) {
  // A failure to create the folder is ignored; any write that then fails is reported per picture
  // through writeIndexedPng's message.
  const fs::path folder = fs::temp_directory_path() / "ruxa-goldens";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  std::string written;
  const auto keep = [&](const IndexedPicture& picture, const std::string& role) {
    const fs::path path = folder / (name + "-" + role + ".png");
    const std::string error = writeIndexedPng(path, picture);
    written += "\n  " + role + ": " + (error.empty() ? path.string() : "not written (" + error + ")");
  };
  keep(actual, "drawn");
  // The reviewed and difference pictures are written only when given, so a missing golden leaves
  // only the drawn picture.
  if (reviewed) keep(*reviewed, "reviewed");
  if (map) keep(*map, "differences");
  return written;
}

}  // namespace

// Checks in order that the golden reads, that its size matches and that no pixel differs. It fails
// once at the first check that does not hold and returns.
void expectReviewedPicture(const IndexedPicture& actual, const fs::path& reviewed, const std::string& name,
                           const std::string& renew) {
  std::string error;
  const std::optional<IndexedPicture> golden = readIndexedPng(reviewed, &error);
  if (!golden) {
    ADD_FAILURE() << name << ": no reviewed picture " << reviewed << " (" << error << ")."
                  << keepForReview(actual, nullptr, nullptr, name) << "\nLook at the picture drawn now, enlarged; "
                  << "if it is right: " << renew;
    return;
  }
  // compare indexes both pixel arrays by actual's size, so a size mismatch must be caught before
  // comparing.
  if (golden->width != actual.width || golden->height != actual.height) {
    ADD_FAILURE() << name << ": the reviewed picture is " << golden->width << " x " << golden->height << ", not "
                  << actual.width << " x " << actual.height << keepForReview(actual, &*golden, nullptr, name);
    return;
  }
  const Difference d = compare(actual, *golden);
  if (d.count == 0) return;
  ADD_FAILURE() << name << ": " << d.count << " pixels differ from the reviewed picture " << reviewed << ":"
                << d.first << keepForReview(actual, &*golden, &d.map, name)
                << "\nLook at them side by side, enlarged, and find the change that moved the pixels (red on the "
                   "map). Only if the new picture is the right one: "
                << renew << ", then commit it with the change that explains it. A reviewed picture is never "
                   "renewed to make a test pass.";
}

// When the name is not listed, the picture is only checked. The message proposes a rerun with the
// variable set and the filter limited to the current test suite.
void expectGolden(const Frame& frame, int x, int y, int width, int height, const std::string& name) {
  const fs::path path = fs::path(RUXA_FIXTURES) / "text" / (name + ".png");
  const IndexedPicture actual = cut(frame, x, y, width, height);
  if (!named(name)) {
    expectReviewedPicture(actual, path, name,
                          "RUXA_UPDATE_GOLDENS=" + name + " build/tests/ruxa_tests --gtest_filter='" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + ".*'");
    return;
  }
  // Asked to replace this one: compared first, so the change is seen.
  std::string error;
  const std::optional<IndexedPicture> old = readIndexedPng(path, &error);
  // A missing old file, or one of another size, is overwritten without a report. An identical one
  // returns before the write, so nothing is rewritten when nothing changed.
  if (old && old->width == width && old->height == height) {
    const Difference d = compare(actual, *old);
    if (d.count == 0) return;
    std::cout << name << ": " << d.count << " pixels change:" << d.first << keepForReview(actual, &*old, &d.map, name)
              << "\n";
  }
  // writeIndexedPng returns an empty string on success, so a failed write becomes a test failure
  // showing its message and the path.
  EXPECT_EQ(writeIndexedPng(path, actual), "") << path;
  std::cout << name << ": " << path << " replaced; look at it before committing it\n";
}

}  // namespace ruxa::testing
