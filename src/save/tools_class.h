#pragma once
// Helpers shared by many screens: XML tables by name, and emptying a list container.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace eng {
class GameObject;
}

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
  // Destroys every child of `parent` (at the end of the frame, as every destroy is); returns true.
  static bool ClearTransfromChild(eng::GameObject& parent);
};
