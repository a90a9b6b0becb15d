// Writes a clean level pack file from a game folder, for sharing as one file:
// the files the game reads under the names the game gives them, maps with
// CR LF, the manifest; the checker judges the tree first and an unplayable
// pack is refused unless --force is given.
//
//   ruxa-pack [--force] [--title T] [--author A] [--description D]
//             [--version V] [--licence L] [--places N] <game folder> <pack.ruxa>
//
// Exit status: 0 written, 1 not written (unplayable, or it could not be
// written), 2 usage error, 3 the folder cannot be read or holds no data tree.

#include <dirent.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "services/platform/folders/game_folders.h"
#include "services/platform/packs/pack_file.h"
#include "tools/packing/pack_writer.h"

namespace {

using namespace ruxa;

constexpr int writtenStatus = 0, notWrittenStatus = 1, usageStatus = 2, unreadableStatus = 3;

int usage(int status) {
  std::fprintf(status == writtenStatus ? stdout : stderr,
               "usage: ruxa-pack [OPTIONS] <game folder> <pack.ruxa>\n"
               "Writes a clean level pack file (a zip archive of the folder's ruxa/ tree and a\n"
               "manifest) that plays with a double click or ruxa PACK.ruxa.\n"
               "  --title T, --author A, --description D, --version V, --licence L\n"
               "                     the manifest's fields (else the folder's manifeste.txt;\n"
               "                     the title defaults to the folder's name, the version to 1)\n"
               "  --force            write the pack even if the checker finds it unplayable\n"
               "  --places N         standing places the checker's search may try per screen\n");
  return status;
}

bool readableFolder(const char* path) {
  DIR* folder = ::opendir(path);
  if (!folder) return false;
  ::closedir(folder);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  packing::PackRequest request;
  const char* folder = nullptr;
  const char* archive = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") return usage(writtenStatus);
    if (arg == "--force") {
      request.evenIfUnplayable = true;
    } else if (arg == "--title" && hasValue) {
      request.manifest.title = argv[++i];
    } else if (arg == "--author" && hasValue) {
      request.manifest.author = argv[++i];
    } else if (arg == "--description" && hasValue) {
      request.manifest.description = argv[++i];
    } else if (arg == "--version" && hasValue) {
      request.manifest.version = argv[++i];
    } else if (arg == "--licence" && hasValue) {
      request.manifest.licence = argv[++i];
    } else if (arg == "--places" && hasValue) {
      char* end = nullptr;
      request.check.placeLimit = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || request.check.placeLimit < 1) return usage(usageStatus);
    } else if (!arg.empty() && arg[0] != '-' && !folder) {
      folder = argv[i];
    } else if (!arg.empty() && arg[0] != '-' && !archive) {
      archive = argv[i];
    } else {
      return usage(usageStatus);
    }
  }
  if (!folder || !archive) return usage(usageStatus);
  for (const std::string* field : {&request.manifest.title, &request.manifest.author, &request.manifest.description,
                                   &request.manifest.version, &request.manifest.licence}) {
    if (!isManifestText(*field)) {
      std::fprintf(stderr, "ruxa-pack: the manifest's fields must be UTF-8 text\n");
      return usageStatus;
    }
  }
  if (!readableFolder(folder)) {
    std::fprintf(stderr, "ruxa-pack: %s: not a folder that can be read: %s\n", folder, std::strerror(errno));
    return unreadableStatus;
  }
  if (!holdsDataTree(folder)) {
    std::fprintf(stderr, "ruxa-pack: %s holds no data tree (a folder ruxa/ with bsv/, map/, ruxa.pal...)\n", folder);
    return unreadableStatus;
  }
  if (!isPackFileName(archive))
    std::fprintf(stderr, "ruxa-pack: note: %s does not end in %s, so a desktop will not open it with the game\n",
                 archive, packExtension);
  request.folder = folder;
  request.archive = archive;
  try {
    const packing::PackOutcome outcome = packing::writePack(request);
    for (const checking::Finding& finding : outcome.report.findings)
      std::printf("%s\n", checking::findingLine(finding).c_str());
    if (!outcome.written) {
      std::fprintf(stderr, "ruxa-pack: %s\n", outcome.error.c_str());
      return notWrittenStatus;
    }
    std::printf("%s written%s: ruxa %s plays it\n", archive,
                outcome.report.playable() ? " (the checker proves it playable)" : " although unplayable (--force)",
                archive);
    return writtenStatus;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-pack: %s\n", e.what());
  }
  return notWrittenStatus;
}
