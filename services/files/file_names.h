#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruxa {

// A game file name taken apart: its folders and its last part, each in the
// upper-case 8 + 3 form the game's files are held in ("RUXA", "RUXA.PAL").
// In a pattern the last part may hold "*" and "?".
struct FileName {
  std::vector<std::string> folders;
  std::string last;
};

// The game's name rules, with backslash (or slash) between parts. Error 64,
// with the name as given for subject, for an invalid name. No name reaches
// outside the game folder: a leading separator, a drive ("C:"), an empty
// part and a "." or ".." part are all invalid.
FileName parseFileName(std::string_view name);

// As parseFileName, with the wildcards allowed in the last part.
FileName parsePattern(std::string_view pattern);

// The 8 + 3 form of one part of a name; nothing when the part is invalid.
std::optional<std::string> namePart(std::string_view part, bool wildcards);

// The game name that a host file name stands for: the host name must already
// be a valid 8 + 3 name, apart from letter case. "Map1-1.map" stands for
// "MAP1-1.MAP"; "longname.save" and ".hidden" stand for nothing.
std::optional<std::string> gameNameOfHost(std::string_view hostName);

// The host (UTF-8) name under which a new file of that game name is made.
std::string hostNameOf(std::string_view gamePart);

// Whether an 8 + 3 name matches a pattern part: the two are compared as
// blank-padded 8 + 3 fields, "?" takes any character there (the padding
// too) and "*" fills the rest of its field with "?". So "*" alone matches
// only names without an extension, and "*.*" matches every name.
bool matchesPattern(std::string_view patternPart, std::string_view gamePart);

}  // namespace ruxa
