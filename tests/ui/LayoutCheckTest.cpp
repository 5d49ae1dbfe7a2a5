// Every screen and panel, in Korean and English and with either network's banner, is laid
// out so a player can use it: no two shown labels' texts lie on each other unless one label
// holds the other, every text fits its box at its font size with glyphs the shipped fonts
// have, a tap at the centre of every shown button reaches it, and every shown button is a
// fingertip wide and high on a phone and lies in the safe area. The tour runs on the design's
// own 720 x 1280 and on phones of three portrait shapes (16:9, 19.5:9 with a notch and a home
// bar, 21:9), where the top band hangs from the safe area's top and the bottom rows stand on
// its bottom; held sideways, a phone shows only the "turn your phone" screen. Checked on the
// UI model, headless; a failure names the screen, the objects and their rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/driver/GameDriver.h"
#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/Theme.h"
#include "platform/ui/AdView.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace {

using platform::Object;
using platform::UiRect;

// 9 mm, a fingertip, on a phone: a CSS pixel is 1/96 inch, so 9 mm is 34 of them; in layout
// pixels that is 34 over the stage's CSS pixels per layout pixel (390 / 720 where the layout's
// 720 pixels fill a viewport 390 CSS pixels wide).
constexpr float kFingerCss = 34.0f;

