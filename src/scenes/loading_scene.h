#pragma once
namespace eng {
class Engine;
}
// The loading scene's object tree: the two logos, the progress bar and the controller.
void BuildLoadingScene(eng::Engine& engine);
