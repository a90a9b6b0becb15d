/*
 * Reads a file whole in binary mode, so its bytes, CR LF line ends included, come back unchanged.
 */
#include "tools/data_making/source_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ruxa {

std::string sourceText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace ruxa
