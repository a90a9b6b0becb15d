/*
 * Builds a pack archive from a game folder. writePack makes a scratch copy of the folder's game
 * files through checking::CleanCopy, which records a finding for each file it could not read. It
 * then drops saved games, rewrites maps with CR LF, writes a manifest that merges the request with
 * the folder's own, runs the checker on the copy, and zips the copy only when it is playable or
 * forced. zipTree writes sorted, deflated entries with fixed times and modes to a temporary file
 * beside the target, then renames it into place, so a failed run leaves no partial archive under
 * the target's name.
 */
#include "tools/packing/pack_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "services/platform/packs/pack_file.h"
#include "tools/checking/clean_copy.h"

namespace ruxa::packing {

namespace fs = std::filesystem;

namespace {

// Every time stamp in a pack: 1 January 2000, so a tree gives one archive.
constexpr time_t packTime = 946684800;

// A file that cannot be opened reads as empty.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // True only when every byte was written and flushed.
  return static_cast<bool>(out.flush());
}

// LF alone becomes CR LF; CR LF stays.
std::string withCrLf(const std::string& text) {
  std::string out;
  // Leaves room for one added CR per 16 bytes; the string grows past that if it needs to.
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "a\nb\r\nc" becomes "a\r\nb\r\nc"; a lone CR is left as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// The folder's own manifest (manifeste.txt in any case, a plain file of at
// most the reader's bound), or "".
std::string folderManifest(const fs::path& folder) {
  std::error_code error;
  // An error while listing ends the loop, and the result is "".
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    // Names are lowercased before the compare; when several names match, the first one in listing
    // order is used and the rest are ignored.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name != manifestName) continue;
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a FIFO;
    // fstat below then lets only a regular file through.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= PackLimits{}.manifestBytes) {
      text.resize(static_cast<std::size_t>(info.st_size));
      // One pread: a short read keeps what came, and an error gives "".
      const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
      text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(fd);
    return text;
  }
  return "";
}

PackManifest filledManifest(const PackRequest& request) {
  PackManifest manifest = request.manifest;
  std::string ignored;
  // A folder manifest that does not parse adds nothing, and its error text is dropped.
  const std::optional<PackManifest> own = parseManifest(folderManifest(request.folder), &ignored);
  for (auto field : {&PackManifest::title, &PackManifest::author, &PackManifest::description, &PackManifest::version,
                     &PackManifest::licence})
    if ((manifest.*field).empty() && own) manifest.*field = (*own).*field;
  // The title falls back to the folder's own name; if that name comes out empty, the archive's
  // stem is used instead.
  if (manifest.title.empty()) manifest.title = fs::absolute(request.folder).lexically_normal().filename().string();
  if (manifest.title.empty()) manifest.title = request.archive.stem().string();
  if (manifest.version.empty()) manifest.version = "1";
  return manifest;
}

}  // namespace

std::string zipTree(const fs::path& tree, const fs::path& archive) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(tree, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_regular_file()) names.push_back(it->path().lexically_relative(tree).generic_string());
  if (error) return "cannot list " + tree.string() + ": " + error.message();
  // Sorting makes the entry order independent of the listing order, so the same tree gives the
  // same archive.
  std::sort(names.begin(), names.end());

  std::string beside = archive.string() + ".XXXXXX";
  // The temporary name is beside the archive, so the rename below stays within one directory; the
  // descriptor is closed at once because zip_open truncates the file by name.
  const int fd = ::mkstemp(beside.data());
  if (fd < 0) return "cannot write beside " + archive.string() + ": " + std::generic_category().message(errno);
  ::close(fd);
  // Every failure after this point removes the temporary file before returning its message.
  const auto fail = [&](const std::string& why) {
    ::unlink(beside.c_str());
    return why;
  };
  int code = 0;
  zip_t* zip = zip_open(beside.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) return fail("cannot make the archive " + beside);
  for (const std::string& name : names) {
    zip_source_t* source = zip_source_file(zip, (tree / name).c_str(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // zip_file_add takes the source only on success, so a failed add frees it here.
      if (source) zip_source_free(source);
      const std::string why = zip_strerror(zip);
      zip_discard(zip);
      return fail("cannot add " + name + ": " + why);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(zip, at, packTime, 0);
    // The mode goes in the high 16 bits of the external attributes: a regular file, 0644.
    zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16);
  }
  // The libzip archive is written out in zip_close; on failure it is discarded and the temporary
  // file removed.
  if (zip_close(zip) != 0) {
    const std::string why = zip_strerror(zip);
    zip_discard(zip);
    return fail("cannot write " + beside + ": " + why);
  }
  // rename replaces any existing archive of that name in one step.
  if (::rename(beside.c_str(), archive.c_str()) != 0)
    return fail("cannot put " + archive.string() + " in place: " + std::generic_category().message(errno));
  // An empty string means the archive is in place.
  return "";
}

PackOutcome writePack(const PackRequest& request) {
  PackOutcome outcome;
  // The tree as the archive will hold it: the game's files, under the
  // game's names, read as the game reads them from a stranger's folder.
  checking::CleanCopy copy(request.folder, outcome.report.findings);
  const fs::path& tree = copy.path();
  std::error_code ignored;
  // Errors are ignored: a copy with no save folder is fine.
  fs::remove_all(tree / "ruxa" / "save", ignored);  // saved games are the player's, never the pack's
  // A missing map folder gives an empty loop; only maps whose text changes are rewritten.
  for (const auto& entry : fs::directory_iterator(tree / "ruxa" / "map", ignored)) {
    const std::string text = readFile(entry.path());
    if (withCrLf(text) != text && !writeFile(entry.path(), withCrLf(text))) {
      outcome.error = "cannot write the scratch copy of " + entry.path().filename().string();
      return outcome;
    }
  }
  // The manifest goes at the root of the copy, beside ruxa/.
  if (!writeFile(tree / std::string(manifestName), manifestText(filledManifest(request)))) {
    outcome.error = "cannot write the manifest into the scratch copy";
    return outcome;
  }
  // The copy's own faults (a file the game could not read) stand before
  // the checker's, which reads the copy.
  std::vector<checking::Finding> unread = std::move(outcome.report.findings);
  outcome.report = checking::checkPack(tree, request.check);
  outcome.report.findings.insert(outcome.report.findings.begin(), unread.begin(), unread.end());
  // Playable needs both no unread file from the copy and the checker's verdict.
  const bool playable = unread.empty() && outcome.report.playable();
  if (!playable && !request.evenIfUnplayable) {
    outcome.error = "the checker finds the pack unplayable: nothing written (--force writes it all the same)";
    return outcome;
  }
  // zipTree's message becomes the error, and written is true only when that message is empty.
  outcome.error = zipTree(tree, request.archive);
  outcome.written = outcome.error.empty();
  return outcome;
}

}  // namespace ruxa::packing
