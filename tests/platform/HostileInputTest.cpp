// Hostile files against every parser: nesting deep enough to overflow a recursive walk, huge
// values and terminal escapes. Each must be refused with a short, printable reason that names
// the file and the field, never crash and never echo the whole value.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "content/LevelValidator.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/automation/Script.h"
#include "platform/services/PublishingService.h"
#include "platform/Scene.h"
#include "tests/fixtures/TempDir.h"

namespace wb {
namespace {

// Brackets always balance, so a deep text is refused for its depth and not for broken syntax.
// Nested(2) gives "[[1]]", and Nested(200000) is 400001 bytes.
std::string Nested(size_t depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and
// count as control characters. A newline also fails, so a reason of several lines has to be split
// first.
bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

TEST(HostileInputTest, EveryParserRefusesHostileTextWithAShortPrintableReason) {
  test::TempDir dir("wb-hostile");
  const std::string deep = Nested(200000);
  const std::string huge(1u << 20, 'x');
  const std::string escape = "\x1b[2J\x1b]0;owned\x07";
  // JSON allows no raw control bytes inside a string. The raw form therefore breaks the syntax,
  // while this form parses and puts the control characters into the decoded value.
  const std::string jsonEscape = "\\u001b[2J\\u001b]0;owned\\u0007";  // the same, as JSON writes it

  // LoadLevel takes a path, so the text goes through a file. The unnamed stream closes at the end
  // of its statement, which flushes the file before it is read. Problems are joined one per line
  // into the reason.
  auto level = [&](const std::string& text, std::string& reason) {
    std::string path = (dir.path() / "level.json").string();
    std::ofstream(path, std::ios::binary) << text;
    LevelData out;
    std::vector<LevelProblem> problems;
    bool ok = LevelValidator::LoadLevel(path, out, problems);
    for (const LevelProblem& p : problems) reason += p.text() + "\n";
    return ok;
  };
  // Each call gets its own Runtime, which stays alive until LoadRemoteConfig has returned.
  auto remote = [&](const std::string& text, std::string& reason) {
    std::string path = (dir.path() / "remote.json").string();
    std::ofstream(path, std::ios::binary) << text;
    Runtime rt;
    return PublishingService::Get().LoadRemoteConfig(path, &reason);
  };
  auto json = [&](const std::string& text, std::string& reason) {
    Json doc;
    return JsonUtility::Parse(text, doc, &reason);
  };
  auto script = [&](const std::string& text, std::string& reason) {
    Script s;
    return Script::Parse(text, s, &reason, "play.txt");
  };

  struct Case {
    const char* what;
    std::function<bool(const std::string&, std::string&)> parse;
    std::string text;
    const char* names;  // the place the reason must name
  };
  // Depths sit on both sides of the limit of 64: Nested(70) goes past it, while Nested(40) stays
  // under it and has to be refused for not being a vector.
  const Case cases[] = {
      {"deep document", json, deep, "nested deeper than 64"},
      {"deep remote value", remote, "{\"NewWayOfFirstLevel\": " + deep + "}", "NewWayOfFirstLevel"},
      {"deep level vector", level, "{\"name\": \"a\", \"MyGateDirection\": " + deep + "}", "MyGateDirection"},
      {"long keys nested deep, then a fault", json, [] {
         // Sixty objects stay under the depth limit, so the parser gets as far as the cut-off
         // "tru". The keys on the way there add up to 12000 characters, far more than the reason
         // may hold.
         std::string text;
         for (int i = 0; i < 60; ++i) text += "{\"" + std::string(200, 'k') + "\": ";
         return text + "tru";
       }(), "parse error"},
      {"deep unknown field", level, "{\"name\": \"a\", \"extra\": " + Nested(70) + "}", "extra"},
      {"shallow nested vector", level, "{\"name\": \"a\", \"MyGateDirection\": " + Nested(40) + "}", "MyGateDirection"},
      {"huge string where a number belongs", level, "{\"name\": \"a\", \"WaveDelay\": \"" + huge + "\"}", "WaveDelay"},
      {"huge bad vector", remote, "{\"NewWayOfFirstLevel\": [\"" + huge + "\"]}", "NewWayOfFirstLevel"},
      {"unterminated huge string", json, "{\"a\": \"" + huge, "a"},
      {"escape in a level name", level, "{\"name\": \"a\", \"points\": [{\"name\": \"" + jsonEscape + "\"}, {\"name\": \"" + jsonEscape + "\"}]}", "points[1].name"},
      {"escape in a remote key", remote, "{\"" + escape + "\": \"x\"}", "remote.json"},
      {"number beyond a double", level, "{\"name\": \"a\", \"props\": [{\"scale\": 1e400}]}", "props[0].scale"},
      {"escape in a script", script, "tap " + escape + huge + " 1", "play.txt:1"},
      {"unknown script verb", script, "\x1b[31m" + huge, "play.txt:1"},
  };
  // The place may appear anywhere in the reason, but only its first line is checked for control
  // characters, since level problems are separated by newlines. Failure output is cut to 400
  // characters so that a parser echoing the 1 MiB value does not flood the log.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    EXPECT_FALSE(c.parse(c.text, reason));
    EXPECT_NE(reason.find(c.names), std::string::npos) << reason.substr(0, 400);
    EXPECT_LT(reason.size(), 400u) << reason.substr(0, 400);
    std::string firstLine = reason.substr(0, reason.find('\n'));
    EXPECT_TRUE(Printable(firstLine)) << firstLine;
  }
}

TEST(HostileInputTest, LogLinesAreEscapedAndCut) {
  Log::SetQuiet(true);
  // Clearing first leaves the warning below as the only text Recent() has to return.
  Log::ClearRecent();
  Log::Warning("level \x1b[2Jname " + std::string(100000, 'y'));
  std::string line = Log::Recent();
  Log::SetQuiet(false);
  EXPECT_NE(line.find("level \\x1b[2Jname"), std::string::npos);
  // The 64 is room for what the log adds around the cut text, such as the byte count.
  EXPECT_LT(line.size(), Log::kMaxLine + 64);
  // The count is of the message before escaping: 6 for "level ", 1 for the escape byte, 3 for
  // "[2J", 5 for "name " and 100000 for the filler.
  EXPECT_NE(line.find("(100015 bytes)"), std::string::npos);
  EXPECT_EQ(Log::Excerpt("caf\xc3\xa9\n"), "caf\xc3\xa9\\x0a");  // UTF-8 kept, control escaped
  // The limit covers the kept text only; the dots and the full size come on top of it.
  EXPECT_EQ(Log::Excerpt(std::string(100, 'z'), 10), "zzzzzzzzzz... (100 bytes)");
}

}  // namespace
}  // namespace wb
