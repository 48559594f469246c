/*
 * Drives one input field through the UI's event entry points, the way a real click, key press or
 * IME would, and checks what comes out. The fixture's listeners log every change and end of edit,
 * so tests can compare how many events fired as well as the stored text. Typing goes to whichever
 * field has focus, so most tests call focus() first. The last test looks at the draw list instead,
 * since the caret shows up only as a drawn quad.
 */
#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class UiInputField : public UiFixture {
 protected:
  UiInputField() {
    field = &ui::createInputField(*canvas, "Name", ui::RectSpec::centered({400, 60}), "Enter your name");
    field->onValueChanged.addListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.addListener([this](const std::string& s) { ends.push_back(s); });
    ui.events().textInputHost = [this](bool on, glm::vec4) { textInputOn = on; };
  }
  ui::Text& label() { return *field->gameObject().find("Text")->getComponent<ui::Text>(); }
  ui::Text& placeholder() { return *field->gameObject().find("Placeholder")->getComponent<ui::Text>(); }
  // The 400 x 60 field is centred on the 1280 x 720 canvas, so the screen's middle always lands on
  // it.
  void focus() { ui.events().clickAt({640, 360}); }

  ui::InputField* field = nullptr;
  std::vector<std::string> changes, ends;
  bool textInputOn = false;
};

TEST_F(UiInputField, ClickFocusesAndTypedTextGoesIn) {
  EXPECT_FALSE(ui.events().textInput("x"));  // nothing focused yet
  EXPECT_TRUE(placeholder().enabled());
  focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(textInputOn);
  EXPECT_TRUE(ui.events().textInput("Li "));
  EXPECT_TRUE(ui.events().textInput("请输入"));
  EXPECT_EQ(field->text(), "Li 请输入");
  EXPECT_EQ(label().text, "Li 请输入");
  EXPECT_FALSE(placeholder().enabled());
  // Each event carries the whole text so far, not just the piece typed.
  EXPECT_EQ(changes, (std::vector<std::string>{"Li ", "Li 请输入"}));
}

TEST_F(UiInputField, BackspaceRemovesWholeCodePoints) {
  focus();
  ui.events().textInput("a名字😀");
  const std::vector<std::string> after = {"a名字", "a名", "a", ""};
  for (const std::string& want : after) {
    EXPECT_TRUE(ui.events().keyDown(SDLK_BACKSPACE));
    EXPECT_EQ(field->text(), want);
  }
  EXPECT_TRUE(ui.events().keyDown(SDLK_BACKSPACE));  // on empty: nothing, no change event
  // One insertion plus four deletions make five; the backspace on empty text adds none.
  EXPECT_EQ(changes.size(), 5u);
  EXPECT_TRUE(placeholder().enabled());
  // The caret moves by code points too: delete the middle character.
  ui.events().textInput("你好吗");
  ui.events().keyDown(SDLK_LEFT);
  ui.events().keyDown(SDLK_BACKSPACE);
  EXPECT_EQ(field->text(), "你吗");
  // The caret goes from 3 to 2 with the left key, then to 1 as the character before it is removed.
  EXPECT_EQ(field->caretPosition(), 1u);
}

TEST_F(UiInputField, LimitCountsCodePointsAndControlCharactersNeverGetIn) {
  field->characterLimit = 4;
  focus();
  ui.events().textInput("ab\n\x01");
  ui.events().textInput("设置名字");
  // The newline and \x01 use up none of the limit: "ab" takes two of the four places, so only the
  // first two of the next four characters fit.
  EXPECT_EQ(field->text(), "ab设置");
  field->setText("\xff\xfeok");  // malformed bytes are dropped, not stored
  EXPECT_EQ(field->text(), "ok");
}

TEST_F(UiInputField, ImeCompositionShowsUntilCommitted) {
  focus();
  ui.events().textInput("A");
  ui.events().textEditing("ni");
  EXPECT_EQ(label().text, "Ani");
  EXPECT_EQ(field->text(), "A");
  EXPECT_TRUE(ui.events().keyDown(SDLK_BACKSPACE));  // the IME's key while composing
  EXPECT_EQ(field->text(), "A");
  ui.events().textInput("你");
  EXPECT_EQ(label().text, "A你");
  EXPECT_EQ(field->composition(), "");
}

TEST_F(UiInputField, EditEndsOnReturnOrAPressElsewhere) {
  focus();
  ui.events().textInput("Kim");
  EXPECT_TRUE(ui.events().keyDown(SDLK_RETURN));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(textInputOn);
  EXPECT_EQ(ends, std::vector<std::string>{"Kim"});
  EXPECT_FALSE(ui.events().textInput("x"));

  focus();
  ui.events().pointerDown(1, {10, 10});  // on the empty canvas
  EXPECT_FALSE(field->isFocused());
  // The second edit typed nothing, yet losing focus to the press still reports an end.
  EXPECT_EQ(ends.size(), 2u);

  // Deactivating the screen drops the focus quietly.
  focus();
  field->gameObject().setActive(false);
  EXPECT_EQ(ui.events().focused(), nullptr);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(UiInputField, CaretBlinksAfterTheTextOnRealTime) {
  float caretX = 0;
  // Counts untextured quads in the caret's colour. caretX keeps its last value when none is drawn,
  // which is why emptyX can be read after the caret has blinked off.
  auto caretQuads = [&] {
    eng::UiDrawList l;
    ui.fillDrawList(l, 1280, 720);
    int n = 0;
    for (const auto& q : l.quads)
      if (q.color == field->caretColor && !q.texture) {
        ++n;
        caretX = q.pos[0].x;
      }
    return n;
  };
  EXPECT_EQ(caretQuads(), 0);
  focus();
  EXPECT_EQ(caretQuads(), 1);
  engine.time().setTimeScale(0);  // a paused game still blinks
  // 40 frames are 0.667 s; the hidden half runs from about 0.588 s to 1.176 s.
  frames(40);                     // past half of the 1 / 0.85 s period
  EXPECT_EQ(caretQuads(), 0);
  const float emptyX = caretX;
  ui.events().textInput("Li");  // typing shows it again at once, after the text
  EXPECT_EQ(caretQuads(), 1);
  // The left edge is (1280 - 400) / 2 = 440.
  EXPECT_NEAR(emptyX, 440 + 10 - 1, 0.5f);  // the field's left edge plus the text inset
  EXPECT_GT(caretX, emptyX + 15);
  field->deactivate();
  EXPECT_EQ(caretQuads(), 0);
}

}  // namespace
}  // namespace uitest
