/*
 * Passes key reads to the keyboard and key contexts to the platform.
 */
#include "services/services.h"

namespace ruxa {

std::string Services::readKey() { return keyboard_.readKey(); }

void Services::keyContext(KeyContext context) { platform_.keyInput.setContext(context); }

}  // namespace ruxa
