/*
 * Turns wiring by name into calls and keeps simple widget state. Wiring looks a handler up once
 * through the target's reflection and stores the callable with a token of the target's life; a
 * click then goes through those stored bindings and tests each again before calling it. The label
 * helpers and the animation player only write or read fields that the drawing side picks up.
 */
#include "platform/ui/Widgets.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {

bool Button::Clickable() const {
    return gameObject().activeInHierarchy() && enabled && interactable;
}

bool Button::Click() {
    if (!Clickable()) return false;
    // Copy: a handler may rewire or destroy this button (a scene load, for example).
    auto bindings = onClick;
    for (auto& binding : bindings) {
        // Tested inside the loop, so a target destroyed by an earlier handler of the same click is
        // skipped too. It comes first because the messages below read the target; a null target
        // also stops here.
        if (!binding.live()) {
            // A handler on a component that is gone (a singleton copy that removed itself,
            // say) is skipped rather than called into freed memory.
            Log::Warning("button " + gameObject().name() + ": the target of " + binding.handler +
                         " is gone; wire the button to a component that lives as long");
            continue;
        }
        if (!binding.resolved()) {
            Log::Error(std::string("button ") + gameObject().name() + ": " +
                       binding.target->TypeName() + " has no handler " + binding.handler);
            continue;
        }
        if (std::string fault = binding.ArgumentFault(); !fault.empty()) {
            Log::Error("button " + gameObject().name() + ": " + binding.target->TypeName() + "." +
                       fault);
            continue;
        }
        binding.call.call(binding.argument);
    }
    // True means the click was accepted, even if every binding was skipped or none is wired.
    return true;
}

void Button::Wire(Component* target, std::string handler, std::optional<std::string> argument) {
    Binding binding{target, std::move(handler), std::move(argument), {}, {}};
    if (target) {
        binding.alive = target->AliveToken();
        Reflector reflector;
        target->Reflect(reflector);
        auto it = reflector.Handlers().find(binding.handler);
        if (it != reflector.Handlers().end())
            binding.call = it->second;
        else
            Log::Error(std::string("button ") + gameObject().name() + ": " + target->TypeName() +
                       " has no handler " + binding.handler +
                       "; wire it to one the component reflects, or reflect it there");
        // An unresolved handler gives an empty fault, so a missing name is logged once, not twice.
        if (std::string fault = binding.ArgumentFault(); !fault.empty())
            Log::Error("button " + gameObject().name() + ": " + target->TypeName() + "." + fault);
    }
    // A faulty binding is kept as well; each click reports and skips it.
    onClick.push_back(std::move(binding));
}

std::string LabelText(const Object* label) {
    if (!label) return "";
    if (auto* t = label->GetComponent<Text>()) return t->text;
    if (auto* t3 = label->GetComponent<TextMesh3D>()) return t3->text;
    return "";
}

void SetLabelText(Object* label, const std::string& text) {
    if (!label) return;
    if (auto* t = label->GetComponent<Text>()) t->text = text;
    if (auto* t3 = label->GetComponent<TextMesh3D>()) t3->text = text;
}

void Animation::Play(const std::string& state) {
    playing = state;
    // Playing the same state again restarts it, since the start time moves to now.
    startedAt = engine().time.time;
}

}  // namespace platform
