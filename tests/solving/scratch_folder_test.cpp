// The tools' scratch folders: a fresh folder only we may enter, gone with the
// object, and kept by the object it was moved to.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "tools/solving/scratch_copy.h"

namespace ruxa::solving {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsAFreshPrivateFolderRemovedWithItsContents) {
  fs::path made;
  {
    const ScratchFolder first("ruxa-test"), second("ruxa-test");
    made = first.path();
    EXPECT_NE(first.path(), second.path());
    ASSERT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(fs::is_empty(made));
    struct stat status{};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    fs::create_directories(made / "ruxa" / "map");
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(ScratchFolder, MovedItIsRemovedOnceByItsNewOwner) {
  std::optional<ScratchFolder> owner;
  fs::path made;
  {
    ScratchFolder first("ruxa-test");
    made = first.path();
    owner.emplace(std::move(first));
  }
  EXPECT_TRUE(fs::is_directory(made));
  owner.reset();
  EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace ruxa::solving
