#pragma once
#include <filesystem>

namespace ruxa::editing {

// Opens the editor's window on a pack, at a screen, and runs it until the
// player quits. Gives the exit status; throws std::runtime_error when no
// window can be opened and RunTimeError when the pack's pictures or palette
// cannot be read.
int runEditor(const std::filesystem::path& pack, int screenNo);

}  // namespace ruxa::editing
