#pragma once
#include <filesystem>
#include <string>

namespace ruxa {

// The whole text of a source file; throws std::runtime_error when it cannot
// be read.
std::string sourceText(const std::filesystem::path& path);

}  // namespace ruxa
