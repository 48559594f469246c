#pragma once
// Builds the menu's main sub-screens and their dialogs into the menu canvas: the bottom bar with
// its three tabs, attribute training, the shop with its list item template and buy dialog, the
// task panel with its card template, the task banner and the rating dialog. Every place, size and
// text style is in this file's layout, so a designer retunes a screen in one spot.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// Into "BackImage/MainMenu" (`mainMenu`), after the start screen and before the top bar, so the
// bars and dialogs draw over the sub-screens.
void BuildMenuScreens(eng::Engine& engine, eng::GameObject& mainMenu);
// The dialogs, built after the top bar so they draw over it.
void BuildMenuDialogs(eng::Engine& engine, eng::GameObject& mainMenu);
// The task banner, over what `parent` already holds (the menu's main menu, the match's canvas); it
// drops to `topInset` canvas units below the top edge (below the menu's top bar).
void BuildTaskCompleteBanner(eng::GameObject& parent, float topInset = 0);
// Asks for every sprite these screens use, so the scene draws them together.
void AskMenuScreensSprites();
