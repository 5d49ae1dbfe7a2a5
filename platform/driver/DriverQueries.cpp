// The built-in queries: their table (name, arguments, whether the game must run) and what
// each answers, as text for print, expect and until.
#include <climits>
#include <sstream>
#include <variant>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Resources.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

// A table's lines without their ends; a CR before an LF is part of the end.
std::vector<std::string> TableLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TableFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

}  // namespace

void ScriptDriver::AddBuiltinQuery(const std::string& name, int arity, Needs needs,
                                   BuiltinQuery query) {
    AddQuery(name, arity,
             [this, needs, query](const Args& a, std::string& error) -> std::optional<std::string> {
                 if (needs == Needs::Game && !RequireEngine(error)) return std::nullopt;
                 return (this->*query)(a, error);
             });
}

void ScriptDriver::RegisterBuiltinQueries() {
    // What the player sees and can touch.
    AddBuiltinQuery("text", 1, Needs::Game, &ScriptDriver::TextOf);
    AddBuiltinQuery("hit", 1, Needs::Game, &ScriptDriver::HitOf);
    AddBuiltinQuery("rect", 1, Needs::Game, &ScriptDriver::RectOf);
    AddBuiltinQuery("stage", 0, Needs::Game, &ScriptDriver::StageShape);
    AddBuiltinQuery("active", 1, Needs::Game, &ScriptDriver::ActiveOf);
    AddBuiltinQuery("active-self", 1, Needs::Game, &ScriptDriver::ActiveSelfOf);
    AddBuiltinQuery("exists", 1, Needs::Game, &ScriptDriver::Exists);
    // The game's state.
    AddBuiltinQuery("value", 1, Needs::Game, &ScriptDriver::ValueOf);
    AddBuiltinQuery("position", 1, Needs::Game, &ScriptDriver::PositionOf);
    AddBuiltinQuery("store", 1, Needs::Nothing, &ScriptDriver::StoredValue);
    AddBuiltinQuery("timescale", 0, Needs::Game, &ScriptDriver::TimeScale);
    AddBuiltinQuery("gametime", 0, Needs::Game, &ScriptDriver::GameTime);
    AddBuiltinQuery("scene", 0, Needs::Game, &ScriptDriver::SceneName);
    AddBuiltinQuery("sounds", 0, Needs::Game, &ScriptDriver::Sounds);
    AddBuiltinQuery("log", 0, Needs::Nothing, &ScriptDriver::LogLines);
    // The shipped data the game reads, for a check that follows the data when it is renewed.
    AddBuiltinQuery("table", 3, Needs::Nothing, &ScriptDriver::TableCell);
}

std::optional<std::string> ScriptDriver::TextOf(const Args& a, std::string& e) {
    return resolver().FindText(a[0], e);
}

std::optional<std::string> ScriptDriver::HitOf(const Args& a, std::string& e) {
    std::vector<Button*> buttons;
    Object* o = nullptr;
    if (!PressTargets(a[0], buttons, o, e)) return std::nullopt;
    float x = 0, y = 0;
    if (!UiCentre(*o, x, y)) return std::string("none");
    Object* hit = HitTestUi(*engine_, x, y).object;
    return hit ? hit->name() : std::string("none");
}

// Where a tap for SEL goes: the rectangle of the object `hit` and `press` aim at, in layout
// pixels (x y width height, origin top left), so a test can touch it from outside.
std::optional<std::string> ScriptDriver::RectOf(const Args& a, std::string& e) {
    std::vector<Button*> buttons;
    Object* o = nullptr;
    if (!PressTargets(a[0], buttons, o, e)) return std::nullopt;
    if (!o->GetComponent<UiRect>()) return std::string("none");
    // Plain decimals (1060, 52.5), as the layout writes them; placed on the stage (the
    // layout's own rectangle headless).
    const UiBox rect = PlacedRect(*o);
    std::ostringstream text;
    text << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
    return text.str();
}

// The screen's shape as the layout sees it: the stage's width and height, then its content
// area's left, top and height, in layout pixels (720 1280 0 0 1280 headless).
std::optional<std::string> ScriptDriver::StageShape(const Args&, std::string&) {
    const Stage& s = engine_->stage;
    std::ostringstream text;
    text << s.width << " " << s.height << " " << s.contentX << " " << s.contentY << " "
         << s.contentHeight;
    return text.str();
}

