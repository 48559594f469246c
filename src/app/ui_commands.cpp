/*
 * Gives the driver commands that act on the UI and read it back. Each command is a lambda holding
 * the app by reference, so the app has to outlive their use; the text after the command name comes
 * in as one string. Success returns a JSON object, and a refusal is thrown as DriverError, whether
 * the arguments are wrong or the action failed.
 */
#include "app/ui_commands.h"

#include <sstream>
#include "app/game_app.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace {
// Shared by click, press and release: a failed action becomes an exception, a successful one
// reports the path the UI gives as the hit.
Driver::Json pointerReply(const eng::ui::UiPointerResult& r) {
  if (!r.ok) throw DriverError(r.error);
  return Driver::Json{{"hit", r.path}};
}
}  // namespace

void RegisterUiDriverCommands(GameApp& app) {
  Driver& d = app.driver();
  d.addCommand("click", [&app](const std::string& path) {
    if (path.empty()) throw DriverError("click needs a PATH");
    return pointerReply(app.ui().clickPath(path));
  });
  d.addCommand("press", [&app](const std::string& path) {
    if (path.empty()) throw DriverError("press needs a PATH");
    return pointerReply(app.ui().pressPath(path));
  });
  d.addCommand("release", [&app](const std::string& path) {
    if (path.empty()) throw DriverError("release needs a PATH");
    return pointerReply(app.ui().releasePath(path));
  });
  // The text is the rest of the line as written: a name may begin or end with spaces or hold a '#'.
  d.addCommand(
      "type",
      [&app](const std::string& text) {
        if (!app.ui().events().textInput(text)) throw DriverError("no input field has the focus");
        return Driver::Json::object();
      },
      Driver::Args::Exact);
  d.addCommand("key", [&app](const std::string& args) {
    std::istringstream ss(args);
    std::string name, action;
    // Missing words leave their string empty: a NAME without an action means a tap, while words
    // after the second are ignored.
    ss >> name >> action;
    if (name.empty()) throw DriverError("key needs a NAME");
    if (action.empty()) action = "tap";
    bool ok = false;
    if (action == "tap")
      ok = app.input().tapKey(name);
    else if (action == "down")
      ok = app.input().injectKey(name, true);
    else if (action == "up")
      ok = app.input().injectKey(name, false);
    else
      throw DriverError("key action must be down, up or tap");
    if (!ok) throw DriverError("unknown key " + name);
    return Driver::Json::object();
  });
  d.addCommand("screenshot", [&app](const std::string& file) {
    if (file.empty()) throw DriverError("screenshot needs a FILE");
    std::string error;
    if (!app.renderer().screenshot(file, &error)) throw DriverError("no screenshot: " + error);
    return Driver::Json::object();
  });
  d.addCommand("dump", [&app](const std::string& path) {
    // Stays null when no path is given, and dump receives it like that; a path that finds nothing
    // is an error, not an empty list.
    eng::GameObject* root = nullptr;
    if (!path.empty()) {
      std::string error;
      root = eng::ui::findUiByPath(app.engine(), path, &error);
      if (!root) throw DriverError(error);
    }
    Driver::Json list = Driver::Json::array();
    for (const auto& e : app.ui().dump(root)) {
      Driver::Json item{{"path", e.path}};
      // Null marks an element without text, as distinct from one whose text is empty.
      item["text"] = e.text ? Driver::Json(*e.text) : Driver::Json(nullptr);
      item["interactable"] = e.interactable;
      item["visible"] = e.visible;
      list.push_back(item);
    }
    return Driver::Json{{"ui", list}};
  });
}
