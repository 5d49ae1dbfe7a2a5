// The page's game loop: the browser calls the window's frames, one each animation frame, and
// pauses them by itself in a hidden tab.
#pragma once

namespace platform {
class DesktopWindow;
class Engine;
}  // namespace platform

namespace platform::web {

// Hands the window's frames to the browser and returns at once: the window and the engine
// must then live as long as the page. When the engine quits, the frames stop and the page
// decides where the player goes (Module.onGameQuit, site/game-page.js).
void RunPageFrames(DesktopWindow& window, Engine& engine);

}  // namespace platform::web
