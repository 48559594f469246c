/*
 * Lays out the on-screen move and stroke buttons and, once a frame, turns key state into presses
 * on those same button components. Keys therefore go through the same code as fingers, and a key
 * is ignored while its button is covered. Build creates the panel, attaches the components and
 * stores pointers to them; Update then reads the keys, switches the key labels on or off and dims
 * the buttons. The move direction itself lives in MoveButton's static value, while this class only
 * remembers which direction the keys last asked for.
 */
#include "match/hud/player_controller_ui.h"

#include "art/icons.h"
#include "core/orv_kit.h"
#include "engine/art/sprites.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"
#include "match/hud/hit_button.h"
#include "match/hud/move_button.h"

namespace {

namespace art = eng::art;
namespace ui = eng::ui;

// The controls' layout on the 1280 x 720 reference canvas: move buttons under the left thumb,
// stroke buttons under the right, all well over the 44-point touch minimum.
constexpr float kMoveSize = 150;
constexpr float kHitSize = 138;
constexpr float kJumpSize = 160;
constexpr float kMargin = 36;

eng::ImagePtr buttonDisc(glm::vec4 top, glm::vec4 bottom, int size) {
  return art::circle({.size = size,
                      .fill = top,
                      .fill2 = bottom,
                      .outline = {1, 1, 1, 0.9f},
                      .outlineWidth = 5,
                      .shadow = {{0, 0, 0, 0.45f}, {0, 4}, 6}});
}

eng::ImagePtr whiteIcon(GameArt::Icon i, int size) { return GameArt::monoIcon(i, size, {1, 1, 1, 1}); }

// A round button with a pictogram, a caption under the pictogram and the key that presses it.
eng::GameObject& roundButton(eng::GameObject& parent, const std::string& name, const ui::RectSpec& where, glm::vec4 top,
                             glm::vec4 bottom, GameArt::Icon icon, const std::string& caption, const std::string& key) {
  // The disc is drawn at the button's own size in whole pixels and the icon at half of it, while
  // the icon's rect is 0.46 of the button: for a 150 button, a 75 pixel image shown at 69.
  const int px = static_cast<int>(where.size.x);
  eng::GameObject& b = ui::createImage(parent, name, where, glm::vec4(1), buttonDisc(top, bottom, px));
  auto& pic = ui::createImage(b, "Icon", ui::RectSpec::centered(where.size * 0.46f, {0, where.size.y * 0.08f}),
                              glm::vec4(1), whiteIcon(icon, px / 2));
  // Icon, caption and key label take no raycasts, so a press on them lands on the disc, which
  // carries the button component.
  pic.getComponent<ui::Image>()->raycastTarget = false;
  if (!caption.empty()) {
    ui::Text& t =
        ui::createText(b, "Text", ui::RectSpec::centered({where.size.x, 34}, {0, -where.size.y * 0.27f}), caption, 24);
    t.raycastTarget = false;
  }
  // ShowKeyHints finds this label by the name "Key", so the two must change together. It hangs
  // below the button's bottom edge.
  ui::Text& k = ui::createText(b, "Key", ui::RectSpec::at({0.5f, 0}, {where.size.x, 28}, {0, -30}), key, 21,
                               eng::ui::TextAnchor::MiddleCenter, {1, 1, 1, 0.95f});
  k.fontStyle = eng::ui::FontStyle::Bold;
  k.raycastTarget = false;
  return b;
}

}  // namespace

PlayerControllerUI::~PlayerControllerUI() {
  // Cleared only if it still points here, so destroying an old panel after a new one has woken
  // leaves the new one registered.
  if (_instance == this) _instance = nullptr;
}

void PlayerControllerUI::Awake() { _instance = this; }

// keyHints_ starts out true, matching labels that are created visible; otherwise the early return
// in ShowKeyHints would swallow this first hide.
void PlayerControllerUI::Start() { ShowKeyHints(false); }

void PlayerControllerUI::ShowKeyHints(bool on) {
  // Update calls this on each frame with a key press or a touch, so an unchanged state returns
  // before the search through the children.
  if (on == keyHints_) return;
  keyHints_ = on;
  for (const auto& child : gameObject().children())
    if (eng::GameObject* key = child->find("Key")) key->setActive(on);
}

