// Frames drawn offscreen through Mesa (EGL, no display): the main screen, the draw and the
// result in Korean and English are drawn, with their captions, the machine and the toast;
// a share from the headless game writes the 720 x 1280 picture. The game runs as its own
// process so that the GL driver's process-wide allocations are checked against
// lsan.supp only here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/Png.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using platform::RgbImage;

// The exit status and log text of one finished game process. The status starts at -1, so a run
// that was never waited for cannot pass the check for 0.
struct GameRun {
    int status = -1;
    std::string log;
};

// Plays `script` with the game binary, fixed seed and clock, in `language`.
GameRun Play(const fs::path& folder, const std::string& script, const std::string& language) {
    fs::path scriptFile = folder / ("play-" + language + ".script");
    fs::path logFile = folder / ("log-" + language + ".txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game starts and opens it.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> env;
    // The inherited environment is copied without the two variables set below. With both an old
    // and a new entry in the list, a lookup could find the old one first. The match is only at
    // position 0, so a name that merely contains one of these is kept.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LSAN_OPTIONS=", 0) != 0 &&
            std::string(*e).rfind("XDG_CACHE_HOME=", 0) != 0)
            env.emplace_back(*e);
    // LOTTO_TEST_DIR has to be a string literal, because it is joined to the path after it by the
    // preprocessor's neighbouring-literal rule.
    env.push_back(std::string("LSAN_OPTIONS=suppressions=") + LOTTO_TEST_DIR "/desktop/lsan.supp");
    // The game's cache goes below the test's own folder, so the share test can find the shared
    // picture there and removing the folder removes it too.
    env.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
    // These are pointers into the strings of env, so env must be complete before this loop and
    // unchanged until the game has started. The list ends with a null pointer, as an environment
    // block must.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = testgame::StartGame(
        {"--headless", "--script", scriptFile.string(), "--store", ":memory:", "--seed", "1",
         "--lang", language, "--clock", "2026-12-23T10:00:00+09:00"},
        logFile, envp.data());
    GameRun run;
    // The wait comes before the read, so the log is taken after the game has ended and not halfway
    // through.
    run.status = testgame::WaitGame(pid);
    run.log = testgame::ReadText(logFile);
    return run;
}

// Reads a picture and expects it to have no alpha channel. The flag starts as true, so the check
// passes only if the reader really set it. The checks are non-fatal because the fatal ones need a
// function that returns void; after a failed read an image is still returned.
RgbImage Load(const fs::path& file) {
    RgbImage image;
    bool alpha = true;
    std::string error;
    EXPECT_TRUE(platform::ReadPng(file.string(), image, alpha, error)) << error;
    EXPECT_FALSE(alpha);
    return image;
}

// A rectangle in picture pixels, with its right and bottom edges left out: {292, 1080, 128, 50}
// covers x 292 to 419 and y 1080 to 1129. The loops below do not clip it, so it must lie inside
// the picture.
struct Region {
    int x, y, w, h;
};

// How many pixels of the region are bright and nearly white (text on a button).
int BrightPixels(const RgbImage& image, Region r) {
    // All three channels have to pass the limit, so a strong colour such as (255, 255, 0) is not
    // counted as white text.
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++count;
        }
    return count;
}

// The spread of brightness in a region: 0 for a flat fill.
int Spread(const RgbImage& image, Region r) {
    // Brightness is the plain sum of the channels, 0 to 765. Starting low at the top and high at
    // the bottom lets the first pixel set both. Two colours with the same sum, such as pure red
    // and pure blue, have no spread between them.
    int low = 255 * 3, high = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = image.At(x, y);
            int v = p[0] + p[1] + p[2];
            low = std::min(low, v);
            high = std::max(high, v);
        }
    return high - low;
}

// The test puts its folder in place of {dir}. Seven balls go to FinalCheck one by one, three
// frames apart, before the script waits for the result. The toast comes last, so result.png shows
// the same screen without it and the two pictures can be compared.
const char* kScript = R"(load-scene 0
until active startUp.startUpUI == false within 3
press Button_intro.OnClickEnter
press ModeSelect.SetMode(sel6in45)
until value BallManager.CurrentCount == 45 within 2
advance 4
screenshot {dir}/main.png
press StartButton.OnClickStart
advance-game 1.3
# Only the balls moved below register: the catch zone is taken out of the drum's reach.
move CatchZone 0 -40 0
frames 60
screenshot {dir}/draw.png
move-to Ball3 FinalCheck
frames 3
move-to Ball14 FinalCheck
frames 3
move-to Ball25 FinalCheck
frames 3
move-to Ball31 FinalCheck
frames 3
move-to Ball40 FinalCheck
frames 3
move-to Ball42 FinalCheck
frames 3
move-to Ball7 FinalCheck
frames 3
until active FinalResultUI == true within 5
screenshot {dir}/result.png
call AdmobManager.ShowDebugMessage(Toast)
frames 1
screenshot {dir}/toast.png
)";

