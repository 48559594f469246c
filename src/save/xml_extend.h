#pragma once
// Generic XML file operations on the data folder. Parsing is strict: on any parse error the
// document is left empty and the returned list is empty (pugixml's partial tree is never used).
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/enums.h"

class XmlExtend {
 public:
  // Loads `xml` from the data folder + "/" + `path` (`path` carries its extension) with Local, or
  // parses `path` itself as XML text with Content; returns the child nodes of the top-level
  // element `rootname` (empty, and logged, when it cannot be loaded or has no such element).
  static std::vector<pugi::xml_node> GetXmlNodeList(pugi::xml_document& xml, const std::string& path,
                                                    const std::string& rootname, XmlPathType type);

  // Writes `xml` atomically as the data folder + "/" + `name` + ".xml" and returns `xml`. A failed
  // write is logged, leaves the old file intact and sets `*saved` false.
  static pugi::xml_document& SaveToLocal(pugi::xml_document& xml, const std::string& name, bool* saved = nullptr);

  // Loads `text` into `xml` the way every game file is read; false (and `xml` empty) on any error.
  static bool LoadText(pugi::xml_document& xml, std::string_view text);
};
