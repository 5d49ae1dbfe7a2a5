/*
 * Turns the UI model into shapes and text in a UiBatch. Draw walks the tree and hands each object,
 * with its alpha, to DrawWidget, which layers the parts from back to front: modal shade,
 * background, image or button, ad, text. What is added later lies on top, so the order of the
 * steps matters. Nothing is flushed here; that is left to the caller.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/AdView.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {

namespace {

// How far a held button sinks: onto the shadow its body casts at rest.
constexpr float kPressSink = 4;

// Scales the colour's own alpha instead of replacing it: 0.92 at a widget alpha of 0.5 gives 0.46.
Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

TextAlign AlignOf(Text::Align a) {
    switch (a) {
        case Text::Align::Left:
            return TextAlign::Left;
        case Text::Align::Right:
            return TextAlign::Right;
        case Text::Align::Center:
            break;
    }
    // Center leaves the switch by its break and ends here.
    return TextAlign::Center;
}

}  // namespace

void UiRenderer::Draw(const Engine& engine, UiBatch& batch) {
    WalkUi(engine, [&](const Object& o, float alpha) { DrawWidget(o, alpha, batch); });
}

void UiRenderer::DrawWidget(const Object& o, float alpha, UiBatch& batch) {
    const auto* rect = o.GetComponent<UiRect>();
    const UiBox placed = PlacedRect(o);
    float x = placed.x, y = placed.y, w = placed.width, h = placed.height;
    // An empty box skips everything, a modal panel's shade included.
    if (w <= 0 || h <= 0) return;
    // An open modal panel dims the screen behind it: what lies there is out of reach.
    if (rect->modal) {
        const Stage& stage = o.engine().stage;
        // Added before the panel's own background, so it covers the widgets walked earlier but not
        // the panel.
        batch.Rect(0, 0, stage.width, stage.height, Faded(theme_.modalShade, alpha));
    }
    if (rect->background) {
        if (theme_.panelRadius > 0)
            batch.RoundedRect(x, y, w, h, theme_.panelRadius, Faded(*rect->background, alpha));
        else
            batch.Rect(x, y, w, h, Faded(*rect->background, alpha));
    }
    auto* image = o.GetComponent<Image>();
    auto* button = o.GetComponent<Button>();
    if (image && button) {
        Color c = image->color;
        // Goes 65% of the way to the tint: a channel of 1.0 with a tint of 0.4 becomes 0.61.
        if (!button->interactable || !button->enabled) c = Mix(c, theme_.disabledTint, 0.65f);
        float r = theme_.buttonRadius;
        // The shadow stays put when the button is held. Its offset of 4 must equal kPressSink, or
        // the sunk body would not cover it exactly.
        batch.RoundedRect(x, y + 4, w, h, r, Faded(Shade(c, 0.6f), alpha * c.a));
        // Held down: sunk onto its shadow, darker, its shine dimmed.
        const bool held = button->pressed && button->Clickable();
        const float sink = held ? kPressSink : 0;
        batch.RoundedRect(x, y + sink, w, h, r, Faded(held ? Shade(c, 0.78f) : c, alpha));
        batch.RoundedRect(x + 4, y + 3 + sink, w - 8, h * 0.42f, r * 0.8f,
                          Faded({1, 1, 1, held ? 0.08f : 0.18f}, alpha * c.a));
    } else if (image && image->sprite == "error") {
        // The shorter side decides, so the disc fits: a 200 by 100 box gives radius 50 and a mark
        // of size 70.
        float radius = std::min(w, h) / 2;
        batch.Disc(x + w / 2, y + h / 2, radius, Faded({0.9f, 0.15f, 0.2f, 0.92f}, alpha));
        batch.Text("!", {x, y, w, h, radius * 1.4f}, Faded({1, 1, 1, 1}, alpha));
    } else if (image) {
        batch.Rect(x, y, w, h, Faded(image->color, alpha));
    }
    if (auto* ad = o.GetComponent<AdView>(); ad && !ad->network.empty()) {
        batch.RoundedRect(x, y, w, h, 8, Faded(theme_.adBackground, alpha));
        char line[160];
        // Long names are cut to the buffer, at most 159 characters and the terminator.
        std::snprintf(line, sizeof line, "AD  %s  (%s)", ad->kind.c_str(), ad->network.c_str());
        float size = std::min(40.0f, h * 0.35f);
        // With a countdown the label gets the upper 60% and the seconds the band from 50% to 90%.
        batch.Text(line, {x, y, w, h * (ad->secondsLeft > 0 ? 0.6f : 1.0f), size},
                   Faded(theme_.adText, alpha));
        if (ad->secondsLeft > 0) {
            std::snprintf(line, sizeof line, "%.0f", static_cast<double>(ad->secondsLeft));
            batch.Text(line, {x, y + h * 0.5f, w, h * 0.4f, size}, Faded(theme_.adText, alpha));
        }
    }
    if (auto* text = o.GetComponent<Text>(); text && !text->text.empty()) {
        // A held button's caption sinks with it.
        const Button* owner = button       ? button
                              : o.parent() ? o.parent()->GetComponent<Button>()
                                           : nullptr;
        // Only the object's own button or its direct parent's counts.
        if (owner && owner->pressed && owner->Clickable()) y += kPressSink;
        TextBox box{x, y, w, h, text->fontSize, AlignOf(text->align)};
        float off = theme_.textShadowOffset;
        if (off > 0) {
            TextBox shadow = box;
            shadow.x += off;
            shadow.y += off;
            // Added before the caption so it lies beneath, and fades with the text's own alpha
            // too.
            batch.Text(text->text, shadow, Faded(theme_.textShadow, alpha * text->color.a));
        }
        batch.Text(text->text, box, Faded(text->color, alpha));
    }
}

Button* UiRenderer::HitTest(const Engine& engine, float x, float y) {
    return HitTestUi(engine, x, y).button;
}

}  // namespace platform
