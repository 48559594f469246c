// A seeded match replays the same on every compiler and CPU only if no result depends on the
// order in which one expression's random draws run. C++ leaves that order to the compiler (the
// operands of `*`, the arguments of a call): GCC for x86-64 and for aarch64 pick differently. So
// the game's sources keep one draw a statement.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// `code` with comments removed and string and character literals emptied.
std::string codeOnly(const std::string& code) {
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    const char d = i + 1 < code.size() ? code[i + 1] : '\0';
    if (c == '/' && d == '/') {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else if (c == '/' && d == '*') {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
      out += ' ';
    } else if (c == 'R' && d == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1])))) {
      const std::size_t open = code.find('(', i);
      if (open == std::string::npos) break;
      const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
      i = code.find(close, open);
      if (i == std::string::npos) break;
      i += close.size() - 1;
      out += "\"\"";
    } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1]))))) {
      // A quote inside a number (1'000) is a digit separator, not a literal.
      std::size_t j = i + 1;
      while (j < code.size() && code[j] != c) j += code[j] == '\\' ? 2 : 1;
      i = j;
      out += c;
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

// The statements of `source` holding two or more draws: a call of range, pick, guid or next on an
// object, or a bare next() inside a generator.
std::vector<std::string> statementsDrawingTwice(const std::string& source) {
  const std::string code = codeOnly(source);
  static const std::regex draw(R"((?:(?:\.|->)\s*(?:range|pick|guid|next)\s*\(|(?:^|[^:\w])next\(\)))");
  std::vector<std::string> found;
  std::string statement;
  auto finish = [&] {
    const auto n = std::distance(std::sregex_iterator(statement.begin(), statement.end(), draw), {});
    if (n >= 2) found.push_back(std::regex_replace(statement, std::regex(R"(\s+)"), " "));
    statement.clear();
  };
  for (char c : code) {
    if (c == ';' || c == '{' || c == '}') {
      finish();
    } else {
      statement += c;
    }
  }
  finish();
  return found;
}

TEST(DrawOrder, TheCheckFindsTwoDrawsInOneStatement) {
  struct Case {
    const char* code;
    std::size_t found;
  } cases[] = {
      {"const glm::vec4 shirt = hex(shirts[dice.pick(10)]) * dice.range(0.85f, 1.05f);", 1},
      {"place(glm::vec3(random.range(0.f, 1.f), 0.f, rng->range(0.f, 2.f)));", 1},
      {"uint64_t a = next(), b = next();", 1},
      {"const float r = MatchCommon::random().range(0.f, 1.f) * MatchCommon::random().range(0, 2);", 1},
      {"const glm::vec4 hue = hex(shirts[dice.pick(10)]);\nconst glm::vec4 shirt = hue * dice.range(0.85f, 1.05f);", 0},
      {"x = dice.range(0, 1); // dice.range(0, 2) in a comment\ny = \"dice.next() twice: dice.next()\";", 0},
      {"for (auto it = m.begin(); it != m.end(); it = std::next(it)) sum += it->second.range(0, 1);", 0},
      {"char32_t c = utf8::next(s, i); float f = dice.next();", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(statementsDrawingTwice(c.code).size(), c.found) << c.code;
}

TEST(DrawOrder, NoStatementOfTheGameDrawsTwice) {
  const fs::path src = fs::path(BM_TEST_DIR).parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    ++files;
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& s : statementsDrawingTwice(text.str()))
      ADD_FAILURE() << fs::relative(p, src).string() << ": two random draws in one statement, whose order is "
                    << "the compiler's: draw each into a variable first:\n  " << s;
  }
  EXPECT_GT(files, 100) << "the scan found the game's sources";
}

}  // namespace