class RenderTest : public ::testing::TestWithParam<const char*> {
  protected:
    // The language and the process id in the name keep parallel runs apart. Clearing the folder
    // first removes what an earlier process with the same id may have left.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("lotto-render-" + std::string(GetParam()) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_P(RenderTest, ScreensAreDrawnWithTheirCaptionsAndTheToast) {
    // The braces are escaped because a bare one would be read as a repeat count in the pattern.
    std::string script = std::regex_replace(kScript, std::regex("\\{dir\\}"), folder.string());
    GameRun run = Play(folder, script, GetParam());
    ASSERT_EQ(run.status, 0) << run.log;
    // Every caption's letters come from the installed fonts; only emoji may lack one.
    std::smatch m;
    // Each search starts where the last match ended, so every report in the log is checked. A
    // Korean letter such as U+AC00 lies below the limit and fails, while U+1F600 passes.
    for (auto it = run.log.cbegin(); std::regex_search(
             it, run.log.cend(), m, std::regex("no installed font has U\\+([0-9A-F]+)"));
         it = m.suffix().first)
        EXPECT_GE(std::stoul(m[1], nullptr, 16), 0x1F000u) << "missing glyph " << m[0];

    // These places are fixed for the 720 x 1280 layout and must be moved along with the widgets
    // they cover.
    const Region machine{0, 300, 720, 500}, commonLabel{292, 1080, 128, 50},
        startLabel{250, 820, 220, 90}, board{17, 124, 692, 92}, resultRate{60, 536, 600, 90},
        toast{60, 580, 600, 80};
    RgbImage main = Load(folder / "main.png");
    ASSERT_EQ(main.width, 720);
    ASSERT_EQ(main.height, 1280);
    EXPECT_GT(Spread(main, machine), 200) << "the drum and its balls";
    EXPECT_GT(BrightPixels(main, commonLabel), 30) << "the records shortcut's caption";
    EXPECT_GT(BrightPixels(main, startLabel), 30) << "the start button's caption";

    RgbImage draw = Load(folder / "draw.png");
    EXPECT_GT(Spread(draw, machine), 200);
    EXPECT_GT(BrightPixels(draw, Region{16, 1168, 210, 90}), 30) << "the restart button's caption";

    RgbImage result = Load(folder / "result.png");
    EXPECT_GT(BrightPixels(result, board), 100) << "the drawn numbers on the board";
    EXPECT_GT(Spread(result, resultRate), 150) << "the rate on the result card";

    RgbImage toastShot = Load(folder / "toast.png");
    // The point is 20 pixels in from the corner of the toast region. A sum below 120 means that
    // the channels average less than 40.
    const uint8_t* box = toastShot.At(80, 600);
    EXPECT_LT(box[0] + box[1] + box[2], 120) << "the toast's dark box";
    EXPECT_GT(BrightPixels(toastShot, toast), 30) << "the toast's text";
    // The toast region overlaps the rate's region at y 580 to 625, so bright pixels there could
    // also come from the card below. The dark box and this changed spread show that the toast
    // itself was drawn.
    EXPECT_NE(Spread(result, toast), Spread(toastShot, toast));
}

INSTANTIATE_TEST_SUITE_P(Languages, RenderTest, ::testing::Values("ko", "en"));

TEST(RenderShareTest, AShareFromTheHeadlessGameIsTheDrawnFrame) {
    fs::path folder =
        fs::temp_directory_path() / ("lotto-render-share-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string script =
        "load-scene 0\nuntil active startUp.startUpUI == false within 3\n"
        "press Button_intro.OnClickEnter\nadvance 4\n"
        "press ShareButton.ShareScreen\nframes 2\nscreenshot " +
        (folder / "shown.png").string() + "\n";
    GameRun run = Play(folder, script, "en");
    ASSERT_EQ(run.status, 0) << run.log;
    RgbImage shared = Load(folder / "cache" / "lotto-machine" / "shared img.png");
    RgbImage shown = Load(folder / "shown.png");
    ASSERT_EQ(shared.width, 720);
    ASSERT_EQ(shared.height, 1280);
    // The same screen, a frame apart: the bar and its buttons do not move.
    Region bar{0, 1060, 720, 200};
    // The counts must be equal, with no tolerance, as both pictures are made from the same layout
    // by the same renderer.
    EXPECT_EQ(BrightPixels(shared, bar), BrightPixels(shown, bar));
    EXPECT_NE(run.log.find("Share result: Shared, selected app: headless"), std::string::npos)
        << run.log;
    fs::remove_all(folder);
}

// The headless share sheet hands the picture to the system opener; when it fails, the
// player is told in their language, and a working one tells nothing.
TEST(RenderShareTest, APictureTheOpenerDidNotOpenShowsAToast) {
    struct Case {
        const char* language;
        const char* toast;
    } cases[] = {{"en", "Could not open the picture."}, {"ko", "사진을 열 수 없습니다."}};
    fs::path folder =
        fs::temp_directory_path() / ("lotto-render-opener-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A fresh folder for each language keeps the first run's log and cache out of the second.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string script =
            "load-scene 0\nuntil active startUp.startUpUI == false within 3\n"
            "press Button_intro.OnClickEnter\nadvance 1\n"
            "opener fail\npress ShareButton.ShareScreen\nframes 2\n"
            "expect active DebugMessageBox == true\nexpect text DebugMessage == \"";
        // The opening quote is the last character of the piece before, and the closing one is the
        // first of the piece after.
        script += c.toast;
        // The toast has to be gone before the second share. Otherwise the last check would see the
        // first toast and could not tell whether the second share raised one.
        script +=
            "\"\nadvance 1.5\nopener open\npress ShareButton.ShareScreen\nframes 2\n"
            "expect active DebugMessageBox == false\n";
        GameRun run = Play(folder, script, c.language);
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("Share result: NotShared, selected app: headless"),
                  std::string::npos)
            << run.log;
    }
    fs::remove_all(folder);
}

}  // namespace
