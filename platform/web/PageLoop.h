// The page's game loop: the browser calls the game's start in steps and then the window's
// frames, one each animation frame, and pauses them by itself in a hidden tab.
#pragma once

#include <functional>
#include <vector>

namespace platform {
class DesktopWindow;
class Engine;
}  // namespace platform

namespace platform::web {

// One piece of the game's start; its exit status, 0 to go on.
using PageStep = std::function<int()>;

// Runs the steps one an animation frame, so the browser paints the loading screen and answers
// the player between them, and returns at once. A step that fails ends the start and tells the
// page (Module.onGameStartFailed(status), site/game-page.js). The last step hands over the
// window's frames (RunPageFrames).
void StartPage(std::vector<PageStep> steps);

// The window's frames, after the start's steps: the window and the engine must then live as
// long as the page. The page hears of the first frame drawn (Module.onGameFirstFrame). When the
// engine quits, the frames stop and the page decides where the player goes (Module.onGameQuit).
void RunPageFrames(DesktopWindow& window, Engine& engine);

}  // namespace platform::web
