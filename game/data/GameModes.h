// The game's modes, one row each of the designers' table assets/scene/modes.cfg: how many
// balls the drum holds, how many numbers a set draws, where the catch zone stops, whether a
// lucky number follows, and the mode's panel and caption. Every part that differs by mode
// reads it from here, so a new mode is a new row (CONVENTIONS.md says what else it needs).
#pragma once

#include <string>
#include <vector>

namespace platform {
class Config;
}

namespace game {

struct GameMode {
    std::string id;           // "sel6in45"
    int balls = 0;            // the drum holds the numbers 1 to balls
    int drawn = 0;            // the numbers of a set
    int catchLimit = 0;       // a set's balls to the catch zone, lucky included; it takes one more
    bool lucky = false;       // a lucky number follows the set
    std::string panel;        // object name of the mode's panel: "Mode645"
    std::string name;         // ModeSelect's field for the panel and the caption key: "mode645"
    bool statistics = false;  // the statistics table covers this mode's numbers

    int setSize() const { return drawn + (lucky ? 1 : 0); }  // numbers a complete set shows
};

class GameModes {
  public:
    static constexpr int kBoardSlots = 7;  // six numbers and the lucky one

    // The shipped table, read once; a bad row stops the game with what to fix.
    static const GameModes& Shipped();
    // Throws TableContractError for a row the game cannot play.
    static GameModes Read(const platform::Config& table);

    // The mode with this id, or nullptr.
    const GameMode* Find(const std::string& id) const;
    const std::vector<GameMode>& all() const { return modes_; }
    // The most balls of any mode: the ball pool and the number flags hold this many.
    int HighestBall() const;
    // The numbers the statistics cover: the balls of the statistics mode.
    int StatisticsNumbers() const;
    // The ids joined for a message that lists the choices: ("a, b or c") or ("a|b|c").
    std::string IdList(const std::string& join = ", ", const std::string& lastJoin = " or ") const;

  private:
    std::vector<GameMode> modes_;
};

}  // namespace game
