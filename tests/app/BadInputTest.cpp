// Bad input on the command line and in scripts: each is a clear error with a non-zero exit
// (in a script, the file and line of the bad line), never a crash and never a silent default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameModes.h"
#include "tests/app/GameProcess.h"

namespace {

using testgame::GameRun;

// Hands the work to RunGame, which writes `script` to case.script in a new temporary folder, puts
// that path in place of an argument that is exactly "{script}", waits for the process and returns
// its exit status with stdout and stderr merged. Without that placeholder in `args` the script
// file is written but its path is not passed on, as in the draw and help runs below.
GameRun Game(std::vector<std::string> args, const std::string& script = "") {
    return testgame::RunGame(std::move(args), script);
}

// Each call is a new process with the same seed and clock and a store in memory, so no case
// depends on the hour of the test run or on what an earlier case stored. Cases that must choose
// their own seed, clock or store call Game directly.
GameRun Script(const std::string& script) {
    return Game({"--headless", "--script", "{script}", "--store", ":memory:", "--seed", "1",
                 "--clock", "2026-12-23T10:00:00+09:00"},
                script);
}

// The script stops at line `at` with exit 1, and its message says `says`.
void ExpectStopsAt(const std::string& script, int at, const std::string& says) {
    const GameRun run = Script(script);
    // The status must be exactly 1. WaitGame returns 128 plus the signal number for a process that
    // a signal ended and -1 for one that did not start, so neither can pass for a refused line.
    EXPECT_EQ(run.status, 1) << script << "\n" << run.output;
    const std::string where = "case.script:" + std::to_string(at) + ": ";
    EXPECT_NE(run.output.find(where), std::string::npos) << script << "\n" << run.output;
    EXPECT_NE(run.output.find(says), std::string::npos) << script << "\n" << run.output;
    // This only proves something when the script has `print scene` after the bad line, so callers
    // must end their scripts with it.
    EXPECT_EQ(run.output.find("scene = "), std::string::npos) << script;  // stopped there
}

// Runs each bad line in a game that has already started, so the message comes from reading that
// line and not from the check for a missing load-scene, which the next test covers.
TEST(BadInput, ScriptLinesFailAtTheirLineWithExitOne) {
    // Many rows sit just outside a limit: 2147483648 is one more than the largest 32-bit signed
    // int, and 721 is one more than the largest x a tap may have. Their accepted neighbours are in
    // GoodValuesAtTheEdgesStillWork, so a limit that moves has to be changed in both places.
    const struct {
        const char* line;
        // A std::string and not a const char*, because the SetMode(bogus) row builds its text from
        // the mode table at run time; a pointer into that temporary would dangle once the table is
        // built.
        std::string says;
    } cases[] = {
        {"expect value NumbersManager.CollectNumbers[abc] == x", "index \"abc\" is not a whole"},
        {"expect value NumbersManager.CollectNumbers[] == x", "index \"\" is not a whole"},
        {"expect value NumbersManager.CollectNumbers[99999999999999999999999] == x",
         "is not a whole number"},
        {"press NumbersManager.CollectNumbers[x]", "index \"x\" is not a whole"},
        // Text after a selector would make a typo check something else, silently.
        {"expect value DataManager.point+5 == 0", "has unexpected text at \"+5\""},
        {"expect value Spring[BallNumber=3]x.BS == pool", "has unexpected text at \"x.BS\""},
        {"load-scene 99", "no scene has the build index 99"},
        {"load-scene 1e10", "no scene has the build index 1e10"},
        {"load-scene -1", "no scene has the build index -1"},
        {"store-set Point int 1e20", "\"1e20\" is not a whole number"},
        {"store-set Point int 3.7", "\"3.7\" is not a whole number"},
        {"store-set Point int 2147483648", "is not a whole number"},
        {"seed -1", "seed -1: give a whole number"},
        {"frames abc", "frames: \"abc\" is not a whole number"},
        {"frames -5", "frames: \"-5\" is not a whole number"},
        {"advance x", "advance: \"x\" is not a number of seconds"},
        {"advance -1", "advance: \"-1\" is not a number of seconds"},
        {"advance-game 1s", "advance-game: \"1s\" is not a number of seconds"},
        {"until active FinalResultUI == true within 1e300", "within: \"1e300\" is not a number"},
        {"until active FinalResultUI == true within nan", "within: \"nan\" is not a number"},
        // Compared with another query's value: the message names that query and its value.
        {"until text WonNumbersTitle == query table Lotto_DB 1 round within 0.1",
         "waited 0.1 s for text WonNumbersTitle == table Lotto_DB 1 round (\""},
        {"until text WonNumber1 == query table Lotto_DB 1 number1 within", "write: until QUERY OP"},
        {"until text WonNumber1 == query table Lotto_DB 1 number1 past 1", "write: until QUERY OP"},
        {"move StartButton 1 x 3", "move: \"x\" is not a coordinate"},
        {"ad first reward lots gems", "ad first reward: \"lots\" is not a whole number"},
        {"press", "write: press SELECTOR"},
        {"call A.B C", "write: call SELECTOR"},
        {"tap 1", "write: tap X Y"},
        {"key Space", "write: key NAME down|up"},
        {"load-scene", "write: load-scene 0|NAME"},
        {"clock 2026-12-23T10:00:00+09:00", "clock must come before the first load-scene"},
        {"frobnicate", "unknown command \"frobnicate\""},
        // A handler's argument is read as strictly as the commands' own.
        {"call DataManager.PlusPoint(abc)",
         "DataManager.PlusPoint: \"abc\" is not a whole number from 0 to 2147483647"},
        {"call DataManager.PlusPoint(99999999999)", "\"99999999999\" is not a whole number"},
        {"call DataManager.PlusPoint(2147483648)", "\"2147483648\" is not a whole number"},
        {"call DataManager.PlusPoint(1.9)", "\"1.9\" is not a whole number"},
        {"call DataManager.PlusPoint(-5)", "\"-5\" is not a whole number"},
        {"call \"DataManager.PlusPoint( 5)\"", "\" 5\" is not a whole number"},
        {"call DataManager.PlusPoint()", "\"\" is not a whole number"},
        {"call DataManager.PlusPoint", "DataManager.PlusPoint needs an argument in brackets"},
        {"call DataManager.MinusPoint(1e3)", "DataManager.MinusPoint: \"1e3\" is not a whole"},
        {"call AudioManager.PlaySound(x)", "AudioManager.PlaySound: \"x\" is not a whole"},
        {"call AudioManager.PlaySound(-1)", "AudioManager.PlaySound: \"-1\" is not a whole"},
        {"call BallSkinLook.Apply(2.5)", "BallSkinLook.Apply: \"2.5\" is no skin number"},
        {"call BallSkinLook.Apply(999)", "BallSkinLook.Apply: \"999\" is no skin number"},
        // The choices are the mode table's, however many rows it has.
        {"call ModeSelect.SetMode(bogus)", "ModeSelect.SetMode: \"bogus\" is no game mode (write " +
                                               game::GameModes::Shipped().IdList() + ")"},
        {"call ModeSelect.SetMode()", "ModeSelect.SetMode: \"\" is no game mode"},
        {"call ModeSelect.SetMode(SEL6IN45)", "\"SEL6IN45\" is no game mode"},
        {"call ModeSelect.BackToIntro(now)", "ModeSelect.BackToIntro takes no argument"},
        {"call ButtonSceneOpen[miniGame=false].SceneOpen(Nowhere)",
         "ButtonSceneOpen.SceneOpen: no scene named \"Nowhere\" is in the build"},
        {"call AdmobManager.ShowDebugMessage", "AdmobManager.ShowDebugMessage needs an argument"},
        // Keys a keyboard has, held down or let up; taps on the screen.
        {"key NOSUCHKEY down", "key: \"NOSUCHKEY\" is no key (name a letter"},
        {"key f13 down", "key: \"f13\" is no key"},
        {"key \"\" down", "key: \"\" is no key"},
        {"key A sideways", "key A: \"sideways\" is neither down nor up"},
        {"key a DOWN", "key a: \"DOWN\" is neither down nor up"},
        {"tap nan nan", "tap: \"nan\" is not a number of layout pixels"},
        {"tap 5 inf", "tap: \"inf\" is not a number of layout pixels"},
        {"tap 0x10 5", "tap: \"0x10\" is not a number of layout pixels"},
        {"tap 1e30 5", "tap: 1e30 is off the screen (x is from 0 to 720, y from 0 to 1280)"},
        {"tap 5 1e400", "tap: \"1e400\" is not a number"},
        {"tap -0.5 5", "tap: -0.5 is off the screen"},
        {"tap 721 5", "tap: 721 is off the screen"},
        {"tap 5 1280.5", "tap: 1280.5 is off the screen"},
    };
    for (const auto& c : cases)
        ExpectStopsAt(std::string("load-scene 0\n") + c.line + "\nprint scene\n", 2, c.says);
}

TEST(BadInput, TheGamesCommandsBeforeTheStartSayHowToStart) {
    // Only the preamble's commands run before load-scene; the rest, and words that are no
    // command, are refused before they reach the game that is not there yet.
    for (const char* line : {"frames 1", "advance 1", "press StartButton", "call StartButton.X",
                             "tap 1 1", "move StartButton 1 2 3", "key Space down", "tree",
                             "screenshot shot.png", "quit", "frames", "frobnicate"})
        ExpectStopsAt(std::string(line) + "\nprint scene\n", 1,
                      "the game has not started: begin the script with load-scene 0");
}

TEST(BadInput, CommandLineValuesAreRefused) {
    // The values break one rule at a time. 4294967296 is one more than the largest 32-bit unsigned
    // seed, 31 February does not exist, 2025 has no 29 February, and an offset of -14:20 is
    // refused while the edge test below has -14:00 accepted.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--seed", "abc"}, "--seed abc: give a whole number from 0 to 4294967295"},
        {{"--seed", ""}, "--seed : give a whole number"},
        {{"--seed", "-1"}, "--seed -1: give a whole number"},
        {{"--seed", "1.5"}, "--seed 1.5: give a whole number"},
        {{"--seed", "99999999999999999999"}, "give a whole number"},
        {{"--seed", "4294967296"}, "give a whole number"},
        {{"--clock", "2026-02-31T10:00:00+09:00"}, "--clock 2026-02-31T10:00:00+09:00: write"},
        {{"--clock", "2026-12-23T-5:00:00+09:00"}, "--clock 2026-12-23T-5:00:00+09:00: write"},
        {{"--clock", "2026-12-23T10:00:00+99:99"}, "write an ISO 8601 moment"},
        {{"--clock", "2026-12-23T10:00:00+09:-30"}, "write an ISO 8601 moment"},
        {{"--clock", "2024-01-29T23:59:59-14:20"}, "write an ISO 8601 moment"},
        {{"--clock", "2026-12-23T10:00:00+09:00 and more"}, "write an ISO 8601 moment"},
        {{"--clock", "2026-12-23T10:00:60+09:00"}, "write an ISO 8601 moment"},
        {{"--clock", "2025-02-29T10:00:00Z"}, "write an ISO 8601 moment"},
        {{"--script", "."}, "it is a folder"},
        // A script that cannot be read is no script that passed.
        {{"--script", "/proc/self/mem"},
         "/proc/self/mem: cannot read the script after line 0: Input/output error"},
        {{"--script", "/dev/zero"},
         "/dev/zero:1: the script runs past 64 MiB, more than a script may hold"},
        {{"--store", ""}, "--store needs the path of a store file, or :memory:"},
    };
    for (const auto& c : cases) {
        // These defaults make a complete run that would succeed, so a failure can be put down to
        // the arguments the case adds.
        std::vector<std::string> args = {"--headless", "--script", "{script}", "--store",
                                         ":memory:"};
        // The case's arguments go last. In the --script and --store rows the option is then given
        // twice, and the expected message is about the second value, so these rows also need a
        // later value not to be ignored.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = Game(args, "load-scene 0\nprint scene\n");
        // Any status but 0 passes, so it is the message checked next that tells a refusal from
        // another kind of failure.
        EXPECT_NE(run.status, 0) << c.args.back() << "\n" << run.output;
        // The last argument of a case is its bad value, which labels the failure and tells the
        // rows apart.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args.back() << "\n"
                                                              << run.output;
        EXPECT_EQ(run.output.find("scene = "), std::string::npos) << c.args.back();
    }
    // The draw command reads its seed with the same rule.
    const GameRun draw = Game({"draw", "--mode", "sel6in45", "--draws", "1", "--seed", " 7"});
    EXPECT_NE(draw.status, 0);
    // Two blanks stand before the 7: one parts the option from its value and the other belongs to
    // the value " 7", which is quoted back unchanged. A reader that skipped leading blanks would
    // accept this seed.
    EXPECT_NE(draw.output.find("--seed  7: give a whole number"), std::string::npos) << draw.output;
}

