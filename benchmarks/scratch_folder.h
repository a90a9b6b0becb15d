#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ruxa::bench {

// A host folder made for one benchmark and removed after it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruxa-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path root_;
};

// Numbers as the game's map files hold them: 16 a line, commas, CR LF.
inline std::string numberLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(i % 5);
    text += (i % 16 == 15) ? "\r\n" : ",";
  }
  return text;
}

}  // namespace ruxa::bench
