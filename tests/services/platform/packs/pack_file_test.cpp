// A level pack as one file: a sound archive unpacks into a fresh private
// folder; every hostile archive is refused with a French message naming
// why, and leaves nothing behind, inside or outside the scratch folder.
#include "services/platform/packs/pack_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

// The kind of entry decides how writeArchive adds it: folders through zip_dir_add, and links and
// devices through Unix mode bits.
enum class Kind { File, Folder, Link, Device };

struct ArchiveEntry {
  std::string name;
  std::string data;
  Kind kind = Kind::File;
  bool stored = false;     // kept as it is, not deflated
  bool encrypted = false;  // AES-256, password "x"
};

// The smallest tree the game reads, and its manifest.
std::vector<ArchiveEntry> soundEntries() {
  return {{"manifeste.txt", "titre : Essai\r\nauteur : Moi\r\n"},
          {"ruxa/ruxa.pal", "JASC-PAL\r\n"},
          {"ruxa/map/map1-1.map", "0,0,0\r\n", Kind::File, true}};
}

// Writes an archive with libzip, as another zip tool would; `sparseFile`
// entries (data "@SIZE") come from a sparse file of zeros of that size, so
// a bomb costs the test no memory.
void writeArchive(const fs::path& file, const std::vector<ArchiveEntry>& entries, const fs::path& scratch) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  // On failure `code` holds libzip's error number, which is printed with the assertion.
  ASSERT_NE(archive, nullptr) << code;
  int sparse = 0;
  for (const ArchiveEntry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.kind == Kind::Folder) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = nullptr;
      // Data starting with '@' is a byte count, not content.
      if (!entry.data.empty() && entry.data.front() == '@') {
        const fs::path zeros = scratch / ("zeros" + std::to_string(sparse++));
        testing::writeFile(zeros, "");
        // Growing an empty file with resize_file fills it with zeros without writing them, so even
        // 100000000 bytes cost almost nothing.
        fs::resize_file(zeros, std::stoull(entry.data.substr(1)));
        // A length of -1 reads the file from offset 0 to its end, and the read happens at
        // zip_close.
        source = zip_source_file(archive, zeros.c_str(), 0, -1);
      } else {
        // The buffer is borrowed, not freed (freep 0), so `entry.data` must live until zip_close;
        // it does, because `entries` outlives this function.
        source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      }
      ASSERT_NE(source, nullptr);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    const auto at = static_cast<zip_uint64_t>(index);
    // Stored entries keep their bytes verbatim, which patchBytes relies on; folders get no
    // compression setting.
    if (entry.stored) {
      zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
    } else if (entry.kind == Kind::File) {
      zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 1);
    }
    if (entry.encrypted) {
      ASSERT_EQ(zip_file_set_encryption(archive, at, ZIP_EM_AES_256, "x"), 0);
    }
    if (entry.kind == Kind::Link || entry.kind == Kind::Device) {
      // Unix archives keep the st_mode bits in the high 16 bits of the external attributes, so
      // 0120777 marks a symbolic link whose data is its target, and 020666 marks a character
      // device.
      const zip_uint32_t mode = (entry.kind == Kind::Link ? S_IFLNK | 0777 : S_IFCHR | 0666);
      zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, mode << 16);
    }
  }
  // Sources are read and the archive is written only here.
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// Replaces every `from` in the file's bytes by `to` (of the same length):
// names in both of an entry's headers, or a stored entry's data.
void patchBytes(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = testing::readFile(file);
  // Searching resumes past the inserted text, so a `to` that contains `from` cannot be found again
  // and loop forever.
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    bytes.replace(at, from.size(), to);
  testing::writeFile(file, bytes);
}

// Lists everything below `folder` at any depth; an empty result means the folder holds nothing.
std::vector<fs::path> entriesOf(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) found.push_back(entry.path());
  return found;
}

