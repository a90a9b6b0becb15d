#include "services/files/game_folder.h"

#include <optional>
#include <system_error>
#include <utility>

#include "services/errors/run_time_error.h"
#include "services/files/file_names.h"

namespace ruxa {

namespace fs = std::filesystem;

namespace {

bool isHidden(const fs::path& entry) { return entry.filename().string().starts_with('.'); }

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The host entry of one game name part in a host folder. On a case-sensitive
// host several spellings can stand for one name: the one in upper case wins,
// then the one in lower case (both found without reading the folder, which
// keeps the map lookups' many opens cheap), then the smallest host name, so
// the choice never depends on the order of the listing.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& part, bool wantFolder,
                                  const std::string& subject) {
  std::error_code error;
  for (const std::string& spelling : {part, lowerCase(part)}) {
    const fs::path exact = folder / hostNameOf(spelling);
    const fs::file_status status = fs::status(exact, error);
    if (fs::exists(status) && (!wantFolder || fs::is_directory(status))) return exact;
  }

  std::optional<fs::path> best;
  fs::directory_iterator it(folder, error);
  if (error == std::errc::permission_denied) raise(errors::pathFileAccessError, subject);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const fs::path& entry = it->path();
    const std::optional<std::string> name = gameNameOfHost(entry.filename().string());
    if (!name || *name != part) continue;
    std::error_code kindError;
    if (wantFolder && !it->is_directory(kindError)) continue;
    if (!best || entry.filename() < best->filename()) best = entry;
  }
  return best;
}

// The host folder that holds a name's last part; nothing when one of its
// folders is missing.
std::optional<fs::path> locateFolder(const fs::path& root, const FileName& name, const std::string& subject) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return std::nullopt;
  fs::path folder = root;
  for (const std::string& part : name.folders) {
    std::optional<fs::path> found = findEntry(folder, part, true, subject);
    if (!found) return std::nullopt;
    folder = std::move(*found);
  }
  return folder;
}

}  // namespace

GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {}

fs::path GameFolder::locate(std::string_view name) const {
  const std::string subject(name);
  const FileName parsed = parseFileName(name);
  const std::optional<fs::path> folder = locateFolder(root_, parsed, subject);
  if (!folder) raise(errors::pathNotFound, subject);
  if (std::optional<fs::path> found = findEntry(*folder, parsed.last, false, subject)) return *found;
  // A new file is made with the name as the game holds it, in upper case.
  return *folder / hostNameOf(parsed.last);
}

fs::path GameFolder::locateExisting(std::string_view name) const {
  fs::path path = locate(name);
  std::error_code error;
  if (!fs::exists(path, error)) raise(errors::fileNotFound, std::string(name));
  return path;
}

std::vector<fs::directory_entry> GameFolder::match(std::string_view pattern) const {
  const std::string subject(pattern);
  const FileName parsed = parsePattern(pattern);
  std::vector<fs::directory_entry> found;
  const std::optional<fs::path> folder = locateFolder(root_, parsed, subject);
  if (!folder) return found;

  std::error_code error;
  fs::directory_iterator it(*folder, error);
  if (error == std::errc::permission_denied) raise(errors::pathFileAccessError, subject);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    if (isHidden(it->path())) continue;
    const std::optional<std::string> name = gameNameOfHost(it->path().filename().string());
    if (name && matchesPattern(parsed.last, *name)) found.push_back(*it);
  }
  return found;
}

std::uintmax_t GameFolder::freeSpace() const {
  std::error_code error;
  const fs::space_info space = fs::space(root_, error);
  return error ? 0 : space.available;
}

}  // namespace ruxa
