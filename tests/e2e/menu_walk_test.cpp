// The menu's sub-screens as a player walks them through the driver: the rating dialog twice, a
// purchase that is on disk at once and dresses the role, the back key from a sub-screen and the
// quit dialog closed by the back key without opening again.

#include <gtest/gtest.h>

#include "e2e/driver_run.h"

namespace {

using nlohmann::json;

bool dumpHas(const json& dump, const std::string& path) {
  for (const json& e : dump["ui"])
    if (e["path"].get<std::string>().find(path) != std::string::npos) return true;
  return false;
}

TEST(MenuWalk, RatingDialogPurchaseBackKeyAndQuitDialog) {
  e2e::TempDataDir dir;
  const std::string script =
      "until scene=StartMenu 10\n"
      "frames 5\n"
      "click NameInput\n"
      "type Ann\n"
      "click CreateRole/Panel/Confirm\n"
      "frames 30\n"
      "show ConfirmAppRate\n"
      "frames 20\n"
      "# rating open\n"
      "state\n"
      "key Escape\n"
      "frames 30\n"
      "# rating closed by the key\n"
      "state\n"
      "show ConfirmAppRate\n"
      "frames 20\n"
      "click ConfirmAppRate/ConfirmAppRate/Confirm\n"
      "frames 80\n"
      "# paid\n"
      "state\n"
      "click BottombarBack/ShopButtonUnSelect\n"
      "frames 40\n"
      "click ShopBack/RacketBtn\n"
      "frames 2\n"  // the new list is laid out in the next frame
      "click Scorll/Content/Good1002\n"
      "frames 20\n"
      "click ConfirmBuy/ConfirmBuy/Confirm\n"
      "# bought\n"
      "state\n"
      "frames 60\n"
      "key Escape\n"
      "frames 40\n"
      "# back on the start screen\n"
      "dump MainMenu\n"
      "key Escape\n"
      "frames 20\n"
      "# quit dialog\n"
      "dump ConfirmQuitBack\n"
      "key Escape\n"
      "frames 20\n"
      "# quit dialog closed\n"
      "state\n"
      "dump MainMenu\n"
      "quit\n";
  auto options = e2e::optionsFor(dir);
  auto run = e2e::runDriver(script, options);
  ASSERT_EQ(run.replies.size(), run.commands.size()) << e2e::describe(run);
  for (const json& r : run.replies) ASSERT_TRUE(r.value("ok", false)) << r.dump() << "\n" << e2e::describe(run);

  EXPECT_EQ(e2e::replyTo(run, "rating open")["state"]["masking"], true);
  EXPECT_EQ(e2e::replyTo(run, "rating closed by the key")["state"]["masking"], false);
  EXPECT_EQ(e2e::replyTo(run, "paid")["state"]["profile"]["gold"], 2150);
  const json& bought = e2e::replyTo(run, "bought")["state"];
  EXPECT_EQ(bought["profile"]["racketid"], 1002);
  EXPECT_EQ(bought["profile"]["gold"], 1850);
  const std::string file = e2e::fileText(dir.path() / "RoleInfo.xml");
  EXPECT_NE(file.find("gold=\"1850\""), std::string::npos);

  const json& home = e2e::replyTo(run, "back on the start screen");
  EXPECT_TRUE(dumpHas(home, "StartMenu/BattleGameBtn"));
  EXPECT_FALSE(dumpHas(home, "MainMenu/ShopMenu/"));
  EXPECT_TRUE(dumpHas(e2e::replyTo(run, "quit dialog"), "ConfirmQuit/Confirm"));
  EXPECT_EQ(e2e::replyTo(run, "quit dialog closed")["state"]["masking"], false);
  EXPECT_FALSE(dumpHas(e2e::replyTo(run, "dump MainMenu", 1), "ConfirmQuitBack/"));
}

}  // namespace
