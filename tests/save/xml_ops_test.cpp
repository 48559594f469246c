/*
 * Exercises the XML helpers on real files in a throw-away data folder, then the removal of a
 * grid's children in a running engine. The first test carries one document through parse, save and
 * reload and afterwards feeds the same readers damaged or absent input, so its later steps depend
 * on the saved Doc file and the tree left by earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "save/profile_test_support.h"
#include "save/tools_class.h"
#include "save/xml_extend.h"

namespace {

TEST(ProfileXmlOps, NodeListsComeFromTextDataFolderOrResourcesAndAreEmptyOnDamage) {
  profiletest::GlobalsGuard guard;
  profiletest::TempFolder folder;
  eng::io::setDataFolder(folder.path());
  pugi::xml_document xml;

  // The list holds elements only: R has three child nodes here, but the XML comment is not
  // counted, which leaves a and b.
  auto nodes = XmlExtend::GetXmlNodeList(xml, "<R><a/><b/><!-- c --></R>", "R", XmlPathType::Content);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_STREQ(nodes[1].name(), "b");

  // Saved under the data folder as name + ".xml", then read back by both local readers.
  bool saved = false;
  EXPECT_EQ(&XmlExtend::SaveToLocal(xml, "Doc", &saved), &xml);
  EXPECT_TRUE(saved);
  pugi::xml_document again;
  EXPECT_EQ(XmlExtend::GetXmlNodeList(again, "Doc.xml", "R", XmlPathType::Local).size(), 2u);
  EXPECT_EQ(ToolsClass::GetXmlNodeListOnLocal(again, "Doc", "R").size(), 2u);
  EXPECT_TRUE(ToolsClass::GetXmlNodeListOnLocal(again, "Doc", "Other").empty());

  // A document that does not parse yields nothing, never a partial tree.
  EXPECT_TRUE(XmlExtend::GetXmlNodeList(xml, "<R><a/><b>", "R", XmlPathType::Content).empty());
  // This document held the R tree from the first read, so an empty one proves that a failed parse
  // also clears the old content.
  EXPECT_FALSE(xml.first_child());
  // Nor one that pugixml reads although it is not well-formed.
  EXPECT_TRUE(XmlExtend::GetXmlNodeList(xml, "<R><a x='1' y='' x='2'/></R>", "R", XmlPathType::Content).empty());
  EXPECT_TRUE(XmlExtend::GetXmlNodeList(xml, "<R><a/></R><R><b/></R>", "R", XmlPathType::Content).empty());
  EXPECT_FALSE(xml.first_child());
  EXPECT_TRUE(XmlExtend::GetXmlNodeList(xml, "Missing.xml", "R", XmlPathType::Local).empty());

  // Compared with the name list's own size, so the table can grow without changing this test.
  EXPECT_EQ(ToolsClass::GetXmlNodeListOnResources(xml, "Name", "Names").size(), ProfileFile::InitNameList().size());
  EXPECT_TRUE(ToolsClass::GetXmlNodeListOnResources(xml, "NoSuchTable", "Names").empty());

  // A failed save says so and leaves the old file.
  std::filesystem::create_directory(folder.file("Doc.xml.tmp"));
  // A directory now occupies the temporary name, which makes the save fail; Doc.xml must still
  // yield its two nodes.
  XmlExtend::SaveToLocal(xml, "Doc", &saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ToolsClass::GetXmlNodeListOnLocal(again, "Doc", "R").size(), 2u);
}

TEST(ProfileXmlOps, ClearTransfromChildDestroysEveryChildAtTheEndOfTheFrame) {
  eng::Engine engine;
  engine.registerScene("StartMenu", [](eng::Engine& e) {
    eng::GameObject& grid = e.createObject("Content");
    for (int i = 0; i < 3; ++i) grid.createChild("Card" + std::to_string(i)).createChild("Icon");
  });
  engine.loadSceneNow("StartMenu");
  eng::GameObject* grid = engine.find("Content");
  ASSERT_NE(grid, nullptr);
  const std::size_t before = engine.liveObjectCount();
  EXPECT_TRUE(ToolsClass::ClearTransfromChild(*grid));
  engine.step(1.0f / 60);
  EXPECT_EQ(grid->childCount(), 0u);
  // Three cards with one icon each make six objects; the grid itself stays.
  EXPECT_EQ(engine.liveObjectCount(), before - 6);
}

}  // namespace
