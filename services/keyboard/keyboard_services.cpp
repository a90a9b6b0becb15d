#include "services/services.h"

namespace ruxa {

std::string Services::readKey() { return keyboard_.readKey(); }

}  // namespace ruxa