// A screen the tour runs on, in CSS pixels, with its safe area's insets.
struct Shape {
    const char* name;
    float width, height;
    platform::StageInsets insets;
    bool touch;
};
// The design itself (the headless stage, at 390 CSS pixels wide), three phones as wide, and a
// narrow one (360 CSS pixels, many phones' width): there the layout's pixels are smallest,
// so a button 64 high, 8.5 mm on it, fails where the others still pass.
const Shape kPortraits[] = {
    {"720 x 1280", 390, 693.33f, {}, true},
    {"16:9", 390, 693, {}, true},  // no notch: the safe area is the whole screen
    {"19.5:9", 390, 844, {47, 0, 34, 0}, true},
    {"21:9", 390, 910, {47, 0, 34, 0}, true},
    {"20:9, 360 wide", 360, 800, {24, 0, 0, 0}, true},
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool Intersects(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool Holds(const Box& o) const {
        return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
};

std::string Describe(const Object& o, const Box& b) {
    std::ostringstream s;
    s << o.name() << " [" << b.x << " " << b.y << " " << b.w << " " << b.h << "]";
    return s.str();
}

// Where the object is drawn and tapped on the stage.
Box RectOf(const Object& o) {
    platform::UiBox r = platform::PlacedRect(o);
    return {r.x, r.y, r.width, r.height};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LayoutChecker {
  public:
    explicit LayoutChecker(platform::GlyphCache& glyphs) : glyphs_(glyphs) {}

    // The problems of the screen on show, one line each.
    std::vector<std::string> Check(const platform::Engine& engine, const std::string& screen) {
        shown_.clear();
        stage_ = engine.stage;
        const float finger = kFingerCss / cssPerPixel_;
        const Box content{stage_.contentX, stage_.contentY, platform::Stage::kDesignWidth,
                          stage_.contentHeight};
        platform::WalkUi(engine, [&](const Object& o, float alpha) {
            if (alpha > 0.05f) shown_.push_back(&o);
        });
        std::vector<std::string> problems;
        auto fail = [&](const std::string& what) { problems.push_back(screen + ": " + what); };
        std::vector<std::pair<const Object*, Box>> labels;  // in drawing order
        for (size_t i = 0; i < shown_.size(); ++i) {
            const Object& o = *shown_[i];
            if (HiddenByScreen(i)) continue;  // the screen behind an open panel or an ad
            auto* text = o.GetComponent<platform::Text>();
            if (text && !Blank(text->text)) {
                Box ink = Ink(o, *text);
                if (Hidden(ink, i)) continue;
                if (const Object* over = BoxAcross(ink, i))
                    fail(Describe(o, ink) + " \"" + text->text + "\" lies partly under " +
                         Describe(*over, RectOf(*over)));
                if (const Object* over = ButtonOver(ink, i))
                    fail(Describe(o, ink) + " \"" + text->text + "\" runs under the button " +
                         Describe(*over, RectOf(*over)));
                if (auto missing = Missing(text->text); !missing.empty())
                    fail(Describe(o, RectOf(o)) + " shows \"" + text->text +
                         "\": no shipped font has " + missing);
                if (!Fits(o, *text))
                    fail(Describe(o, RectOf(o)) + ": \"" + text->text + "\" does not fit at " +
                         std::to_string(static_cast<int>(text->fontSize)) + " px");
                labels.push_back({&o, ink});
            }
            if (const Object* under = NoticeAcross(i))
                fail("the notice " + Describe(o, RectOf(o)) + " lies across " +
                     Describe(*under, RectOf(*under)));
            auto* button = o.GetComponent<platform::Button>();
            if (button && RectOf(o).w > 0) {
                if (const Object* over = ButtonOver(RectOf(o), i))
                    fail("buttons overlap: " + Describe(o, RectOf(o)) + " and " +
                         Describe(*over, RectOf(*over)));
                if (std::min(RectOf(o).w, RectOf(o).h) < finger)
                    fail("button " + Describe(o, RectOf(o)) + " is smaller than a fingertip (" +
                         std::to_string(static_cast<int>(std::ceil(finger))) + " px a side)");
                if (!content.Holds(RectOf(o)))
                    fail("button " + Describe(o, RectOf(o)) +
                         " lies outside the safe area's content " + Describe(o, content));
                float x = 0, y = 0;
                platform::UiCentre(o, x, y);
                Object* hit = platform::HitTestUi(engine, x, y).object;
                // A button's own shade (the common bar's during the start effect) is the
                // button switched off, as a greyed one is, not something lying over it.
                if (hit != &o && !(hit && Ancestor(o, *hit)))
                    fail("button " + Describe(o, RectOf(o)) + " is covered by " +
                         (hit ? Describe(*hit, RectOf(*hit)) : std::string("nothing")));
            }
        }
        for (size_t a = 0; a < labels.size(); ++a)
            for (size_t b = a + 1; b < labels.size(); ++b) {
                const auto& [la, ia] = labels[a];
                const auto& [lb, ib] = labels[b];
                if (!ia.Intersects(ib) || Ancestor(*la, *lb) || Ancestor(*lb, *la) ||
                    Apart(*la, *lb, ia, ib))
                    continue;
                fail("labels overlap: " + Describe(*la, ia) + " \"" + Text(*la) + "\" and " +
                     Describe(*lb, ib) + " \"" + Text(*lb) + "\" (text boxes)");
            }
        return problems;
    }

    // The CSS pixels of the phone the stage stands for, per layout pixel.
    void SetCssScale(float cssPerPixel) { cssPerPixel_ = cssPerPixel; }

  private:
    static bool Blank(const std::string& t) {
        return t.find_first_not_of(" \n") == std::string::npos;
    }
    static std::string Text(const Object& o) { return o.GetComponent<platform::Text>()->text; }
    static bool Ancestor(const Object& a, const Object& b) {
        for (const Object* p = b.parent(); p; p = p->parent())
            if (p == &a) return true;
        return false;
    }

    float Width(const std::string& line, int size) {
        float w = 0;
        for (size_t i = 0; i < line.size();)
            if (const auto* g = glyphs_.Get(platform::NextCodepoint(line, i), size))
                w += g->advance;
        return w;
    }

    // Where the text's letters lie at its font size, as the renderer places them.
    Box Ink(const Object& o, const platform::Text& text) {
        Box r = RectOf(o);
        int size = static_cast<int>(text.fontSize);
        auto lines = Lines(text.text);
        float w = 0;
        for (auto& l : lines) w = std::max(w, Width(l, size));
        w = std::min(w, r.w);
        float h = std::min(r.h, glyphs_.LineHeight(size) * static_cast<float>(lines.size()));
        float x = text.align == platform::Text::Align::Left    ? r.x
                  : text.align == platform::Text::Align::Right ? r.x + r.w - w
                                                               : r.x + (r.w - w) / 2;
        // Line height includes leading: the letters take the middle of it.
        float lead = static_cast<float>(size) * 0.125f;
        return {x, r.y + (r.h - h) / 2 + lead, w, std::max(0.0f, h - 2 * lead)};
    }

    // The renderer shrinks a text that does not fit: that is a layout fault here.
    bool Fits(const Object& o, const platform::Text& text) {
        Box r = RectOf(o);
        int size = static_cast<int>(text.fontSize);
        auto lines = Lines(text.text);
        float w = 0;
        for (auto& l : lines) w = std::max(w, Width(l, size));
        return w <= r.w * 0.94f &&
               glyphs_.LineHeight(size) * static_cast<float>(lines.size()) <= r.h + 0.5f;
    }

    std::string Missing(const std::string& text) {
        std::string missing;
        for (size_t i = 0; i < text.size();) {
            char32_t c = platform::NextCodepoint(text, i);
            if (c == '\n' || glyphs_.Has(c)) continue;
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X ", static_cast<unsigned>(c));
            missing += name;
        }
        return missing;
    }

    static bool Opaque(const Object& o) {
        auto* r = o.GetComponent<UiRect>();
        auto* ad = o.GetComponent<platform::AdView>();
        return (r->background && r->background->a >= 0.85f) || (ad && !ad->network.empty());
    }

    // A button's body drawn after the box (not the button the box belongs to) over part of
    // it.
    const Object* ButtonOver(const Box& box, size_t index) const {
        const Object& self = *shown_[index];
        for (size_t j = index + 1; j < shown_.size(); ++j) {
            const Object& o = *shown_[j];
            if (!o.GetComponent<platform::Button>() || !o.GetComponent<platform::Image>() ||
                Ancestor(o, self) || Ancestor(self, o))
                continue;
            Box b = RectOf(o);
            if (b.w > 0 && b.Intersects(box)) return &o;
        }
        return nullptr;
    }

    // An opaque panel drawn between two labels covers where they meet.
    bool Apart(const Object& a, const Object& b, const Box& ia, const Box& ib) const {
        auto at = [&](const Object& o) {
            return std::find(shown_.begin(), shown_.end(), &o) - shown_.begin();
        };
        auto first = at(a), last = at(b);
        if (first > last) std::swap(first, last);
        Box meet{std::max(ia.x, ib.x), std::max(ia.y, ib.y), 0, 0};
        meet.w = std::min(ia.x + ia.w, ib.x + ib.w) - meet.x;
        meet.h = std::min(ia.y + ia.h, ib.y + ib.h) - meet.y;
        for (auto j = first + 1; j <= last; ++j)
            if (Opaque(*shown_[static_cast<size_t>(j)]) &&
                RectOf(*shown_[static_cast<size_t>(j)]).Holds(meet))
                return true;
        return false;
    }

    // A box with a background drawn after the text over part of it (a notice across a
    // board's numbers): the text is cut, neither clear nor wholly covered.
    const Object* BoxAcross(const Box& ink, size_t index) const {
        const Object& self = *shown_[index];
        for (size_t j = index + 1; j < shown_.size(); ++j) {
            const Object& o = *shown_[j];
            auto* r = o.GetComponent<UiRect>();
            if (!r->background || r->background->a < 0.05f || Ancestor(o, self)) continue;
            Box b = RectOf(o);
            if (b.Intersects(ink) && !b.Holds(ink)) return &o;
        }
        return nullptr;
    }

    // A notice (a box that lets taps through, over whatever is on show) drawn across part of
    // a box shown before it, a board say: it cuts the board instead of standing clear of it
    // or wholly over it.
    const Object* NoticeAcross(size_t index) const {
        const Object& self = *shown_[index];
        auto* rect = self.GetComponent<UiRect>();
        if (rect->takesTaps || !rect->background || rect->background->a < 0.05f) return nullptr;
        Box notice = RectOf(self);
        for (size_t j = 0; j < index; ++j) {
            const Object& o = *shown_[j];
            auto* r = o.GetComponent<UiRect>();
            if (!r->background || r->background->a < 0.05f || Ancestor(o, self) ||
                HiddenByScreen(j))
                continue;
            Box b = RectOf(o);
            if (b.Intersects(notice) && !b.Holds(notice) && !notice.Holds(b)) return &o;
        }
        return nullptr;
    }

    // Covered by something opaque drawn after it: the player does not see it.
    bool Hidden(const Box& ink, size_t index) const {
        for (size_t j = index + 1; j < shown_.size(); ++j) {
            if (Opaque(*shown_[j]) && RectOf(*shown_[j]).Holds(ink)) return true;
        }
        return false;
    }

    // Under a screen that takes the whole display (an ad, the start-up logo) or an open
    // modal panel drawn after it, a button is meant to be out of reach.
    bool HiddenByScreen(size_t index) const {
        const Object& button = *shown_[index];
        for (size_t j = index + 1; j < shown_.size(); ++j) {
            const Object& o = *shown_[j];
            auto* r = o.GetComponent<UiRect>();
            auto* ad = o.GetComponent<platform::AdView>();
            const Box b = RectOf(o);
            bool whole = b.x <= 0 && b.y <= 0 && b.w >= stage_.width && b.h >= stage_.height &&
                         (r->background || (ad && !ad->network.empty()));
            if (whole || (r->modal && !Ancestor(o, button))) return true;
        }
        return false;
    }

    platform::GlyphCache& glyphs_;
    std::vector<const Object*> shown_;
    platform::Stage stage_;
    float cssPerPixel_ = 390.0f / 720.0f;
};

// On the main screen of a screen taller than the design, the top band hangs from the safe
// area's top and the bottom row of buttons stands on its bottom (as in the design, 28 pixels
// above it), the machine's middle between.
std::vector<std::string> CheckAnchors(const platform::Engine& engine, const std::string& where) {
    std::vector<std::string> problems;
    const platform::Stage& s = engine.stage;
    auto edge = [&](const char* name, float placed, float wanted) {
        Object* o = engine.FindAny(name);
        if (!o) return problems.push_back(where + ": no " + name);
        if (std::abs(placed - wanted) > 0.5f)
            problems.push_back(where + ": " + Describe(*o, RectOf(*o)) + " is not at " +
                               std::to_string(wanted) + " (content from " +
                               std::to_string(s.contentY) + ", " + std::to_string(s.contentHeight) +
                               " high)");
    };
    auto top = [&](const char* name) {
        Object* o = engine.FindAny(name);
        return o ? RectOf(*o).y : -1.0f;
    };
    auto bottom = [&](const char* name) {
        Object* o = engine.FindAny(name);
        return o ? RectOf(*o).y + RectOf(*o).h : -1.0f;
    };
    edge("PointText", top("PointText"), s.contentY + 122);
    edge("CommonButton6", bottom("CommonButton6"), s.contentY + s.contentHeight - 28);
    edge("StartButton", top("StartButton"),
         s.contentY + (s.contentHeight - platform::Stage::kDesignHeight) / 2 + 800);
    return problems;
}

// Every screen and panel the player can reach, each checked where it is on show, and the
// states that pass (the sound notice, toasts, the start effect, a set just complete, the
// reward button's cool-down, the ads' countdowns), checked while they last.
const char* kTour = R"(load-scene 0
shape
frames 1
check-layout start-up-logo
{banner}
until active startUp.startUpUI == false within 3
check-layout intro
press Button_intro.OnClickEnter
frames 2
check-layout main
check-anchors main
press CommonButton2
frames 1
check-layout sound-off-notice
press CommonButton2
frames 1
check-layout sound-on-notice
advance 2.5
press Button_About.AboutTurnOn
check-layout about
press Button_About.AboutTurnOff
press Button_RecordNumbers.RecordNumbersTurnOn
check-layout records
press Button_RecordNumbers.RecordNumbersTurnOff
press Button_BallSetting.BallSettingTurnOn
check-layout ball-settings
press Button_BallSetting.BallSettingTurnOff
press Button_BallSkin.OnClicButtonBallSkin
check-layout skins
press BallSkinProduct1
check-layout skins-selected
press BallSkinProduct3
frames 1
check-layout skins-too-dear-toast
advance 1.5
press Button_BallSkinProduct.OnCancelSkin
press ModeSelect.SetMode(sel6in45)
frames 2
check-layout mode-6-of-45
press RecommendNumbers.RecommendShopOpen
check-layout recommend-shop
press RecommendShopClose
call DataManager.PlusPoint(100)
press RecommendButton
frames 2
check-layout recommend-report-toast
advance 1.5
check-layout recommend-report
press RecommendNumbers.CloseRecommendReportUI
press StartButton.OnClickStart
frames 2
check-layout start-effect
advance-game 3
check-layout draw
until active SaveButton == true within 120
check-layout set-complete
until active FinalResultUI == true within 3
advance 1
check-layout result
press NumbersManager.saveNumbers
check-layout saved
press NumbersManager.MsgClose
press StartButton.OnClickResetFinalUI
frames 2
check-layout full-screen-ad
advance 2
check-layout full-screen-ad-counting
ad close
frames 2
press StartButton.OnClickStop
frames 2
press ModeSelect.BackToIntro
press ModeSelect.SetMode(sel5in60)
frames 2
check-layout mode-5-of-60
press ModeSelect.BackToIntro
press ModeSelect.SetMode(sel5in90)
frames 2
check-layout mode-5-of-90
press StartButton.OnClickStart
advance-game 3
check-layout draw-5-of-90
press StartButton.OnClickReset
frames 1
check-layout toast
call AdsManager.AdsManagerShowRewardVideo
frames 2
check-layout rewarded-ad
advance 3
check-layout rewarded-ad-counting
ad finish
frames 2
check-layout reward-toast-and-cool-down
advance 1.5
check-layout reward-cool-down
call StartButton.OnClickToMain
frames 2
check-layout home-sound-notice
press Button_intro.OnClickEnter
frames 2
check-layout main-after-home
press Button_RecordNumbers.RecordNumbersTurnOn
press RecordClearAll
frames 1
check-layout clear-all-question-under-sound-notice
press RecordClearConfirmNo
press Button_RecordNumbers.RecordNumbersTurnOff
load-scene LuckyWheel
frames 2
check-layout lucky-wheel
load-scene MiniGame
frames 2
check-layout mini-game
load-scene QRscanner
frames 2
check-layout ticket-check
)";

// One line per problem, with the screens it shows on (a fault of a shared control shows on
// many screens).
std::string Summary(const std::vector<std::string>& problems) {
    std::vector<std::pair<std::string, std::string>> seen;  // problem, screens
    for (const auto& p : problems) {
        auto colon = p.find(": ");
        std::string screen = p.substr(0, colon), what = p.substr(colon + 2);
        auto it = std::find_if(seen.begin(), seen.end(), [&](auto& s) { return s.first == what; });
        if (it == seen.end())
            seen.push_back({what, screen});
        else
            it->second += "; " + screen.substr(screen.rfind(", ") + 2);
    }
    std::string text;
    for (auto& [what, screens] : seen) text += screens + ": " + what + "\n";
    return text;
}

std::string Replace(std::string s, const std::string& key, const std::string& value) {
    auto at = s.find(key);
    return at == std::string::npos ? s : s.replace(at, key.size(), value);
}

// The headless game on an empty store in the player's language, with the game's queries: the
// tours add their own checks as commands and play their script on it.
struct TourDriver {
    static platform::HostOptions Options(const char* language) {
        platform::HostOptions options;
        options.storePath = ":memory:";
        options.language = language;
        return options;
    }
    explicit TourDriver(const char* language)
        : driver(Options(language), app::MakeHeadlessEngine, out) {
        app::RegisterGameQueries(driver);
    }
    std::ostringstream out;
    platform::ScriptDriver driver;
};

platform::Stage StageOf(const Shape& shape) {
    if (&shape == &kPortraits[0]) return {};  // the design: the headless stage
    return platform::Stage::Fit(shape.width, shape.height, shape.insets, shape.touch);
}

TEST(LayoutCheck, EveryScreenIsUsableInBothLanguagesWithEitherBannerOnEveryPortraitShape) {
    std::string error;
    auto glyphs = platform::GlyphCache::Create(platform::Theme::Load().fonts, error, false);
    ASSERT_TRUE(glyphs) << error;
    LayoutChecker checker(*glyphs);
    // Which network serves the banner is a roll; each is put in the band in turn.
    const std::pair<const char*, const char*> banners[] = {
        {"first", "call AdmobManager.ShowBanner\ncall VideoAdsHelper.RemoveVideoAdsBanner"},
        {"second", "call AdmobManager.HideBanner\ncall VideoAdsHelper.ShowVideoAdsBanner"}};
    for (const Shape& shape : kPortraits)
        for (const char* language : {"ko", "en"})
            for (auto [network, banner] : banners) {
                TourDriver tour(language);
                platform::ScriptDriver& driver = tour.driver;
                std::vector<std::string> problems;
                std::string where =
                    std::string(shape.name) + ", " + language + ", " + network + " banner, ";
                const platform::Stage stage = StageOf(shape);
                checker.SetCssScale(&shape == &kPortraits[0] ? 390.0f / 720.0f : stage.scale);
                driver.AddCommand("shape", [&](const platform::ScriptDriver::Args&, std::string&) {
                    driver.engine()->stage = stage;
                    return true;
                });
                driver.AddCommand(
                    "check-layout", [&](const platform::ScriptDriver::Args& t, std::string&) {
                        for (auto& p : checker.Check(*driver.engine(), where + t.at(1)))
                            problems.push_back(p);
                        return true;
                    });
                driver.AddCommand(
                    "check-anchors", [&](const platform::ScriptDriver::Args& t, std::string&) {
                        for (auto& p : CheckAnchors(*driver.engine(), where + t.at(1)))
                            problems.push_back(p);
                        return true;
                    });
                std::istringstream script(Replace(kTour, "{banner}", banner));
                ASSERT_EQ(driver.Run(script, "tour.script"), 0) << where << tour.out.str();
                EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n"
                                              << Summary(problems);
            }
}

// A phone held sideways would shrink the buttons under a fingertip: the game shows only the
// "turn your phone" screen, in the player's language, over every screen (the logo, the intro,
// an ad), and no tap reaches a button under it; turned upright the game is as it was. A
// desktop window of that shape (no touch) plays on, its layout in the middle.
TEST(LayoutCheck, APhoneHeldSidewaysAsksToBeTurnedUpright) {
    std::string error;
    auto glyphs = platform::GlyphCache::Create(platform::Theme::Load().fonts, error, false);
    ASSERT_TRUE(glyphs) << error;
    LayoutChecker checker(*glyphs);
    const platform::Stage sideways = platform::Stage::Fit(844, 390, {0, 47, 21, 47}, true);
    const platform::Stage upright = platform::Stage::Fit(390, 844, {47, 0, 34, 0}, true);
    const platform::Stage desktop = platform::Stage::Fit(1600, 900, {}, false);
    ASSERT_TRUE(sideways.turnUpright);
    ASSERT_FALSE(upright.turnUpright);
    ASSERT_FALSE(desktop.turnUpright);
    for (const char* language : {"ko", "en"}) {
        TourDriver tour(language);
        platform::ScriptDriver& driver = tour.driver;
        std::vector<std::string> problems;
        auto set = [&](const platform::Stage& stage) {
            return [&driver, stage](const platform::ScriptDriver::Args&, std::string&) {
                driver.engine()->stage = stage;
                return true;
            };
        };
        driver.AddCommand("sideways", set(sideways));
        driver.AddCommand("upright", set(upright));
        driver.AddCommand("desktop", set(desktop));
        // Every shown button, and the text of the screen: only the notice can be reached.
        driver.AddCommand("check-turn", [&](const platform::ScriptDriver::Args& t, std::string&) {
            platform::Engine& engine = *driver.engine();
            Object* notice = engine.Find("TurnUprightUI");
            if (!notice) return problems.push_back(t.at(1) + ": no notice"), true;
            platform::WalkUi(engine, [&](const Object& o, float) {
                if (!o.GetComponent<platform::Button>()) return;
                float x = 0, y = 0;
                platform::UiCentre(o, x, y);
                if (platform::HitTestUi(engine, x, y).object != notice)
                    problems.push_back(t.at(1) + ": " + Describe(o, RectOf(o)) +
                                       " is reached under the notice");
            });
            const auto* text = engine.Find("TurnUprightText")->GetComponent<platform::Text>();
            if (text->text.empty()) problems.push_back(t.at(1) + ": the notice has no text");
            checker.SetCssScale(engine.stage.scale);
            for (auto& p : checker.Check(engine, t.at(1))) problems.push_back(p);
            return true;
        });
        std::istringstream script(R"(load-scene 0
sideways
frames 2
check-turn start-up-logo
until active startUp.startUpUI == false within 3
check-turn intro
upright
frames 1
expect active TurnUprightUI == false
press Button_intro.OnClickEnter
frames 2
sideways
frames 1
check-turn main
call AdsManager.AdsManagerShowRewardVideo
frames 2
check-turn rewarded-ad
upright
frames 1
ad finish
frames 2
desktop
frames 1
expect active TurnUprightUI == false
press Button_About.AboutTurnOn
expect active AboutUI == true
)");
        ASSERT_EQ(driver.Run(script, "turn.script"), 0) << language << tour.out.str();
        EXPECT_TRUE(problems.empty()) << language << ": " << problems.size() << " problems:\n"
                                      << Summary(problems);
    }
}

}  // namespace
