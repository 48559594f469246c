/*
 * Reads and writes XML documents for the data folder. Reading gets the text from a file or
 * straight from the argument, parses it through LoadText and lists the children of the named root;
 * each failure is logged and returns an empty list.
 */
#include "save/xml_extend.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/xml_util.h"

bool XmlExtend::LoadText(pugi::xml_document& xml, std::string_view text) { return eng::io::loadXml(xml, text); }

std::vector<pugi::xml_node> XmlExtend::GetXmlNodeList(pugi::xml_document& xml, const std::string& path,
                                                      const std::string& rootname, XmlPathType type) {
  std::vector<pugi::xml_node> nodes;
  if (type == XmlPathType::Local) {
    const auto file = eng::io::dataFolder() / path;
    const auto text = eng::io::readFile(file);
    if (!text) {
      // LoadText never runs on this path, so the old contents are cleared here.
      xml.reset();
      eng::logError("cannot read " + file.string());
      return nodes;
    }
    if (!LoadText(xml, *text)) {
      eng::logError(file.string() + " is not well-formed XML");
      return nodes;
    }
  } else if (!LoadText(xml, path)) {
    eng::logError("XML text is not well-formed");
    return nodes;
  }
  const pugi::xml_node root = xml.child(rootname.c_str());
  if (!root) {
    eng::logError("XML has no element " + rootname);
    return nodes;
  }
  // children() does not filter by node type, so text directly under the root is listed as well as
  // elements.
  for (pugi::xml_node n : root.children()) nodes.push_back(n);
  return nodes;
}

pugi::xml_document& XmlExtend::SaveToLocal(pugi::xml_document& xml, const std::string& name, bool* saved) {
  const auto file = eng::io::dataFolder() / (name + ".xml");
  const eng::io::WriteResult w = eng::io::writeFileAtomic(file, eng::io::toXmlText(xml));
  if (!w.ok) eng::logError("not saved: " + w.error);
  // The flag is set on success too; the returned xml is the same either way.
  if (saved) *saved = w.ok;
  return xml;
}
