#pragma once
// Helpers shared by many screens: XML tables by name, the English label font, and emptying a list
// container.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace eng {
class GameObject;
namespace ui {
class Text;
}
}  // namespace eng

class ToolsClass {
 public:
  // Loads the shipped resource "Xml/" + `name` into `xml`; returns the child nodes of its
  // top-level element `selectname` (empty, and logged, when missing or damaged).
  static std::vector<pugi::xml_node> GetXmlNodeListOnResources(pugi::xml_document& xml, const std::string& name,
                                                               const std::string& selectname);
  // Loads the data folder + "/" + `name` + ".xml" into `xml`; returns the child nodes of the
  // top-level element `selectname`.
  static std::vector<pugi::xml_node> GetXmlNodeListOnLocal(pugi::xml_document& xml, const std::string& name,
                                                           const std::string& selectname);
  // Puts an English label in the English font, bold. Chinese labels keep the default font, which
  // has the CJK glyphs the English one lacks.
  static void ChangeToEn(eng::ui::Text& text);
  // Destroys every child of `parent` (at the end of the frame, as every destroy is); returns true.
  static bool ClearTransfromChild(eng::GameObject& parent);
};