PlayerControllerUI& PlayerControllerUI::Build(eng::GameObject& uiRoot) {
  const bool en = OrvKit::IFEnglish();
  eng::GameObject& panel = ui::createRect(uiRoot, "PlayerControllerUI", ui::RectSpec::stretch());
  const glm::vec4 blueTop{0.25f, 0.6f, 1.0f, 0.92f}, blueBottom{0.08f, 0.3f, 0.75f, 0.92f};
  // 36 + 30 = 66 above the bottom edge, which leaves room for the key labels under the lowest
  // buttons.
  const float y = kMargin + 30;

  eng::GameObject& back =
      roundButton(panel, "MoveBack", ui::RectSpec::at({0, 0}, {kMoveSize, kMoveSize}, {kMargin, y}), blueTop,
                  blueBottom, GameArt::Icon::ArrowLeft, "", en ? "A / \xE2\x86\x90" : "A / \xE2\x86\x90");
  eng::GameObject& fwd =
      roundButton(panel, "MoveForward", ui::RectSpec::at({0, 0}, {kMoveSize, kMoveSize}, {kMargin + kMoveSize + 28, y}),
                  blueTop, blueBottom, GameArt::Icon::ArrowRight, "", "D / \xE2\x86\x92");
  auto& mb = back.addComponent<MoveButton>();
  mb.movedirection = PlayerMoveButtonDirection::Back;
  auto& mf = fwd.addComponent<MoveButton>();
  mf.movedirection = PlayerMoveButtonDirection::Forward;

  struct Def {
    const char* name;
    HitType ht;
    float size;
    glm::vec2 pos;
    glm::vec4 top, bottom;
    GameArt::Icon icon;
    const char* en;
    const char* zh;
    const char* key;
  };
  // Row order matters: it becomes the index into hitbuttons, and Update ties J to 0, K to 1 and L
  // or Space to 2. Positions are offsets from the bottom-right corner: jump at x = -36, hard at
  // -(36 + 160 + 28) = -224, light at -(36 + 160 + 276 + 56) = -528.
  const Def defs[] = {
      {"LightHitBtn",
       HitType::LightHit,
       kHitSize,
       {-(kMargin + kJumpSize + 2 * kHitSize + 56), y},
       {0.35f, 0.85f, 0.45f, 0.92f},
       {0.1f, 0.55f, 0.2f, 0.92f},
       GameArt::Icon::Shuttlecock,
       "LIGHT",
       "\xE8\xBD\xBB\xE5\x87\xBB",
       "J"},
      {"HardHitBtn",
       HitType::HardHit,
       kHitSize,
       {-(kMargin + kJumpSize + 28), y + 40},
       {1.0f, 0.62f, 0.2f, 0.92f},
       {0.8f, 0.35f, 0.05f, 0.92f},
       GameArt::Icon::Racket,
       "HARD",
       "\xE9\x87\x8D\xE5\x87\xBB",
       "K"},
      {"JumpHitBtn",
       HitType::JumpHit,
       kJumpSize,
       {-kMargin, y + 110},
       {0.95f, 0.3f, 0.35f, 0.92f},
       {0.7f, 0.08f, 0.15f, 0.92f},
       GameArt::Icon::Lightning,
       "SMASH",
       "\xE8\xB7\xB3\xE6\x9D\x80",
       "L / Space"},
  };
  PlayerControllerUI& c = panel.addComponent<PlayerControllerUI>();
  c.back = &mb;
  c.forward = &mf;
  for (std::size_t i = 0; i < 3; ++i) {
    const Def& d = defs[i];
    eng::GameObject& b = roundButton(panel, d.name, ui::RectSpec::at({1, 0}, {d.size, d.size}, d.pos), d.top, d.bottom,
                                     d.icon, en ? d.en : d.zh, d.key);
    auto& hb = b.addComponent<HitButton>();
    hb.hittype = d.ht;
    c.hitbuttons[i] = &hb;
  }
  return c;
}

