/*
 * Small helpers for screens: two table loaders that differ only in where the text comes from, both
 * ending in XmlExtend::GetXmlNodeList, plus a label restyle and a container clear.
 */
#include "save/tools_class.h"

#include "engine/base/log.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "save/xml_extend.h"

std::vector<pugi::xml_node> ToolsClass::GetXmlNodeListOnResources(pugi::xml_document& xml, const std::string& name,
                                                                  const std::string& selectname) {
  const auto text = eng::io::loadResourceText("Xml/" + name);
  if (!text) {
    // Drops whatever an earlier load left, so the caller finds an empty document here too.
    xml.reset();
    eng::logError("the shipped table Xml/" + name + " is missing");
    return {};
  }
  // The returned nodes are handles into xml, so xml must outlive them and not be reloaded
  // meanwhile.
  return XmlExtend::GetXmlNodeList(xml, *text, selectname, XmlPathType::Content);
}

std::vector<pugi::xml_node> ToolsClass::GetXmlNodeListOnLocal(pugi::xml_document& xml, const std::string& name,
                                                              const std::string& selectname) {
  return XmlExtend::GetXmlNodeList(xml, name + ".xml", selectname, XmlPathType::Local);
}

bool ToolsClass::ClearTransfromChild(eng::GameObject& parent) {
  // Copied first, so that destroy is not called while walking the parent's own child list.
  std::vector<eng::GameObject*> children;
  for (const auto& c : parent.children()) children.push_back(c.get());
  for (eng::GameObject* c : children) parent.engine().destroy(c);
  return true;
}

void ToolsClass::ChangeToEn(eng::ui::Text& text) {
  text.font = eng::ui::FontLibrary::kEnglishFont;
  text.fontStyle = eng::ui::FontStyle::Bold;
}
