#pragma once

namespace ruxa {

enum class DataFileMode { Input, Output, Append, Binary };

}  // namespace ruxa