// Compares the enum's integer value and skips empty slots; a number that matches no button gives
// null, so callers must check.
HitButton* PlayerControllerUI::ButtonFor(int hittype) const {
  for (HitButton* b : hitbuttons)
    if (b && static_cast<int>(b->hittype) == hittype) return b;
  return nullptr;
}

// A missing button is never reachable, which lets callers press right after this test without a
// null check. With no event system there is nothing to cover the button, so the answer is true.
bool PlayerControllerUI::KeysReach(const eng::Component* button) {
  if (!button) return false;
  const eng::ui::EventSystem* events = eng::ui::EventSystem::current();
  return !events || events->pressReaches(button->gameObject());
}

// Only the sign picks the button to test, and the strength passes through unchanged. With forward
// covered and back free, 0.6 becomes 0 while -0.6 stays -0.6; an axis of 0 needs no test.
float PlayerControllerUI::ReachableAxis(float axis) const {
  if (axis > 0 && !KeysReach(forward)) return 0;
  if (axis < 0 && !KeysReach(back)) return 0;
  return axis;
}

void PlayerControllerUI::Update() {
  eng::Input* in = eng::Input::current();
  if (!in) return;
  using eng::Key;
  // A held key holds its button only while a finger could: under the "Ready" blocker or a
  // dialog's shade it lets go, and it takes hold again once the button is uncovered.
  const bool backHeld = (in->getKey(Key::Left) || in->getKey(Key::A)) && KeysReach(back);
  const bool fwdHeld = (in->getKey(Key::Right) || in->getKey(Key::D)) && KeysReach(forward);
  // Both directions held at once cancel out to 0. Coverage is already counted, so with both keys
  // down and forward covered the result is -1.
  const int want = fwdHeld && !backHeld ? 1 : backHeld && !fwdHeld ? -1 : 0;
  // Acts only when the keys' wish changes. Without this test, idle keys would call Release each
  // frame and wipe out the direction a finger is holding.
  if (want != heldKeys_) {
    // Going straight from back to forward needs no Release, because Press overwrites the shared
    // direction.
    if (want == 1 && forward) forward->Press();
    if (want == -1 && back) back->Press();
    // Release clears the shared direction whichever button it is called on, so one that exists
    // will do.
    if (want == 0 && (back || forward)) (back ? back : forward)->Release();
    heldKeys_ = want;
  }
  // A stroke key pressed while its button is covered is dropped, not kept for later.
  auto stroke = [&](bool down, HitButton* b) {
    // KeysReach is false for a null button, so an empty slot is never dereferenced.
    if (down && KeysReach(b)) b->Press();
  };
  stroke(in->getKeyDown(Key::J), hitbuttons[0]);
  stroke(in->getKeyDown(Key::K), hitbuttons[1]);
  stroke(in->getKeyDown(Key::L) || in->getKeyDown(Key::Space), hitbuttons[2]);
  // Counts a key even when its button is covered, since the labels only depend on the player using
  // a keyboard.
  bool keyUsed = false;
  for (Key k : {Key::J, Key::K, Key::L, Key::Space, Key::Left, Key::Right, Key::A, Key::D})
    keyUsed = keyUsed || in->getKeyDown(k);
  bool touched = false;
  if (const eng::ui::EventSystem* events = eng::ui::EventSystem::current())
    for (int64_t finger = 1; finger <= 4; ++finger) touched = touched || events->isPointerDown(finger);
  if (keyUsed) ShowKeyHints(true);
  // Comes after the key test so that a touch wins when both happen in one frame.
  if (touched) ShowKeyHints(false);
  // The pressed look: a held move button and a cooling stroke button dim.
  auto tint = [](eng::Component* c, bool down) {
    if (!c) return;
    if (auto* img = c->gameObject().getComponent<eng::ui::Image>())
      img->tint = down ? glm::vec4(0.7f, 0.7f, 0.7f, 1) : glm::vec4(1);
  };
  // Reads the shared direction and not heldKeys_, so a button held by a finger dims as well.
  tint(back, MoveButton::horizontal < 0);
  tint(forward, MoveButton::horizontal > 0);
  // The null test must come before nocd(), because the argument is evaluated before tint can
  // return on a null component.
  for (HitButton* b : hitbuttons) tint(b, b && !b->nocd());
}
