/*
 * Adds script commands and a query that act on the running engine. The handlers hold a reference
 * to the driver and ask it for the engine when they are called, not when they are registered,
 * because registration can come before an engine exists. Failures go out through `error` together
 * with a false or empty result.
 */
#include "app/driver/NumbersDriverCommands.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

void AddDevKeys(platform::ScriptDriver& driver) {
    // The engine does not exist before the first load-scene, so a preamble setting is kept
    // here and handed over when the engine is made.
    auto wanted = std::make_shared<std::optional<bool>>();
    // The driver has one such hook, so the function already set is kept and called first;
    // overwriting it would switch off whatever an earlier registration does to a new engine.
    auto previous = driver.onEngineCreated;
    driver.onEngineCreated = [previous, wanted](platform::ScriptDriver& d) {
        if (previous) previous(d);
        // Tests whether a setting was given, not its value: `off` is handed over too, while a
        // script without the command leaves the engine's own value. The setting stays stored, so
        // an engine made later gets it as well.
        if (*wanted) d.engine()->developerKeys = **wanted;
    };
    driver.AddCommand("dev-keys",
                      [&driver, wanted](const platform::ScriptDriver::Args& t, std::string& error) {
                          if (t.size() != 2 || (t[1] != "on" && t[1] != "off")) {
                              error = "write: dev-keys on|off";
                              return false;
                          }
                          *wanted = t[1] == "on";
                          if (driver.engine()) driver.engine()->developerKeys = **wanted;
                          return true;
                      });
}

void AddMoveTo(platform::ScriptDriver& driver) {
    driver.AddCommand(
        "move-to", [&driver](const platform::ScriptDriver::Args& t, std::string& error) {
            // t[0] is the command's own name, so two selectors make a size of 3.
            if (t.size() != 3) {
                error = "write: move-to SELECTOR TARGET_SELECTOR";
                return false;
            }
            if (!driver.engine()) {
                error = "the game has not started: begin the script with load-scene 0";
                return false;
            }
            auto resolver = driver.resolver();
            // Both selectors are resolved before anything moves, so a failed lookup leaves the
            // scene as it was.
            platform::Object* moved = resolver.FindObject(t[1], error);
            if (!moved) return false;
            platform::Object* target = resolver.FindObject(t[2], error);
            if (!target) return false;
            moved->SetPosition(target->position());
            // A ball waiting in the pool is out of the physics world; put into the machine,
            // it comes back in, as a dropped one does.
            if (moved->CompareTag("Ball"))
                if (auto* collider = moved->GetComponent<platform::Collider>())
                    collider->SetEnabled(true);
            return true;
        });
}

void AddClickable(platform::ScriptDriver& driver) {
    // Unlike a command's, a query's arguments come without its name, so the selector is a[0]. An
    // object without a button is an error rather than "false", which keeps a wrong selector apart
    // from a button that cannot be pressed.
    driver.AddQuery("clickable", 1,
                    [&driver](const platform::ScriptDriver::Args& a,
                              std::string& error) -> std::optional<std::string> {
                        if (!driver.engine()) {
                            error = "the game has not started: begin the script with load-scene 0";
                            return std::nullopt;
                        }
                        platform::Object* o = driver.resolver().FindObject(a[0], error);
                        if (!o) return std::nullopt;
                        auto* button = o->GetComponent<platform::Button>();
                        if (!button) {
                            error = a[0] + " is not a button";
                            return std::nullopt;
                        }
                        return button->Clickable() ? "true" : "false";
                    });
}

}  // namespace

void RegisterNumbersDriverCommands(platform::ScriptDriver& driver) {
    AddDevKeys(driver);
    AddMoveTo(driver);
    AddClickable(driver);
}

}  // namespace app
