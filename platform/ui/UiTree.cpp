/*
 * Puts the object tree into one back-to-front order and answers both drawing and tapping from it.
 * WalkUi passes over the tree once per layer, and WalkLayer hands on the objects of that layer,
 * parents first. HitTestUi runs the same walk and keeps the last match, so what is drawn on top is
 * what a tap reaches. Nothing is remembered between calls.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/AdView.h"
#include "platform/ui/Widgets.h"

namespace platform {

namespace {

int OrderOf(const Object* o) {
    auto* r = o->GetComponent<UiRect>();
    return r ? r->order : 0;
}

// A layer can only rise on the way down: a panel (1) inside a dialog (2) stays on 2.
int LayerOf(const Object& o, int inherited) {
    auto* rect = o.GetComponent<UiRect>();
    return rect && rect->layer ? std::max(inherited, *rect->layer) : inherited;
}

template <class Visit>
void WalkLayer(const Object& o, int layer, int inherited, float alpha, const Visit& visit) {
    // An inactive object hides its whole subtree.
    if (!o.activeSelf()) return;
    int own = LayerOf(o, inherited);
    if (own > layer) return;  // children are never below their parent's layer
    alpha *= o.alpha;
    // An object on a lower layer is not visited in this pass, but its children still are walked,
    // since they may sit higher.
    if (own == layer && o.GetComponent<UiRect>()) visit(o, alpha);
    const auto& children = o.children();
    if (children.empty()) return;
    if (std::all_of(children.begin(), children.end(),
                    [](const Object* c) { return OrderOf(c) == 0; })) {
        for (const Object* child : children) WalkLayer(*child, layer, own, alpha, visit);
        return;
    }
    std::vector<const Object*> sorted(children.begin(), children.end());
    // The sort must be stable so that siblings of equal order keep their place in the child list;
    // a negative order goes behind the default 0.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Object* a, const Object* b) { return OrderOf(a) < OrderOf(b); });
    for (const Object* child : sorted) WalkLayer(*child, layer, own, alpha, visit);
}

// The nearest ancestor with an anchor decides when the object has none. An inherited Fill becomes
// Centre, so only an object that asks for Fill itself gets it.
UiAnchor AnchorOf(const Object& o) {
    if (auto* own = o.GetComponent<UiRect>(); own && own->anchor) return *own->anchor;
    for (const Object* p = o.parent(); p; p = p->parent())
        if (auto* r = p->GetComponent<UiRect>(); r && r->anchor)
            return *r->anchor == UiAnchor::Fill ? UiAnchor::Centre : *r->anchor;
    return UiAnchor::Centre;
}

// Whether the object stops a finger where it is drawn.
bool TakesTaps(const Object& o, const UiRect& rect) {
    if (!rect.takesTaps || rect.width <= 0 || rect.height <= 0) return false;
    // For an ad view only the network counts, so an empty one lets taps through even with a
    // background.
    if (auto* ad = o.GetComponent<AdView>()) return !ad->network.empty();
    return rect.background || o.GetComponent<Button>() || o.GetComponent<Image>();
}

}  // namespace

bool ParseUiLayer(const std::string& name, UiLayer& layer) {
    static const std::pair<const char*, UiLayer> names[] = {{"game", UiLayer::Game},
                                                            {"panel", UiLayer::Panel},
                                                            {"dialog", UiLayer::Dialog},
                                                            {"ad", UiLayer::Ad},
                                                            {"toast", UiLayer::Toast}};
    for (auto [n, l] : names)
        if (name == n) {
            layer = l;
            return true;
        }
    return false;
}

void WalkUi(const Engine& engine, const std::function<void(const Object&, float alpha)>& visit) {
    auto roots = engine.Objects();
    std::erase_if(roots, [](const Object* o) { return o->parent() != nullptr; });
    // Layers form the outer loop, so a dialog under the first root still comes after a panel under
    // the last.
    for (int layer = 0; layer < kUiLayers; ++layer)
        for (const Object* root : roots) WalkLayer(*root, layer, 0, 1.0f, visit);
}

UiHit HitTestUi(const Engine& engine, float x, float y) {
    UiHit hit;
    WalkUi(engine, [&](const Object& o, float) {
        auto* rect = o.GetComponent<UiRect>();
        auto* self = const_cast<Object*>(&o);
        // This comes before the bounds test: a modal object discards every earlier hit, even for a
        // tap outside its rectangle. Its children come later and can still take the tap.
        if (rect->modal) hit = {self, nullptr};
        if (!PlacedRect(o).Inside(x, y) || !TakesTaps(o, *rect)) return;
        auto* button = self->GetComponent<Button>();
        // A button that is not clickable still replaces the hit, with a null button, so the tap
        // does not fall through to what lies beneath.
        hit = {self, button && button->Clickable() ? button : nullptr};
    });
    return hit;
}

bool ParseUiAnchor(const std::string& name, UiAnchor& anchor) {
    static const std::pair<const char*, UiAnchor> names[] = {{"centre", UiAnchor::Centre},
                                                             {"top", UiAnchor::Top},
                                                             {"bottom", UiAnchor::Bottom},
                                                             {"fill", UiAnchor::Fill}};
    for (auto [n, a] : names)
        if (name == n) {
            anchor = a;
            return true;
        }
    return false;
}

// Without a UiRect the box is all zero, and Inside is false for every point.
UiBox PlacedRect(const Object& o) {
    auto* rect = o.GetComponent<UiRect>();
    if (!rect) return {};
    UiBox box{rect->x, rect->y, rect->width, rect->height};
    o.engine().stage.Place(AnchorOf(o), box.x, box.y, box.width, box.height);
    return box;
}

bool UiCentre(const Object& o, float& x, float& y) {
    if (!o.GetComponent<UiRect>()) return false;
    UiBox box = PlacedRect(o);
    x = box.x + box.width / 2;
    y = box.y + box.height / 2;
    return true;
}

}  // namespace platform
