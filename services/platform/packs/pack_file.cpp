/*
 * Checks a zip level pack and unpacks it into a private scratch folder. The archive's end records
 * are read directly to bound the entry count and directory size, so libzip never loads an
 * oversized directory. Then every central-directory entry is checked for its name, type, method,
 * sizes and case twins. Unpacker's calls must run in order: open() reads and checks the directory
 * into entries_, unpackInto() writes the files and reads the manifest back, and manifest() returns
 * it. unpackPack drives these steps, and the UnpackedPack it returns removes the folder when it
 * goes. packSavesFolder derives a saves folder from the archive's place.
 */
#include "services/platform/packs/pack_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/platform/folders/game_folders.h"
#include "services/platform/packs/pack_manifest.h"

namespace ruxa {

namespace fs = std::filesystem;

namespace {

// Lowers only the ASCII letters A to Z; every other byte, including UTF-8 sequences, is kept as
// is, so names are compared byte for byte apart from ASCII case.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// zip_discard closes the archive without writing anything back, which is all a read-only archive
// needs.
struct ZipClose {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
// Closes the descriptor unless fd is -1; open() sets it to -1 once libzip owns it, so it is never
// closed twice.
struct FdClose {
  int fd = -1;
  ~FdClose() {
    if (fd >= 0) ::close(fd);
  }
};

// One entry as the archive's central directory gives it, checked.
struct Entry {
  // The index libzip gave the entry, used again by zip_fopen_index during unpacking.
  zip_uint64_t index;
  std::string name;  // without the folder's final "/"
  bool folder;
  std::uint64_t size;
};

// Why an entry's name may not be unpacked, or "": parts separated by "/",
// none empty, "." or "..", no "\" or ":" (another system's separator or a
// drive), no control characters; not absolute.
std::string nameFault(std::string_view name) {
  // Checked in order: empty, absolute, bad characters, then each part.
  if (name.empty()) return "un nom vide";
  if (name.front() == '/') return "un chemin absolu";
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == ':') return "un chemin d'un autre système (\\ ou :)";
    if (byte < 0x20 || byte == 0x7f) return "un caractère de contrôle";
  }
  // The loop runs while start <= size, so a trailing "/" yields an empty last part and is refused;
  // folder names have their "/" stripped before this. For "a/b": part "a" (0..1), part "b" (2..3),
  // then start becomes 4 and the loop stops.
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "un chemin qui sort du paquet (., .. ou //)";
    start = end + 1;
  }
  return "";
}

class Unpacker {
 public:
  Unpacker(const fs::path& archive, const PackLimits& limits) : archive_(archive), limits_(limits) {}

