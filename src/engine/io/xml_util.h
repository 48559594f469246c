#pragma once
// Strict XML and number helpers shared by every loader: a parse error yields nothing (pugixml's
// partial tree is never used), integers must be whole decimal strings in range.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace eng::io {

// Parses without keeping insignificant white space. Null (and the reason in `error`) on any parse
// error, and on two things pugixml lets through although the text is not well-formed XML: an
// element carrying one attribute twice (pugixml keeps both, and a lookup finds the first) and a
// second document element.
std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, std::string* error = nullptr);
// The same into `doc`, which is left empty on failure.
bool loadXml(pugi::xml_document& doc, std::string_view text, std::string* error = nullptr);
// The first element below `root` that carries one attribute twice, described; empty when none.
// pugixml keeps both copies without complaint, though such a document is not well-formed XML.
std::string repeatedAttribute(const pugi::xml_node& root);

// Whole-string 32-bit signed decimal ("-12", "40"); no spaces, no "+", no fraction.
std::optional<int> parseInt32(std::string_view s);
// Decimal number with an optional fraction and exponent ("1.5", "20", "-0.25", "1e+10",
// "1.0E-5"); finite only, no leading "+", no spaces, no "inf"/"nan"/hex.
std::optional<float> parseFloat(std::string_view s);
// Shortest decimal text that reads back as the same float ("40", "1.5", "0.1").
std::string formatFloat(float v);

// Saves the document as text the way every game file is written (UTF-8, declaration, indented).
std::string toXmlText(const pugi::xml_document& doc);

// Sets an attribute, keeping its place when it exists and appending it otherwise.
void setAttr(pugi::xml_node node, const char* name, const std::string& value);

}  // namespace eng::io
