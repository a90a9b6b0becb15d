#pragma once
#include <memory>
#include <string>

#include "services/files/host_file.h"
#include "services/files/host_folder.h"

namespace ruxa {

// How much a file's new contents must withstand once its close has put
// them in place.
enum class Durability {
  Synced,          // a crash of the whole machine: flushed to the disk first (a saved game)
  UntilNextStart,  // only the program's own end: a file the next start empties anyway (the state file)
};

// The new contents of a file, written beside it under a hidden name in the
// same folder and put in its place whole, by one rename, at the close. Until
// then the old file (or its absence) stands untouched, so a crash, a closed
// window or a full disk leaves the old contents or the new, never a part.
// Abandoned (the hidden file removed) when destroyed before being put in place.
class NewContents {
 public:
  NewContents(std::shared_ptr<HostFolder> folder, std::string targetHostName, std::string hiddenHostName);
  NewContents(NewContents&& other) noexcept;
  NewContents(const NewContents&) = delete;
  NewContents& operator=(const NewContents&) = delete;
  NewContents& operator=(NewContents&&) = delete;
  ~NewContents();

  // `written` is the hidden file's descriptor. Failures throw RunTimeError
  // and leave both files as they were, for another attempt.
  void putInPlace(const HostFile& written, Durability durability, const std::string& subject);

  // The hidden name of the new contents of a file, in its folder.
  static std::string hiddenNameOf(const std::string& targetHostName) { return "." + targetHostName + "~"; }

 private:
  std::shared_ptr<HostFolder> folder_;
  std::string target_;
  std::string hidden_;
  bool pending_ = true;
};

}  // namespace ruxa
