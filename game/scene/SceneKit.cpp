/*
 * Creates UI objects and gives them their look from a layout config, looked up by object name.
 * Panel, Label and ButtonObject share one path: create the object, apply its layout entry, then
 * add widgets whose settings may also come from the layout. Rectangles use one common coordinate
 * space, so a child takes its parent's position once, when it is laid out, and does not follow
 * later moves.
 */
#include "game/scene/SceneKit.h"

#include "game/ui/ModalPanel.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTree.h"

namespace game {

using platform::Object;

void SceneKit::ApplyLayout(Object* o) {
    const std::string& n = o->name();
    auto* rect = o->GetComponent<platform::UiRect>();
    if (!rect) rect = o->AddComponent<platform::UiRect>();
    // An entry needs exactly four numbers; with another count it is treated as missing and the
    // parent's rectangle is used.
    auto r = layout_.Floats(n + ".rect");
    if (r.size() == 4) {
        rect->x = r[0];
        rect->y = r[1];
        rect->width = r[2];
        rect->height = r[3];
    } else if (auto* parent = o->parent(); parent && parent->GetComponent<platform::UiRect>()) {
        // Without a layout entry an object fills its parent.
        auto* p = parent->GetComponent<platform::UiRect>();
        rect->x = p->x;
        rect->y = p->y;
        rect->width = p->width;
        rect->height = p->height;
    }
    // Without an entry the present background stays, and so do layer and anchor. Order, modal and
    // tap handling fall back to their defaults instead, which matters when Relayout runs on an
    // object laid out before.
    if (layout_.Has(n + ".background"))
        rect->background = layout_.Colour(n + ".background", {0, 0, 0, 1});
    rect->order = layout_.Int(n + ".order", 0);
    if (layout_.Has(n + ".layer")) {
        platform::UiLayer layer;
        if (platform::ParseUiLayer(layout_.Text(n + ".layer"), layer))
            rect->layer = static_cast<int>(layer);
        else
            platform::Log::Warning("layout: " + n + ".layer = " + layout_.Text(n + ".layer") +
                                   " is no layer; write game, panel, dialog, ad or toast");
    }
    if (layout_.Has(n + ".anchor")) {
        platform::UiAnchor anchor;
        if (platform::ParseUiAnchor(layout_.Text(n + ".anchor"), anchor))
            rect->anchor = anchor;
        else
            platform::Log::Warning("layout: " + n + ".anchor = " + layout_.Text(n + ".anchor") +
                                   " is no anchor; write top, bottom, centre or fill");
    }
    // Read after the layer, since the check below depends on both. The test for an existing
    // ModalPanel keeps a second layout pass from adding another.
    rect->modal = layout_.Text(n + ".modal", "false") == "true";
    // Panels (not dialogs inside them) replace one another.
    if (rect->modal && rect->layer == static_cast<int>(platform::UiLayer::Panel) &&
        !o->GetComponent<ModalPanel>())
        o->AddComponent<ModalPanel>();
    rect->takesTaps = layout_.Text(n + ".taps", "take") != "through";
}

std::string SceneKit::Caption(const platform::Config& values, const std::string& key) const {
    const std::string localized = key + (korean() ? "Kor" : "Eng");
    // For "title" on a Korean device, "titleKor" is used if present, otherwise plain "title".
    return values.Has(localized) ? values.Text(localized) : values.Text(key);
}

Object* SceneKit::Panel(const std::string& name, Object* parent, bool active) {
    Object* o = engine_.CreateObject(name, parent);
    ApplyLayout(o);
    o->SetActive(active);
    return o;
}

Object* SceneKit::Label(const std::string& name, Object* parent, const std::string& text) {
    Object* o = engine_.CreateObject(name, parent);
    ApplyLayout(o);
    auto* label = o->AddComponent<platform::Text>();
    // A layout text wins over the caller's, and has no language suffix, so it shows in both
    // languages.
    label->text = layout_.Text(name + ".text", text);
    label->fontSize = layout_.Float(name + ".font", 32);
    label->color = layout_.Colour(name + ".color", {1, 1, 1, 1});
    return o;
}

Object* SceneKit::ButtonObject(const std::string& name, Object* parent,
                               const std::string& caption) {
    Object* o = engine_.CreateObject(name, parent);
    ApplyLayout(o);
    o->AddComponent<platform::Button>();
    auto* image = o->AddComponent<platform::Image>();
    image->color = layout_.Colour(name + ".color", {0.95f, 0.75f, 0.2f, 1});
    // Made after the button's own layout, so it can copy that rectangle. CaptionOf finds it by
    // this "Label" suffix.
    Label(name + "Label", o, caption);
    return o;
}

platform::Button* SceneKit::Wire(Object* button, platform::Component* target,
                                 const std::string& handler, std::optional<std::string> argument) {
    // The object must already carry a Button, as those from ButtonObject do.
    auto* b = button->GetComponent<platform::Button>();
    b->Wire(target, handler, std::move(argument));
    return b;
}

void SceneKit::PlaceIn(Object* o, const Object* frame, const std::vector<float>& offset) {
    auto* r = o->GetComponent<platform::UiRect>();
    auto* f = frame->GetComponent<platform::UiRect>();
    // If a rectangle is missing or the offset does not have four numbers, the object stays where
    // it is.
    if (!r || !f || offset.size() != 4) return;
    // Only the position is relative: a frame at (100, 200) with offset 10 20 50 30 gives (110,
    // 220), sized 50 by 30.
    r->x = f->x + offset[0];
    r->y = f->y + offset[1];
    r->width = offset[2];
    r->height = offset[3];
}

Object* SceneKit::CaptionOf(Object* button) {
    for (auto* child : button->children())
        if (child->name() == button->name() + "Label") return child;
    // Callers that use the result directly rely on the button having come from ButtonObject.
    return nullptr;
}

}  // namespace game
