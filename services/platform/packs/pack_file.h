#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace ruxa {

// A level pack as one file: a zip archive holding a "ruxa/" data tree and,
// beside it, the manifest (pack_manifest.h). The game never reads a pack
// file while it plays: the archive is checked whole, then unpacked into a
// fresh private folder that the game plays read-only as its data layer, so
// a pack file that changes or vanishes meanwhile cannot reach the game.

// The extension and the MIME type the desktop knows a pack file by.
inline constexpr const char* packExtension = ".ruxa";
inline constexpr const char* packMimeType = "application/x-ruxa-pack";

// What an archive may hold, far above any pack the game can play (its
// data tree is about 40 files and 240 KiB), far below what would fill a
// disk or a memory.
struct PackLimits {
  std::uint64_t archiveBytes = 64ull << 20;
  std::uint64_t entries = 4096;
  std::uint64_t entryBytes = 16ull << 20;
  std::uint64_t totalBytes = 64ull << 20;
  // Inflated size over stored size: deflate never passes ~1032, so only a
  // bomb built otherwise gets past it.
  std::uint64_t ratio = 1100;
  std::uint64_t manifestBytes = 64ull << 10;
};

// The unpacked pack: its folder holds the archive's tree and is removed,
// with everything in it, when the object goes.
class UnpackedPack {
 public:
  explicit UnpackedPack(std::filesystem::path folder) : folder_(std::move(folder)) {}
  UnpackedPack(UnpackedPack&& other) noexcept : folder_(std::move(other.folder_)), manifest(std::move(other.manifest)) {
    other.folder_.clear();
  }
  UnpackedPack(const UnpackedPack&) = delete;
  UnpackedPack& operator=(const UnpackedPack&) = delete;
  UnpackedPack& operator=(UnpackedPack&& other) noexcept {
    std::swap(folder_, other.folder_);  // the other removes what this held
    std::swap(manifest, other.manifest);
    return *this;
  }
  ~UnpackedPack();

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;

 public:
  std::string manifest;  // its text (UTF-8), "" when the pack has none
};

// Whether `path` names a pack file by its extension (any letter case).
bool isPackFileName(const std::filesystem::path& path);

// Checks the archive at `archive` and unpacks it into a new folder made in
// `scratchParent` (readable by its owner only). An archive that breaks a
// rule (a name leaving the tree, a link or device, case twins, two entries
// of one name, encryption, a wrong CRC, truncation, a limit passed, no
// ruxa/ tree) leaves nothing behind: returns nothing and sets `error` to a
// French message naming the archive and the entry.
std::optional<UnpackedPack> unpackPack(const std::filesystem::path& archive, const std::filesystem::path& scratchParent,
                                       std::string* error, const PackLimits& limits = {});

// Where a pack's state file and saved games live: a folder of its own under
// the player's folder, named after the pack file and the place it was
// opened from, so two packs never share saved games with each other or
// with the shipped game.
std::filesystem::path packSavesFolder(const std::filesystem::path& playersFolder, const std::filesystem::path& archive);

}  // namespace ruxa
