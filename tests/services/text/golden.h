#pragma once
#include <string>

#include "services/platform/frame.h"

namespace ruxa::testing {

// Compares a rectangle of the frame (pixels and the colours they show) with
// the picture tests/fixtures/text/<name>.png. With RUXA_UPDATE_GOLDENS=1 in
// the environment it writes the picture instead, after a reviewed change. On
// a difference it says how to review it and keeps the drawn picture for that.
void expectGolden(const Frame& frame, int x, int y, int width, int height, const std::string& name);

}  // namespace ruxa::testing
