/*
 * Test helpers for the file services. FilesOnDisk makes a temporary host folder, builds a
 * GameFolder, a VirtualClock and a DataFiles over it, and removes the folder when destroyed. put,
 * bytes and has use host names directly, outside the game's name rules. failureOf turns a thrown
 * RunTimeError into a value.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "services/clock/virtual_clock.h"
#include "services/errors/run_time_error.h"
#include "services/files/data_files.h"
#include "services/files/game_folder.h"

namespace ruxa::testing {

// A fresh host folder for one test, removed at its end, with the data files
// service working in it.
class FilesOnDisk {
 public:
  // root_ is declared before folder, clock and files, so the folder exists when they are built.
  FilesOnDisk() : root_(makeFolder()), folder(root_), files(folder, clock) {}
  ~FilesOnDisk() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
  }

  const std::filesystem::path& root() const { return root_; }

  void put(const std::string& hostName, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / hostName).parent_path());
    std::ofstream(root_ / hostName, std::ios::binary) << bytes;
  }
  std::string bytes(const std::string& hostName) const {
    std::ifstream in(root_ / hostName, std::ios::binary);
    // A missing file reads as empty.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool has(const std::string& hostName) const { return std::filesystem::exists(root_ / hostName); }

 private:
  static std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruxa-files-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place; on failure the test is marked failed but goes on with the
    // pattern as its path.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    return pattern;
  }

  std::filesystem::path root_;

 public:
  GameFolder folder;
  VirtualClock clock;
  DataFiles files;
};

// The error a call stops with, or nothing (number 0).
inline RunTimeError failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunTimeError& error) {
    return error;
  }
  // Number 0 means the call returned without throwing.
  return {0, {}};
}

}  // namespace ruxa::testing
