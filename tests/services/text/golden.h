#pragma once
#include <filesystem>
#include <string>

#include "services/platform/frame.h"
#include "services/platform/png/indexed_png.h"

namespace ruxa::testing {

// Compares a picture with a reviewed one, pixel by pixel (index and the
// colour it shows). On a difference it fails, keeps three pictures for the
// review (the one drawn now, the reviewed one and a map of the pixels that
// differ, in red) and says how to review them; `renew` says how a reviewed
// picture is replaced once the difference is understood and wanted.
void expectReviewedPicture(const IndexedPicture& actual, const std::filesystem::path& reviewed,
                           const std::string& name, const std::string& renew);

// A rectangle of the frame against the golden picture
// tests/fixtures/text/<name>.png. RUXA_UPDATE_GOLDENS=name,name... in the
// environment replaces the goldens named there (never all at once, never one
// not named) after comparing: it says what changed and keeps the pictures
// for the review, as a failure does.
void expectGolden(const Frame& frame, int x, int y, int width, int height, const std::string& name);

}  // namespace ruxa::testing