// The pack lives only inside the braces: once it goes out of scope its folder must be gone, and
// the check below finds `unpacking` empty again.
TEST(PackFile, ASoundPackUnpacksIntoAPrivateFolderRemovedAfterIt) {
  testing::TempFolder scratch;
  const fs::path archive = scratch.path() / "Essai.ruxa";
  const fs::path unpacking = scratch.path() / "unpacking";
  fs::create_directories(unpacking);
  writeArchive(archive, soundEntries(), scratch.path());
  std::string error;
  {
    std::optional<UnpackedPack> pack = unpackPack(archive, unpacking, &error);
    ASSERT_TRUE(pack) << error;
    // Unpacking makes a fresh subfolder directly inside the folder given, never the given folder
    // itself.
    EXPECT_EQ(pack->folder().parent_path(), unpacking);
    // Owner read, write and search only (0700), with nothing for group or others.
    EXPECT_EQ((fs::status(pack->folder()).permissions() & fs::perms::all), fs::perms::owner_all);
    EXPECT_EQ(testing::readFile(pack->folder() / "ruxa" / "map" / "map1-1.map"), "0,0,0\r\n");
    // The manifest comes back byte for byte, carriage returns kept.
    EXPECT_EQ(pack->manifest, "titre : Essai\r\nauteur : Moi\r\n");
  }
  EXPECT_TRUE(entriesOf(unpacking).empty());
}

// The paths are only names here; nothing under them is created or read.
TEST(PackFile, EachPackHasASavesFolderOfItsOwn) {
  const fs::path own = "/home/a/.local/share/ruxa";
  const fs::path first = packSavesFolder(own, "/home/a/Téléchargements/volcans.ruxa");
  EXPECT_EQ(first.parent_path(), own / "paquets");
  // The name starts with the archive's stem and a dash, and what follows tells the two paths below
  // apart: the same file name elsewhere gets another folder, and the same path gets the same one
  // again.
  EXPECT_EQ(first.filename().string().substr(0, 8), "volcans-");
  EXPECT_NE(first, packSavesFolder(own, "/home/a/volcans.ruxa"));
  EXPECT_EQ(first, packSavesFolder(own, "/home/a/Téléchargements/volcans.ruxa"));
  // A path holding `..` still yields a single safe-looking name with no `..` in it.
  EXPECT_EQ(packSavesFolder(own, "/x/../y.ruxa").filename().string().find(".."), std::string::npos);
}

// One refused archive: `make` writes it at the first path and may keep helper files in the second,
// and `said` must appear in the error text.
struct HostileCase {
  const char* what;
  // Makes the archive at the path given.
  std::function<void(const fs::path&, const fs::path&)> make;
  const char* said;  // a piece of the French message
  // Defaults apply unless a case needs smaller bounds to stay cheap.
  PackLimits limits = {};
};

// Adds entries to the sound tree, so only the added ones can be the reason for a refusal.
std::vector<ArchiveEntry> soundWith(std::vector<ArchiveEntry> more) {
  std::vector<ArchiveEntry> entries = soundEntries();
  entries.insert(entries.end(), more.begin(), more.end());
  return entries;
}

// `more` is captured by value because the lambda outlives this call inside the static table.
std::function<void(const fs::path&, const fs::path&)> with(std::vector<ArchiveEntry> more) {
  return [more](const fs::path& file, const fs::path& scratch) { writeArchive(file, soundWith(more), scratch); };
}

// Only the ratio and the total are lowered, to 100 and 1 MiB (1048576 bytes); every other limit
// keeps its default.
PackLimits smallLimits() {
  PackLimits limits;
  limits.ratio = 100;
  limits.totalBytes = 1 << 20;
  return limits;
}

