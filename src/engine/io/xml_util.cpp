/*
 * Turns text into pugixml documents and numbers, and back, accepting input only as a whole.
 * parseXml allocates a document and hands it to loadXml, which lets pugixml parse and, only if
 * that succeeds, runs the extra checks in unreportedFault. The number readers filter out some
 * forms by hand, then leave range and syntax to from_chars. No state is kept between calls.
 */
#include "engine/io/xml_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace eng::io {

namespace {

// The first well-formedness fault pugixml does not report itself, or empty.
std::string unreportedFault(const pugi::xml_document& doc) {
  int documentElements = 0;
  // Only elements count, so the declaration node that loadXml keeps, also a child of the document,
  // is not taken for a second one.
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_element && ++documentElements > 1)
      return std::string("a second document element <") + n.name() + ">";
  return repeatedAttribute(doc);
}

}  // namespace

std::string repeatedAttribute(const pugi::xml_node& root) {
  std::vector<std::string_view> names;
  pugi::xml_node n = root.first_child();
  // Walks the tree without recursion: a hostile file may nest elements many thousands deep.
  while (n) {
    if (n.type() == pugi::node_element && n.first_attribute() && n.first_attribute().next_attribute()) {
      names.clear();
      for (pugi::xml_attribute a : n.attributes()) names.emplace_back(a.name());
      // Sorting puts equal names side by side, so comparing neighbours is enough: b, a, b becomes
      // a, b, b.
      std::sort(names.begin(), names.end());
      const auto twice = std::adjacent_find(names.begin(), names.end());
      if (twice != names.end())
        return std::string("the element <") + n.name() + "> carries the attribute \"" + std::string(*twice) +
               "\" twice";
    }
    // Children come first; a node without any climbs until an ancestor has a next sibling, and
    // reaching root ends the walk, so root's own siblings are not visited.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return {};
}

bool loadXml(pugi::xml_document& doc, std::string_view text, std::string* error) {
  const pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  std::string why;
  if (!r)
    why = std::string(r.description()) + " at byte " + std::to_string(r.offset);
  else
    why = unreportedFault(doc);
  if (why.empty()) return true;
  // pugixml can leave a partial tree after an error, and a document failing the extra checks is
  // fully built; both are dropped here.
  doc.reset();
  if (error) *error = std::move(why);
  return false;
}

std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, std::string* error) {
  auto doc = std::make_unique<pugi::xml_document>();
  if (!loadXml(*doc, text, error)) return nullptr;
  return doc;
}

std::optional<int> parseInt32(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') return std::nullopt;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // Both tests are needed: "2147483648" sets ec for overflow, while "12a" yields 12 without an
  // error and leaves ptr at the "a".
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view s) {
  if (s.empty() || s.front() == '+') return std::nullopt;
  // Only the decimal forms: from_chars would also take "inf", "nan" and hex digits. An exponent
  // may carry a sign ("1e+10" is how formatFloat writes large values).
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // A minus sign may follow the exponent letter, so "1e-5" passes and "1-5" does not.
    const bool afterExponent = i > 0 && (s[i - 1] == 'e' || s[i - 1] == 'E');
    if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') continue;
    if (c == '-' && (i == 0 || afterExponent)) continue;
    if (c == '+' && afterExponent) continue;
    return std::nullopt;
  }
  float value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The character filter lets "1.5.2" through; from_chars stops at the second point, and the ptr
  // test rejects it.
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatFloat(float v) {
  char buf[32];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so ptr marks the end of the text.
  return std::string(buf, ptr);
}

std::string toXmlText(const pugi::xml_document& doc) {
  std::ostringstream ss;
  doc.save(ss, "  ", pugi::format_default, pugi::encoding_utf8);
  return ss.str();
}

void setAttr(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value.c_str());
}

}  // namespace eng::io