std::optional<std::string> ScriptDriver::ActiveOf(const Args& a, std::string& e) {
    Object* o = resolver().FindObject(a[0], e);
    if (!o) return std::nullopt;
    return o->activeInHierarchy() ? "true" : "false";
}

std::optional<std::string> ScriptDriver::ActiveSelfOf(const Args& a, std::string& e) {
    Object* o = resolver().FindObject(a[0], e);
    if (!o) return std::nullopt;
    return o->activeSelf() ? "true" : "false";
}

std::optional<std::string> ScriptDriver::Exists(const Args& a, std::string&) {
    std::string ignored;
    return resolver().FindObject(a[0], ignored) ? "true" : "false";
}

std::optional<std::string> ScriptDriver::ValueOf(const Args& a, std::string& e) {
    auto s = Selector::Parse(a[0], e);
    if (!s) return std::nullopt;
    auto field = resolver().FindField(*s, e);
    if (!field) return std::nullopt;
    return field->text();
}

std::optional<std::string> ScriptDriver::PositionOf(const Args& a, std::string& e) {
    Object* o = resolver().FindObject(a[0], e);
    if (!o) return std::nullopt;
    Vec3 p = o->position();
    return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z);
}

std::optional<std::string> ScriptDriver::StoredValue(const Args& a, std::string&) {
    auto v = store().Get(a[0]);
    if (!v) return std::string("<absent>");
    if (auto* i = std::get_if<int>(&*v)) return std::to_string(*i);
    return std::get<std::string>(*v);
}

std::optional<std::string> ScriptDriver::TimeScale(const Args&, std::string&) {
    return FormatFloat(engine_->time.timeScale);
}

std::optional<std::string> ScriptDriver::GameTime(const Args&, std::string&) {
    return FormatFloat(static_cast<float>(engine_->time.time));
}

std::optional<std::string> ScriptDriver::SceneName(const Args&, std::string&) {
    return engine_->sceneName();
}

std::optional<std::string> ScriptDriver::Sounds(const Args&, std::string& e) {
    auto* recorder = dynamic_cast<RecordingAudioBackend*>(&engine_->audio());
    if (!recorder) {
        e = "sounds: this audio backend does not record";
        return std::nullopt;
    }
    std::string joined;
    for (auto& name : recorder->TakePlayed()) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

std::optional<std::string> ScriptDriver::LogLines(const Args&, std::string&) {
    std::string joined;
    for (auto& line : Log::Lines()) joined += line + "\n";
    return joined;
}

// `table NAME ROW COLUMN`: a field of assets/tables/NAME.csv as the file writes it. ROW
// counts from 1, the first line under the header, skipping lines whose first field is empty
// (as the game's reader does); COLUMN is a name of the header. Read apart from the game's
// reader, so a check against it does not share that reader's faults.
std::optional<std::string> ScriptDriver::TableCell(const Args& a, std::string& e) {
    const std::string where = "table " + a[0];
    auto text = Resources::LoadTable(a[0]);
    if (!text) {
        e = where + ": no table tables/" + a[0] + ".csv in the assets";
        return std::nullopt;
    }
    std::vector<std::string> lines = TableLines(*text);
    if (lines.empty()) {
        e = where + ": the table is empty";
        return std::nullopt;
    }
    const std::vector<std::string> header = TableFields(lines.front());
    std::vector<std::string> rows;
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i][0] != ',') rows.push_back(lines[i]);
    const size_t dataRows = rows.size();
    auto row = ParseWholeNumber(a[1], 1, INT_MAX);
    if (!row || static_cast<size_t>(*row) > dataRows) {
        e = where + ": \"" + a[1] + "\" is no row (the table has rows 1 to " +
            std::to_string(dataRows) + ")";
        return std::nullopt;
    }
    size_t column = 0;
    while (column < header.size() && header[column] != a[2]) ++column;
    if (column == header.size()) {
        std::string names;
        for (const auto& name : header) names += (names.empty() ? "" : " ") + name;
        e = where + ": no column \"" + a[2] + "\" (" + names + ")";
        return std::nullopt;
    }
    const std::vector<std::string> fields = TableFields(rows[static_cast<size_t>(*row) - 1]);
    return column < fields.size() ? fields[column] : std::string();
}

}  // namespace platform