  // Reads and checks the whole central directory; fills entries_.
  std::string open() {
    // O_NONBLOCK keeps a FIFO from blocking the open; the fstat below then refuses it.
    FdClose file{::open(archive_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return "impossible d'ouvrir le paquet : " + std::generic_category().message(errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return "le paquet n'est pas un fichier ordinaire";
    // The archive's size is checked before any of its bytes are read.
    if (static_cast<std::uint64_t>(info.st_size) > limits_.archiveBytes)
      return "le paquet dépasse " + std::to_string(limits_.archiveBytes >> 20) + " Mio";
    if (const std::string fault = directoryFault(file.fd, static_cast<std::uint64_t>(info.st_size)); !fault.empty())
      return fault;
    // The descriptor, blocking again, goes to libzip, which closes it.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    int code = 0;
    // file.fd is cleared only after zip_fdopen succeeds, so on failure FdClose still closes the
    // descriptor.
    archive_zip_.reset(zip_fdopen(file.fd, ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive_zip_) return zipReason(code);
    file.fd = -1;
    return readDirectory();
  }

  // Unpacks every entry under `root` (a fresh folder), checking each byte
  // count and the CRC as it goes.
  std::string unpackInto(const fs::path& root) {
    // Every file and folder is made with *at calls relative to this descriptor, never through a
    // path string from the root.
    FdClose rootFd{::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (rootFd.fd < 0) return "impossible d'ouvrir le dossier de dépaquetage";
    std::uint64_t total = 0;
    std::vector<char> buffer(64 << 10);
    for (const Entry& entry : entries_) {
      if (entry.folder) {
        // makeFolders makes only the folders above a name, so a dummy last part makes the folder
        // itself: "ruxa/maps" becomes "ruxa/maps/x", which creates "ruxa" and then "ruxa/maps".
        if (const std::string fault = makeFolders(rootFd.fd, entry.name + "/x"); !fault.empty()) return fault;
        continue;
      }
      if (const std::string fault = makeFolders(rootFd.fd, entry.name); !fault.empty()) return fault;
      std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(archive_zip_.get(), entry.index, 0));
      if (!in) return entryFault(entry, zipReason(zip_error_code_zip(zip_get_error(archive_zip_.get()))));
      // O_EXCL makes a second write to an existing name fail, and O_NOFOLLOW refuses a link in the
      // last part.
      FdClose out{::openat(rootFd.fd, entry.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
      if (out.fd < 0) return entryFault(entry, "impossible de l'écrire : " + std::generic_category().message(errno));
      std::uint64_t written = 0;
      for (;;) {
        const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
        if (got < 0) return entryFault(entry, zipReason(zip_error_code_zip(zip_file_get_error(in.get()))));
        if (got == 0) break;
        written += static_cast<std::uint64_t>(got);
        total += static_cast<std::uint64_t>(got);
        // The sizes were checked in the directory; the data may still lie.
        if (written > entry.size || written > limits_.entryBytes || total > limits_.totalBytes)
          return entryFault(entry, "ses données dépassent la taille annoncée ou les limites");
        if (!writeAll(out.fd, buffer.data(), static_cast<std::size_t>(got)))
          return entryFault(entry, "impossible de l'écrire : " + std::generic_category().message(errno));
      }
      // Fewer bytes than the directory announced means the data ends early.
      if (written != entry.size) return entryFault(entry, "le paquet est tronqué");
      // The manifest is read back from the written file, so it comes from bytes that passed the
      // size and CRC checks.
      if (lowerCase(entry.name) == manifestName) manifest_ = readBack(rootFd.fd, entry.name);
    }
    return "";
  }

  std::string manifest() const { return manifest_; }

 private:
  // Codes not listed fall back to libzip's own message, with a French prefix.
  static std::string zipReason(int code) {
    switch (code) {
      case ZIP_ER_CRC: return "somme de contrôle (CRC) fausse : le paquet est abîmé";
      case ZIP_ER_NOZIP: return "ce n'est pas une archive zip (ou elle est tronquée)";
      case ZIP_ER_INCONS: return "archive incohérente (tronquée, ou deux entrées d'un même nom)";
      case ZIP_ER_EXISTS: return "deux entrées portent un même nom";
      case ZIP_ER_EOF: case ZIP_ER_READ: case ZIP_ER_SEEK: return "le paquet est tronqué ou illisible";
      case ZIP_ER_NOPASSWD: case ZIP_ER_WRONGPASSWD: case ZIP_ER_ENCRNOTSUPP: return "une entrée est chiffrée";
      case ZIP_ER_COMPNOTSUPP: return "méthode de compression non prise en charge";
      case ZIP_ER_MEMORY: return "mémoire insuffisante";
      default: break;
    }
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string why = std::string("archive illisible : ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return why;
  }

  // libzip holds the whole central directory in memory, about 350 bytes an
  // entry: a 64 MiB archive of empty entries would cost it 500 MB. So the
  // entry count and the directory's size, as the end records give them
  // (zip64's too), are bounded before libzip reads anything; records it
  // cannot find are left to libzip, which then refuses the archive.
  std::string directoryFault(int fd, std::uint64_t size) const {
    // The last 22 + 0xffff + 20 bytes hold the end record (22 bytes plus a comment of up to 0xffff
    // bytes) and the 20-byte zip64 locator before it. A smaller file is read whole.
    const std::uint64_t tail = std::min<std::uint64_t>(size, 22 + 0xffff + 20);
    std::string bytes(tail, '\0');
    // A short read is not a fault here; libzip meets the same file and refuses it.
    if (::pread(fd, bytes.data(), tail, static_cast<off_t>(size - tail)) != static_cast<ssize_t>(tail)) return "";
    // Little-endian: bytes 0x34 0x12 at `at` with width 2 give 0x1234.
    const auto number = [](const std::string& from, std::size_t at, int width) {
      std::uint64_t value = 0;
      for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(from[at + i]);
      return value;
    };
    // rfind takes the signature nearest the end of the file.
    const std::size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > bytes.size()) return "";
    // The end record holds the total entry count at offset 10 and the directory size at offset 12.
    std::uint64_t entries = number(bytes, end + 10, 2);
    std::uint64_t directory = number(bytes, end + 12, 4);
    // 0xffff or 0xffffffff means the true value is in the zip64 end record. Its locator sits 20
    // bytes before the end record and holds that record's offset at +8.
    if ((entries == 0xffff || directory == 0xffffffff) && end >= 20 && bytes.compare(end - 20, 4, "PK\x06\x07") == 0) {
      std::string record(56, '\0');
      const std::uint64_t at = number(bytes, end - 20 + 8, 8);
      if (at < size && ::pread(fd, record.data(), record.size(), static_cast<off_t>(at)) == 56 &&
          record.compare(0, 4, "PK\x06\x06") == 0) {
        // The zip64 end record holds the entry count at offset 32 and the directory size at offset
        // 40.
        entries = number(record, 32, 8);
        directory = number(record, 40, 8);
      }
    }
    // With the default 4096 entries, the directory may be at most 4096 × 131116 = 537,051,136
    // bytes.
    if (entries > limits_.entries)
      return std::to_string(entries) + " entrées : un paquet en a au plus " + std::to_string(limits_.entries);
    // Each entry's record in the directory: 46 bytes, its name, two extras.
    if (directory > limits_.entries * (46 + 2 * 0xffff))
      return "le répertoire de l'archive est trop grand";
    return "";
  }

  std::string entryFault(const Entry& entry, const std::string& why) const {
    return "entrée « " + entry.name + " » : " + why;
  }

  // The count is checked again as libzip reports it, since the end records may have been missing
  // or unreadable.
  std::string readDirectory() {
    zip_t* archive = archive_zip_.get();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return "archive illisible";
    if (static_cast<std::uint64_t>(count) > limits_.entries)
      return std::to_string(count) + " entrées : un paquet en a au plus " + std::to_string(limits_.entries);
    // Every name once, compared without regard to case as the game finds
    // them: a file's name must be no other entry's and no folder's.
    std::map<std::string, std::pair<std::string, bool>> seen;  // lower case -> (as written, folder)
    // A new name is accepted. The same folder name, spelled the same, may be claimed again,
    // because every child claims its parents. Any other repeat is a duplicate or, if spelled
    // differently, a case twin.
    const auto claim = [&](const std::string& name, bool folder) -> std::string {
      const auto [it, fresh] = seen.try_emplace(lowerCase(name), name, folder);
      if (fresh) return "";
      if (it->second.first == name && folder && it->second.second) return "";
      if (it->second.first == name) return "deux entrées portent ce nom";
      return "elle ne diffère de « " + it->second.first + " » que par la casse";
    };
    std::uint64_t total = 0;
    bool hasTree = false;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      // ZIP_FL_ENC_RAW gives the name's bytes as stored, without conversion.
      if (zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
        return "archive illisible à l'entrée " + std::to_string(i + 1);
      std::string name = stat.name;
      Entry entry{i, name, false, stat.size};
      if (const std::string fault = nameFault(name.back() == '/' ? name.substr(0, name.size() - 1) : name);
          !fault.empty())
        return entryFault(entry, fault);
      entry.folder = name.back() == '/';
      if (entry.folder) entry.name.pop_back();
      zip_uint8_t system = 0;
      zip_uint32_t attributes = 0;
      if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) != 0) return "archive illisible";
      if (system == ZIP_OPSYS_UNIX) {
        // For a Unix host, the upper 16 bits of the external attributes hold the file mode; type 0
        // means no type was recorded.
        const mode_t type = (attributes >> 16) & S_IFMT;
        if (type == S_IFLNK) return entryFault(entry, "c'est un lien, qu'un paquet ne peut pas contenir");
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
          return entryFault(entry, "c'est un périphérique ou un tube, qu'un paquet ne peut pas contenir");
        if (type == S_IFDIR && !entry.folder) return entryFault(entry, "dossier sans « / » final");
      }
      if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return entryFault(entry, "elle est chiffrée");
      if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
        return entryFault(entry, "méthode de compression non prise en charge (seules « stockée » et « deflate » le sont)");
      if (entry.folder && stat.size != 0) return entryFault(entry, "dossier avec des données");
      if (lowerCase(entry.name) == manifestName && stat.size > limits_.manifestBytes)
        return entryFault(entry, "le manifeste dépasse " + std::to_string(limits_.manifestBytes >> 10) + " Kio");
      if (stat.size > limits_.entryBytes)
        return entryFault(entry, "elle dépasse " + std::to_string(limits_.entryBytes >> 20) + " Mio une fois décompressée");
      // Entries of 64 KiB or less skip the ratio test, and a stored size of 0 counts as 1. For
      // example, 16 MiB from 10,240 stored bytes gives 16,777,216 > 1100 × 10,240 = 11,264,000, so
      // it is refused.
      if (stat.size > limits_.ratio * std::max<std::uint64_t>(stat.comp_size, 1) && stat.size > (1u << 16))
        return entryFault(entry, "elle se décompresse plus de " + std::to_string(limits_.ratio) +
                                     " fois : c'est une bombe d'archive");
      // The total counts announced sizes; unpackInto counts the actual bytes again.
      total += stat.size;
      if (total > limits_.totalBytes)
        return "le paquet dépasse " + std::to_string(limits_.totalBytes >> 20) + " Mio une fois décompressé";
      // Each folder above the entry is claimed as a folder.
      for (std::size_t slash = entry.name.find('/'); slash != std::string::npos; slash = entry.name.find('/', slash + 1))
        if (const std::string fault = claim(entry.name.substr(0, slash), true); !fault.empty())
          return entryFault(entry, fault);
      if (const std::string fault = claim(entry.name, entry.folder); !fault.empty()) return entryFault(entry, fault);
      // Either a path under ruxa/ or a folder entry named ruxa, in any letter case, counts as the
      // data tree.
      if (lowerCase(entry.name.substr(0, 5)) == "ruxa/" || (entry.folder && lowerCase(entry.name) == "ruxa"))
        hasTree = true;
      entries_.push_back(std::move(entry));
    }
    if (!hasTree) return "le paquet ne contient pas de dossier ruxa/";
    return "";
  }

  // Makes the folders above `name` under `root`, one part at a time, never
  // through a link (there is none in a fresh folder; this keeps it so).
  static std::string makeFolders(int root, const std::string& name) {
    // EEXIST is allowed because entries share parents. The fstatat without following links then
    // checks that each part is a real folder.
    std::size_t slash = name.find('/');
    while (slash != std::string::npos) {
      const std::string folder = name.substr(0, slash);
      if (::mkdirat(root, folder.c_str(), 0755) != 0 && errno != EEXIST)
        return "impossible de créer le dossier « " + folder + " » : " + std::generic_category().message(errno);
      struct stat info {};
      if (::fstatat(root, folder.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))
        return "« " + folder + " » n'est pas un dossier";
      slash = name.find('/', slash + 1);
    }
    return "";
  }

  // Loops over partial writes and retries after EINTR; any other error returns false with errno
  // set.
  static bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t done = ::write(fd, data, size);
      if (done < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data += done;
      size -= static_cast<std::size_t>(done);
    }
    return true;
  }

  // Reads stop once the text passes manifestBytes, so the text can exceed it by at most one
  // 4096-byte buffer. A file that cannot be opened gives "".
  std::string readBack(int root, const std::string& name) const {
    FdClose in{::openat(root, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    std::string text;
    if (in.fd < 0) return text;
    std::array<char, 4096> buffer{};
    for (ssize_t got; (got = ::read(in.fd, buffer.data(), buffer.size())) > 0 && text.size() <= limits_.manifestBytes;)
      text.append(buffer.data(), static_cast<std::size_t>(got));
    return text;
  }

  fs::path archive_;
  PackLimits limits_;
  std::unique_ptr<zip_t, ZipClose> archive_zip_;
  std::vector<Entry> entries_;
  std::string manifest_;
};

// A fresh folder only its owner may enter, in `parent`.
std::optional<fs::path> freshFolder(const fs::path& parent, std::string* error) {
  // mkdtemp replaces the XXXXXX and creates the folder with mode 0700.
  std::string pattern = (parent / "ruxa-paquet-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    *error = "impossible de créer un dossier dans « " + parent.string() + " » : " + std::generic_category().message(errno);
    return std::nullopt;
  }
  return fs::path(pattern);
}

}  // namespace

// An empty folder_ marks a moved-from object. Removal errors are ignored, because a destructor has
// nowhere to report them.
UnpackedPack::~UnpackedPack() {
  if (folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

bool isPackFileName(const fs::path& path) { return lowerCase(path.extension().string()) == packExtension; }

// The archive is fully checked before any folder is made, so a refused directory leaves nothing on
// disk. Any failure after the folder exists returns before `pack` is handed out, and the
// destructor removes the folder.
std::optional<UnpackedPack> unpackPack(const fs::path& archive, const fs::path& scratchParent, std::string* error,
                                       const PackLimits& limits) {
  std::string fault;
  const auto fail = [&](const std::string& why) -> std::optional<UnpackedPack> {
    if (error) *error = "paquet « " + archive.string() + " » refusé : " + why;
    return std::nullopt;
  };
  Unpacker unpacker(archive, limits);
  if (fault = unpacker.open(); !fault.empty()) return fail(fault);
  const std::optional<fs::path> folder = freshFolder(scratchParent, &fault);
  if (!folder) return fail(fault);
  UnpackedPack pack(*folder);  // removes the folder again on any failure below
  if (fault = unpacker.unpackInto(*folder); !fault.empty()) return fail(fault);
  pack.manifest = unpacker.manifest();
  // A pack without a manifest is accepted, with an empty manifest.
  if (!pack.manifest.empty() && !isManifestText(pack.manifest))
    return fail(std::string(manifestName) + " n'est pas un texte UTF-8");
  if (!holdsDataTree(*folder)) return fail("son dossier ruxa/ ne contient rien que le jeu lise");
  return pack;
}

fs::path packSavesFolder(const fs::path& playersFolder, const fs::path& archive) {
  std::error_code ignored;
  // The place is made absolute and resolved when possible; if that yields nothing, the path as
  // given is hashed instead.
  fs::path where = fs::weakly_canonical(fs::absolute(archive, ignored), ignored);
  if (where.empty()) where = archive;
  // FNV-1a of the place: packs of one name in two folders stay apart.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : where.string()) hash = (hash ^ c) * 1099511628211ull;
  std::string stem;
  // The stem is cut to 40 bytes, and each byte outside [A-Za-z0-9._-] becomes "_", so "mon pack!"
  // becomes "mon_pack_".
  for (char c : archive.stem().string().substr(0, 40)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    stem += plain ? c : '_';
  }
  // "-" plus eight hex digits plus the terminating NUL fit in 10 bytes. The two halves of the
  // 64-bit hash are XORed down to 32 bits.
  char tail[10];
  std::snprintf(tail, sizeof tail, "-%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return playersFolder / "paquets" / (stem + tail);
}

}  // namespace ruxa