// Built once, on first use, and shared by every run of the test below.
const std::vector<HostileCase>& hostileCases() {
  // The sizes involved: the entry-bound bomb is 17 << 20, which is 17 MiB of zeros against a 16
  // Mio bound under default limits. The ratio bomb is 1 << 19, 524288 zeros that deflate far past
  // a ratio of 100. The total case stores two entries of 600 << 10, 614400 bytes each, so 1228800
  // bytes exceed 1048576 while the ratio stays near 1.
  static const std::vector<HostileCase> cases{
      {"a name climbing out", with({{"ruxa/../../evil", "x"}}), "sort du paquet"},
      {"a name starting with ..", with({{"../evil", "x"}}), "sort du paquet"},
      {"an absolute name", with({{"/tmp/evil", "x"}}), "chemin absolu"},
      {"a drive letter", with({{"C:/evil", "x"}}), "autre système"},
      {"a backslash", with({{"..\\evil", "x"}}), "autre système"},
      {"a link", with({{"ruxa/map/map1-2.map", "/etc/passwd", Kind::Link}}), "lien"},
      {"a device", with({{"ruxa/bsv/vie.bsv", "", Kind::Device}}), "périphérique"},
      {"case twins", with({{"ruxa/map/MAP1-1.MAP", "1"}}), "casse"},
      {"case twins among folders", with({{"RUXA/fond/volc1.bsv", "1"}}), "casse"},
      {"a file where a folder is", with({{"ruxa/map/map1-1.map/x", "1"}}), "deux entrées"},
      {"two entries with one name",
       [](const fs::path& file, const fs::path& scratch) {
         // libzip is given a distinct name first, and the bytes are patched afterwards, so both
         // entries end up named `map1-1.map`.
         writeArchive(file, soundWith({{"ruxa/map/mapX-1.map", "1"}}), scratch);
         patchBytes(file, "ruxa/map/mapX-1.map", "ruxa/map/map1-1.map");
       },
       "deux entrées"},
      {"an encrypted entry", with({{"ruxa/map/map1-2.map", "1,2,3", Kind::File, false, true}}), "chiffrée"},
      {"a wrong CRC",
       [](const fs::path& file, const fs::path& scratch) {
         // The entry is stored, so "ORIGINAL" appears verbatim in the file and can be overwritten
         // without touching the recorded CRC.
         writeArchive(file, soundWith({{"ruxa/map/map1-2.map", "ORIGINAL", Kind::File, true}}), scratch);
         // Both strings are 8 bytes long, so offsets and sizes stay valid and only the checksum
         // disagrees.
         patchBytes(file, "ORIGINAL", "CHANGED!");
       },
       "CRC"},
      {"a truncated archive",
       [](const fs::path& file, const fs::path& scratch) {
         writeArchive(file, soundWith({{"ruxa/map/map1-2.map", std::string(5000, 'a')}}), scratch);
         const std::string bytes = testing::readFile(file);
         // Dropping the last 30 bytes loses the whole end-of-central-directory record, which is 22
         // bytes when it carries no comment, along with part of the directory.
         testing::writeFile(file, bytes.substr(0, bytes.size() - 30));
       },
       "zip"},
      {"a bomb past the entry bound", with({{"ruxa/bsv/bombe.bsv", "@" + std::to_string(17 << 20)}}), "16 Mio"},
      {"a bomb past the ratio", with({{"ruxa/bsv/bombe.bsv", "@" + std::to_string(1 << 19)}}), "bombe", smallLimits()},
      {"entries past the total",
       with({{"ruxa/bsv/a.bsv", std::string(600 << 10, 'a'), Kind::File, true},
             {"ruxa/bsv/b.bsv", std::string(600 << 10, 'b'), Kind::File, true}}),
       "1 Mio une fois décompressé", smallLimits()},
      {"100 000 entries",
       [](const fs::path& file, const fs::path& scratch) {
         std::vector<ArchiveEntry> entries = soundEntries();
         // The entries are empty and stored, so the file stays small, and the count is 100000 plus
         // the 3 sound entries, which is 100003.
         for (int i = 0; i < 100000; ++i) entries.push_back({"ruxa/x/" + std::to_string(i), "", Kind::File, true});
         writeArchive(file, entries, scratch);
       },
       "100003 entrées"},
      {"a manifest of 100 MB",
       [](const fs::path& file, const fs::path& scratch) {
         // The capitalised name is still treated as the manifest, as the expected message shows,
         // and its 100000000 zeros come from a sparse file.
         writeArchive(file, {{"ruxa/ruxa.pal", "x"}, {"Manifeste.txt", "@100000000"}}, scratch);
       },
       "le manifeste dépasse 64 Kio"},
      {"a manifest that is no text",
       [](const fs::path& file, const fs::path& scratch) {
         // The length 8 keeps the NUL and the 0xff byte, which the bare literal would cut off at
         // the NUL.
         writeArchive(file, {{"ruxa/ruxa.pal", "x"}, {"manifeste.txt", std::string("titre \0\xff", 8)}}, scratch);
       },
       "UTF-8"},
      {"no ruxa tree", [](const fs::path& file, const fs::path& scratch) {
         // There is no `ruxa/` tree at the root, although the palette file is present elsewhere.
         writeArchive(file, {{"jeu/ruxa.pal", "x"}}, scratch);
       }, "ruxa/"},
      {"no archive at all", [](const fs::path& file, const fs::path&) { testing::writeFile(file, "PK\3\4 pas un zip"); },
       "zip"},
  };
  return cases;
}

