// What a backend provides, as a checklist for the next one (a phone app beside the desktop's
// and the page's): each item names the interface of the core that the backend fills in and
// where the two backends today fill it in. The core and the game see only these
// interfaces; the app that knows the backend wires them (app/WindowHost.cpp, app/DesktopHost.cpp,
// app/web/main.cpp). A backend draws with the shared renderer (platform/render/FrameRenderer.h)
// or with its own, and may include the core and the renderer but never the game or the app.
//
// 1. Window and frame: a surface of the game's portrait shape, and a loop that calls
//    Engine::Frame with the real time since the last frame (FrameClock's rules: at most half
//    a second, nothing for the time away), sets Engine::stage to the surface's shape each
//    frame, draws in Engine::onDraw and honours Engine::screen. Desktop: DesktopWindow's Run
//    (platform/desktop); page: the same window, its frames called by the browser
//    (platform/web/PageLoop.h).
// 2. Input: taps to TouchPress::Down and Up in layout pixels (the stage's scale taken off), keys
//    to Engine::input by their names. Desktop and page: DesktopWindow's SDL events.
// 3. Audio out: an AudioBackend in EngineServices::audio that turns each clip's sound name into
//    sound (SynthesizeSound makes the samples). Desktop: MakeSdlAudio (platform/desktop);
//    page: MakeWebAudio (platform/web).
// 4. Store: a SettingsStore in EngineServices::store whose every write lasts when the call
//    returns. Desktop: the SQLite file (OpenHostStore); page: the same on a folder the page
//    keeps (platform/web/WebStore.h).
// 5. Share: a ShareService installed with ShareService::Install: the frame's capture, a
//    picture writer and a share sheet. Desktop: ShareDialog and Png (platform/desktop); page:
//    the browser's share sheet (platform/web/WebShare.h).
// 6. URL opener: Engine::openUrl, and Engine::urlNotOpened for a refusal that comes later.
//    Desktop: OpenUrlInSystemBrowser; page: a new tab (platform/web/WebUrlOpener.h).
// 7. Clock: a DeviceClock in EngineServices::clock (the device's time and UTC offset) and the
//    device's language in EngineServices::language. Desktop and page: MakeSystemClock and
//    SystemLanguageName (platform/device), or a fixed clock for --clock.
#pragma once

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Stage.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/UrlOpener.h"
#include "platform/share/Share.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TouchPress.h"
