/*
 * Connects the game to pictures, on screen and off. Both ways of playing give the share service a
 * capture function and the PNG writer: RunWindow captures from its window, while a headless script
 * captures through an offscreen renderer that the driver's screenshot command uses too. The
 * capture functions hold references to a local window or to the driver, so both run functions have
 * the service installed during play and take it out at the end.
 */
#include "app/DesktopHost.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/GameHost.h"
#include "app/Version.h"
#include "app/WindowHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/OffscreenRenderer.h"
#include "platform/desktop/Png.h"
#include "platform/desktop/ShareDialog.h"
#include "platform/share/Share.h"
#include "platform/store/SettingsStore.h"

namespace app {

void AttachOffscreenPictures(platform::ScriptDriver& driver) {
    auto renderer = std::make_shared<platform::OffscreenRenderer>();
    // The lambda keeps the renderer alive through its shared pointer but only refers to the
    // driver, which must outlive both the screenshot command and the installed service.
    auto capture = [renderer, &driver](platform::RgbImage& image, std::string& error) {
        // The engine is asked for at each capture, since a script can want a picture before a
        // scene is loaded.
        if (!driver.engine()) {
            error = "no scene is loaded yet";
            return false;
        }
        return renderer->Capture(*driver.engine(), image, error);
    };
    driver.screenshot = [capture](const std::string& file, std::string& error) {
        platform::RgbImage image;
        if (!capture(image, error)) {
            error = "screenshot " + file + ": " + error;
            return false;
        }
        if (!platform::WritePng(file, image, error)) {
            error = "screenshot " + file + ": " + error;
            return false;
        }
        return true;
    };
    auto service = std::make_unique<platform::ShareService>();
    service->capture = capture;
    service->writePicture = platform::WritePng;
    platform::ShareService::Install(std::move(service));
}

int RunScriptWithPictures(const platform::HostOptions& options, const std::string& path) {
    return RunScript(options, path, [](platform::ScriptDriver& driver, bool done) {
        if (!done)
            AttachOffscreenPictures(driver);
        else
            platform::ShareService::Install(nullptr);
    });
}

namespace {

// The window as docks show it: tied to the desktop entry by its class, with the entry's icon
// (drawn with the others by tools/make_icon).
platform::WindowLook GameWindowLook() {
    platform::WindowLook look{"Lucky Ball Machine", app::kAppId, {}};
    const std::string icon = platform::Resources::AssetDirectory() + "/ui/icon.png";
    bool hasAlpha = false;
    std::string error;
    if (!platform::ReadPng(icon, look.icon, hasAlpha, error)) {
        platform::Log::Warning("no window icon: " + error);
        // The icon is optional: a failed read costs a warning, and the look goes on with an empty
        // picture.
        look.icon = {};
    }
    return look;
}

}  // namespace

int RunWindow(const platform::HostOptions& options) {
    platform::DesktopWindow window;
    std::string error;
    if (!window.Open(GameWindowLook(), error)) {
        platform::Log::Error(error);
        return 1;
    }
    auto engine = MakeWindowEngine(options);
    auto service = std::make_unique<platform::ShareService>();
    service->capture = [&window](platform::RgbImage& image, std::string& e) {
        return window.Capture(image, e);
    };
    service->writePicture = platform::WritePng;
    service->sheet = std::make_unique<platform::DesktopShareSheet>(*engine);
    platform::ShareService::Install(std::move(service));
    engine->LoadScene(0);
    window.Run(*engine);
    // Taken out while the window still exists, because the service's capture refers to this local
    // variable.
    platform::ShareService::Install(nullptr);
    return 0;
}

}  // namespace app