// Each case gets its own scratch folder, so leftovers from one cannot hide or cause a failure in
// another.
TEST(PackFile, EveryHostileArchiveIsRefusedSayingWhyAndLeavesNothing) {
  for (const HostileCase& hostile : hostileCases()) {
    SCOPED_TRACE(hostile.what);
    testing::TempFolder scratch;
    const fs::path making = scratch.path() / "making";
    // Two levels deep, so that `deep` can be checked for holding nothing but `unpacking`.
    const fs::path unpacking = scratch.path() / "deep" / "unpacking";
    fs::create_directories(making);
    fs::create_directories(unpacking);
    const fs::path archive = making / "hostile.ruxa";
    hostile.make(archive, making);
    std::string error;
    EXPECT_FALSE(unpackPack(archive, unpacking, &error, hostile.limits));
    // The message names the archive file as well as the reason.
    EXPECT_NE(error.find("hostile.ruxa"), std::string::npos) << error;
    EXPECT_NE(error.find(hostile.said), std::string::npos) << error;
    // Nothing unpacked stays, and nothing reached beside or above it.
    EXPECT_TRUE(entriesOf(unpacking).empty());
    // Exactly one entry, `unpacking` itself, means nothing escaped beside it.
    EXPECT_EQ(entriesOf(scratch.path() / "deep").size(), 1u);
    EXPECT_FALSE(fs::exists(scratch.path() / "evil"));
    // This checks for the file the absolute-name case would write.
    EXPECT_FALSE(fs::exists("/tmp/evil"));
  }
}

// A pack the game reads only while it starts: removed while played, the
// unpacked tree the game plays is unchanged.
TEST(PackFile, ThePackFileIsNotReadAfterUnpacking) {
  // The archive sits in the same folder it is unpacked into; the fresh subfolder keeps the two
  // apart.
  testing::TempFolder scratch;
  const fs::path archive = scratch.path() / "p.ruxa";
  writeArchive(archive, soundEntries(), scratch.path());
  std::string error;
  const std::optional<UnpackedPack> pack = unpackPack(archive, scratch.path(), &error);
  ASSERT_TRUE(pack) << error;
  // Deleting the archive after unpacking must not touch the copy; nothing is read from the archive
  // later.
  fs::remove(archive);
  EXPECT_EQ(testing::readFile(pack->folder() / "ruxa" / "ruxa.pal"), "JASC-PAL\r\n");
}

}  // namespace
}  // namespace ruxa
