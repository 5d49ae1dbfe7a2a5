// The player's touches: press (a tap at a button's centre that must reach it), call (its
// handler directly) and tap (a point of the layout), all through the UI's hit test.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/core/Reflect.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {

// A selector that names a handler gives the buttons wired to it; any other gives its object and
// that object's button. An object without a button still succeeds with an empty list, which rect
// and hit accept and Press refuses.
bool ScriptDriver::PressTargets(const std::string& text, std::vector<Button*>& buttons,
                                Object*& object, std::string& error) {
    auto resolver = SelectorResolver(*engine_);
    auto s = Selector::Parse(text, error);
    if (!s) return false;
    Reflector handlers;
    Component* target = nullptr;
    if (!s->member.empty()) {
        target = resolver.FindComponent(*s, error);
        if (!target) return false;
        target->Reflect(handlers);
    }
    // A member that is no handler falls through to the plain object lookup below.
    if (target && handlers.Handlers().count(s->member)) {
        // Without a filter in the selector, a button wired to any instance of the component type
        // matches; with one, only the instance found above. The argument counts only if the
        // selector gives one. live() is tested before the target is used.
        for (auto* button : engine_->FindComponents<Button>())
            for (auto& b : button->onClick)
                if (b.live() && b.target->TypeName() == s->component && b.handler == s->member &&
                    (s->filterField.empty() || b.target == target) &&
                    (!s->argument || b.argument == s->argument)) {
                    buttons.push_back(button);
                    // One match is enough, so a button with two matching bindings is listed once.
                    break;
                }
        if (buttons.empty()) {
            error = "no button is wired to " + text;
            return false;
        }
        // The one a press would click: the first live button a tap reaches, else the
        // first live one, else the first.
        object = &buttons.front()->gameObject();
        Object* reached = nullptr;
        // Walks backwards so that the last write belongs to the earliest button. With A not
        // clickable, B covered and C reachable, C sets both pointers, B sets only object, and the
        // result is C; if C were covered too, it would be B.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if (!(*it)->Clickable()) continue;
            float x = 0, y = 0;
            object = &(*it)->gameObject();
            if (UiCentre(*object, x, y) && HitTestUi(*engine_, x, y).button == *it)
                reached = object;
        }
        if (reached) object = reached;
        // Run fails a line whose error is not empty, even if the command returned true, so no
        // lookup text may remain.
        error.clear();
        return true;
    }
    object = resolver.FindObject(text, error);
    if (!object) return false;
    if (auto* button = object->GetComponent<Button>()) buttons.push_back(button);
    error.clear();
    return true;
}

// The direct form finds the handler by reflection and calls it; the other form clicks a button
// through the hit test.
bool ScriptDriver::Press(const std::string& text, bool direct, std::string& error) {
    if (!RequireEngine(error)) return false;
    if (direct) {
        auto s = Selector::Parse(text, error);
        if (!s) return false;
        Reflector handlers;
        Component* target = nullptr;
        if (!s->member.empty()) {
            target = SelectorResolver(*engine_).FindComponent(*s, error);
            if (!target) return false;
            target->Reflect(handlers);
        }
        if (!target || !handlers.Handlers().count(s->member)) {
            error = s->component + " has no handler " + s->member;
            return false;
        }
        const Handler& handler = handlers.Handlers().at(s->member);
        // The argument is checked before the call, so a wrong one is reported and the handler does
        // not start.
        if (std::string fault = handler.check(s->argument); !fault.empty()) {
            error = s->component + "." + fault;
            return false;
        }
        handler.call(s->argument);
        return true;
    }
    std::vector<Button*> candidates;
    Object* object = nullptr;
    if (!PressTargets(text, candidates, object, error)) return false;
    if (candidates.empty()) {
        error = text + " is not a button";
        return false;
    }
    // A press is a finger on the centre of the button: it clicks only what a tap there
    // reaches, so a button under a banner, an ad or a panel cannot be pressed.
    std::string covered;
    // Clicks the first candidate that its own centre reaches and tries the next when one is
    // covered. Only the first obstacle is kept for the message.
    for (auto* button : candidates) {
        if (!button->Clickable()) continue;
        float x = 0, y = 0;
        if (!UiCentre(button->gameObject(), x, y)) {
            if (covered.empty())
                covered = "cannot press " + text + ": the button \"" + button->gameObject().name() +
                          "\" has no place on the screen";
            continue;
        }
        UiHit hit = HitTestUi(*engine_, x, y);
        // The error is still empty here, so if Click returns false, Run reports "command failed".
        if (hit.button == button) return button->Click();
        if (covered.empty())
            covered = "cannot press " + text + ": the button \"" + button->gameObject().name() +
                      "\" is covered by " + (hit.object ? hit.object->name() : "nothing") + " at " +
                      std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
    }
    if (!covered.empty()) {
        error = covered;
        return false;
    }
    // Reached only when no candidate was clickable; the first one stands for all in the message.
    Button* b = candidates.front();
    error =
        "cannot press " + text + ": the button \"" + b->gameObject().name() + "\" is " +
        (!b->gameObject().activeInHierarchy() ? "not active"
                                              : (!b->enabled ? "disabled" : "not interactable"));
    return false;
}

bool ScriptDriver::Tap(const Args& t, std::string& error) {
    if (!RequireEngine(error)) return false;
    std::optional<double> xy[2];
    for (size_t i = 0; i < 2; ++i) {
        // The bounds are left open so that a number such as -1 gets the "off the screen" message
        // below, not "not a number".
        xy[i] = ParseDecimal(t[1 + i], -HUGE_VAL, HUGE_VAL);
        if (!xy[i]) {
            error = "tap: \"" + t[1 + i] + "\" is not a number of layout pixels";
            return false;
        }
    }
    // A finger lands on the screen: the layout's rectangle, edges included.
    const double size[2] = {kLayoutWidth, kLayoutHeight};
    for (size_t i = 0; i < 2; ++i)
        if (*xy[i] < 0 || *xy[i] > size[i]) {
            error = "tap: " + t[1 + i] + " is off the screen (x is from 0 to " +
                    std::to_string(kLayoutWidth) + ", y from 0 to " +
                    std::to_string(kLayoutHeight) + ")";
            return false;
        }
    const float x = static_cast<float>(*xy[0]), y = static_cast<float>(*xy[1]);
    // Unlike press, a tap that meets no button, or whose Click returns false, still succeeds.
    if (Button* button = HitTestUi(*engine_, x, y).button) button->Click();
    return true;
}

}  // namespace platform