// The counterpart of the refusals above: it fails when a check becomes too strict. The order
// within the script matters, since store-set comes before load-scene to show that it may, and the
// expect lines read what earlier lines left behind.
TEST(BadInput, GoodValuesAtTheEdgesStillWork) {
    const GameRun edges =
        Game({"--headless", "--script", "{script}", "--store", ":memory:", "--seed", "4294967295",
              "--clock", "2024-02-29T23:59:59-14:00"},
             "store-set Probe int -2147483648\n"
             "load-scene 0\n"
             "frames 0\n"
             "advance 0.5\n"
             "advance-game 1e-1\n"
             "move StartButton -1.5 2 3e0\n"
             "expect store Probe == -2147483648\n"
             "until scene == Main within 0.25\n"
             "print position StartButton\n"
             "tap 0 0\n"
             "tap 720 1280\n"
             "tap 359.5 1e2\n"
             "key A down\n"
             "key a up\n"
             "key \"Left Shift\" down\n"
             "key F12 up\n"
             "call DataManager.PlusPoint(2147483647)\n"
             "call DataManager.MinusPoint(0)\n"
             "expect store Point == 2147483647\n"
             "call AudioManager.PlaySound(0)\n"
             "call BallSkinLook.Apply(0)\n"
             "call ModeSelect.SetMode(sel5in90)\n"
             "expect value ModeSelect.mode == sel5in90\n"
             "call AdmobManager.ShowDebugMessage()\n");
    // One refused line anywhere in the script would end it with status 1, so this single check
    // covers them all; the output names the line.
    EXPECT_EQ(edges.status, 0) << edges.output;
    // The position was given as -1.5 2 3e0, so printing 3 shows that the exponent form was read as
    // a number and the negative fraction was kept.
    EXPECT_NE(edges.output.find("position StartButton = -1.5 2 3"), std::string::npos)
        << edges.output;
}

TEST(BadInput, HelpAndVersionExitZero) {
    const GameRun help = Game({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage:"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--headless --script FILE"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("draw --read-csv FILE"), std::string::npos) << help.output;
    // The draw command's modes are the table's, a mode added there included.
    const std::string modes = game::GameModes::Shipped().IdList("|", "|");
    // The blank and bracket after the list pin its end, so a usage text with a mode more or a mode
    // fewer than the table does not match.
    EXPECT_NE(help.output.find("draw --mode " + modes + " ["), std::string::npos) << help.output;
    const GameRun version = Game({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can only match at the very start, so nothing may be
    // printed before the program's name.
    EXPECT_EQ(version.output.rfind("lotto-machine ", 0), 0u) << version.output;
}

}  // namespace
