// Quoted texts in key scripts: a backslash escapes a quote or a backslash,
// and a "#" inside quotes is typed, not the start of a comment.
#include <gtest/gtest.h>

#include <string>

#include "services/platform/key_script.h"

namespace ruxa {
namespace {

struct QuoteCase {
  std::string_view line;
  std::string typed;  // the characters of the presses, in order; empty when refused
};

std::ostream& operator<<(std::ostream& out, const QuoteCase& c) { return out << c.line; }

class KeyScriptQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(KeyScriptQuotes, TypesWhatIsBetweenTheQuotes) {
  const QuoteCase& c = GetParam();
  KeyScriptError error{};
  const std::vector<ScriptedKey> keys = parseKeyScript(c.line, &error);
  std::string typed;
  for (const ScriptedKey& k : keys) {
    EXPECT_EQ(k.key.scanCode, 0) << c.line;
    EXPECT_EQ(k.at, seconds(2)) << c.line;
    typed += static_cast<char>(k.key.character);
  }
  EXPECT_EQ(typed, c.typed) << c.line;
  EXPECT_EQ(error.line, c.typed.empty() ? 1 : 0) << c.line << ": " << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, KeyScriptQuotes,
    ::testing::Values(
        QuoteCase{R"(2 "a#b")", "a#b"}, QuoteCase{R"(2 "# no comment")", "# no comment"},
        QuoteCase{R"(2 "a#b"  # a comment)", "a#b"},
        // An escaped quote does not end the text, so the "#" after it is typed.
        QuoteCase{R"(2 "\"#")", "\"#"}, QuoteCase{R"(2 "\"#\"" # "a quote")", "\"#\""},
        QuoteCase{R"(2 "\\")", "\\"}, QuoteCase{R"(2 "\\" # \ ")", "\\"},
        QuoteCase{R"(2 "\\\"#\\")", "\\\"#\\"}, QuoteCase{R"(2 "x\\#")", "x\\#"},
        QuoteCase{"2 \"caf\xC3\xA9 #1\"", "caf\x82 #1"},
        // Refused: any other escape, and a text whose closing quote is escaped.
        QuoteCase{R"(2 "\a")", ""}, QuoteCase{R"(2 "abc\")", ""}, QuoteCase{R"(2 "\"#)", ""}));

}  // namespace
}  // namespace ruxa
