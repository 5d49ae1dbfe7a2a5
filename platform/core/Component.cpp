/*
 * Passes routine calls on to the engine with the component as their owner, and formats floats as
 * short text.
 */
#include "platform/core/Component.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

Engine& Component::engine() const {
    return object_->engine();
}

void Component::StartCoroutine(Routine routine) {
    engine().AddRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
    engine().StopRoutines(this);
}

Object* ObjectOf(Component* c) {
    return c ? &c->gameObject() : nullptr;
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Adds digits until the text reads back as the same float: 0.1f stops at "0.1", and nine
    // digits are enough for any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace platform
