// The page's read-only test hook: a browser test finds out where a button is and what the
// game shows by asking the driver's queries (`rect SEL`, `active SEL`, `store KEY`, ...)
// about the game as the player plays it, then touches the page at that place itself. Nothing
// is changed through it: no commands, no frames. platform/web/site/test-hook.js is its page
// side (window.lottoTestHook).
#pragma once

namespace platform {
class Engine;
}

namespace app {

// From now on the hook answers about `engine`, which must outlive the page's run.
void InstallTestHook(platform::Engine& engine);

}  // namespace app
