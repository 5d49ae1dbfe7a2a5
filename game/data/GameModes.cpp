/*
 * Turns the sections of a config table into checked GameMode rows and answers lookups over them.
 * Read passes each section through ReadMode, which throws at the first rule a row breaks, and then
 * checks the table as a whole, so a GameModes that Read returns has at least one row and exactly
 * one statistics mode. Shipped keeps one such table for the life of the program, and the lookups
 * scan its rows in order.
 */
#include "game/data/GameModes.h"

#include <algorithm>

#include "game/data/CSVReader.h"
#include "platform/core/Config.h"

namespace game {

namespace {

[[noreturn]] void Refuse(const platform::Config& table, const std::string& id,
                         const std::string& problem) {
    throw TableContractError(table.source() + ", mode " + id + ": " + problem);
}

GameMode ReadMode(const platform::Config& table, const std::string& id) {
    auto key = [&id](const char* k) { return id + "." + k; };
    GameMode m;
    m.id = id;
    m.balls = table.Int(key("balls"), 0);
    m.drawn = table.Int(key("drawn"), 0);
    m.catchLimit = table.Int(key("catch"), 0);
    m.lucky = table.Bool(key("lucky"), false);
    m.panel = table.Text(key("panel"));
    m.name = table.Text(key("name"));
    m.statistics = table.Bool(key("statistics"), false);
    // Six numbers and a lucky one make 7, which just fits kBoardSlots. Seven numbers without a
    // lucky one would fit too, so drawn has its own limit of 6, the number of entries
    // FinalCheck::Drawn has.
    if (m.drawn < 1 || m.setSize() > GameModes::kBoardSlots || m.drawn > 6)
        Refuse(table, id, "drawn must be 1 to 6 (the board has six slots and a lucky one)");
    if (m.balls < m.setSize())
        Refuse(table, id, "balls must be at least the numbers of a set, lucky one included");
    if (m.catchLimit < m.setSize())
        Refuse(table, id, "catch must be at least the numbers of a set, lucky one included");
    if (m.panel.empty() || m.name.empty())
        Refuse(table, id, "give the panel's object name (panel) and its field name (name)");
    return m;
}

}  // namespace

const GameModes& GameModes::Shipped() {
    // If Load or Read throws, the static stays unset and the next call tries again.
    static const GameModes modes = Read(platform::Config::Load("scene/modes.cfg"));
    return modes;
}

GameModes GameModes::Read(const platform::Config& table) {
    GameModes modes;
    int withStatistics = 0;
    for (const auto& id : table.Sections()) {
        modes.modes_.push_back(ReadMode(table, id));
        withStatistics += modes.modes_.back().statistics ? 1 : 0;
    }
    // Tested before the statistics count, which an empty table would also fail, with a less
    // helpful message.
    if (modes.modes_.empty())
        throw TableContractError(table.source() + ": no mode; write one [id] section per mode");
    if (withStatistics != 1)
        throw TableContractError(table.source() +
                                 ": mark exactly one mode statistics = true (the one whose "
                                 "numbers tables/Lotto_excel.csv covers)");
    return modes;
}

const GameMode* GameModes::Find(const std::string& id) const {
    // The pointer returned points into modes_, so it is good only as long as this GameModes lives
    // unchanged.
    for (const auto& m : modes_)
        if (m.id == id) return &m;
    return nullptr;
}

int GameModes::HighestBall() const {
    int highest = 0;
    for (const auto& m : modes_) highest = std::max(highest, m.balls);
    return highest;
}

int GameModes::StatisticsNumbers() const {
    for (const auto& m : modes_)
        if (m.statistics) return m.balls;
    return 0;
}

std::string GameModes::IdList(const std::string& join, const std::string& lastJoin) const {
    std::string list;
    for (size_t i = 0; i < modes_.size(); ++i) {
        // For ids a, b, c the defaults add ", " before b and " or " before c; a single id gets no
        // join.
        if (i > 0) list += i + 1 == modes_.size() ? lastJoin : join;
        list += modes_[i].id;
    }
    return list;
}

}  // namespace game
