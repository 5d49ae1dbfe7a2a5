// Sharing without a GL driver: the share button's picture file (size, format, replaced by
// the next share), its failure toast, the desktop share sheet's choices, and the PNG codec.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameHost.h"
#include "game/ads/AdmobManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/Png.h"
#include "platform/desktop/ShareDialog.h"
#include "platform/render/UiRenderer.h"
#include "platform/share/Launch.h"
#include "platform/share/Share.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace {

namespace fs = std::filesystem;
using platform::RgbImage;

// A test picture whose bytes step by 7 and wrap at 256: with seed 1, byte 40 is 281 & 255 = 25.
// Neighbouring bytes differ, so swapped channels or shifted rows show up in a comparison. Seeds 1
// and 99 give pictures that differ in every byte.
RgbImage Picture(int width, int height, uint8_t seed) {
    RgbImage image;
    image.Resize(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>((i * 7 + seed) & 0xFF);
    return image;
}

// An empty folder of its own for each name and process, so that checks on which files exist see
// only what the test made.
fs::path FreshFolder(const std::string& name) {
    fs::path p =
        fs::temp_directory_path() / ("lotto-share-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

bool LogHas(const std::string& text) {
    for (const auto& line : platform::Log::Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The game's main scene, headless, with a share service whose capture returns `picture`
// and that writes it as a PNG.
class ShareButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name goes into the folder's name, so each test of this fixture writes
        // to a different place.
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto service = std::make_unique<platform::ShareService>();
        // The capture reads the fixture's fields at the moment of the share, not now. A test can
        // therefore change the picture or make the capture fail between two presses.
        service->capture = [this](RgbImage& out, std::string& error) {
            if (!captureWorks) {
                error = "no frame";
                return false;
            }
            out = picture;
            return true;
        };
        service->writePicture = platform::WritePng;
        service->cacheFolder = (folder / "cache").string();
        // The sheet is not set here. It is expected to be in place once the headless engine has
        // been made, and sheet() below relies on that.
        platform::ShareService::Install(std::move(service));
        platform::HostOptions options;
        options.language = "en";
        engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
        engine->LoadScene(0);
        for (int i = 0; i < 3; ++i) engine->Frame(1.0 / 60);
    }
    // The engine goes first, while the service it may use is still installed. The service goes
    // next, because its capture holds a pointer to this fixture and must not outlive it.
    void TearDown() override {
        engine.reset();
        platform::ShareService::Install(nullptr);
        fs::remove_all(folder);
    }
    // The cast is unchecked: it holds only while the headless setup installs a recording sheet.
    // Such a sheet keeps the requests it was given and replies with the answer and app name set on
    // it.
    platform::RecordingShareSheet& sheet() {
        return static_cast<platform::RecordingShareSheet&>(
            *platform::ShareService::Current().sheet);
    }
    // A press of the share shortcut, then the frame at whose end the picture is taken.
    void Share() {
        // The press alone is not enough, and a caller sees the file, the request or the toast only
        // after the frame below. A failed check here leaves just this helper, and the calling test
        // goes on.
        auto* button = engine->FindAny("CommonButton7")->GetComponent<platform::Button>();
        ASSERT_TRUE(button->Click());
        engine->Frame(1.0 / 60);
    }
    fs::path SharedFile() const { return folder / "cache" / "shared img.png"; }
    // A missing box counts as no toast. The box must be active along with its parents, so one
    // inside a hidden parent does not count either.
    bool ToastShown() const {
        auto* box = engine->FindAny("DebugMessageBox");
        return box && box->activeInHierarchy();
    }

    fs::path folder;
    RgbImage picture = Picture(720, 1280, 1);
    bool captureWorks = true;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(ShareButtonTest, SavesTheFrameAsAnRgbPngAndOpensTheSheet) {
    Share();
    RgbImage read;
    bool alpha = true;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(SharedFile().string(), read, alpha, error)) << error;
    EXPECT_EQ(read.width, 720);
    EXPECT_EQ(read.height, 1280);
    EXPECT_FALSE(alpha);
    // PNG loses nothing, so the bytes read back must equal the captured ones exactly.
    EXPECT_EQ(read.pixels, picture.pixels);
    ASSERT_EQ(sheet().opened.size(), 1u);
    const auto& request = sheet().opened[0];
    ASSERT_EQ(request.files.size(), 1u);
    EXPECT_EQ(request.files[0], SharedFile().string());
    EXPECT_EQ(request.subject, "Be Rich by KORUVEN");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with a secure link.
    EXPECT_EQ(request.text.rfind("https://", 0), 0u);
    EXPECT_TRUE(LogHas("Share result: Shared, selected app: headless"));
    EXPECT_FALSE(ToastShown());
}

// A toast when the chosen app could not take the picture, or when the path was copied
// (the clipboard shows nothing by itself).
TEST_F(ShareButtonTest, AToastWhenTheChosenAppFailedOrThePathWasCopied) {
    // The result alone does not decide whether a toast is shown. Shared is silent for one app and
    // announced for the clipboard, and NotShared is a failure only when an app is named; an empty
    // name means that nothing was chosen.
    struct Case {
        platform::ShareResult answer;
        const char* app;
        const char* toast;  // nullptr: none
    } cases[] = {
        {platform::ShareResult::Shared, "headless", nullptr},
        {platform::ShareResult::NotShared, "", nullptr},  // the player cancelled
        {platform::ShareResult::NotShared, "xdg-open", "Could not open the picture."},
        {platform::ShareResult::Shared, "clipboard", "File path copied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.app);
        sheet().answer = c.answer;
        sheet().answerApp = c.app;
        Share();
        EXPECT_EQ(ToastShown(), c.toast != nullptr);
        if (c.toast) {
            EXPECT_EQ(engine->FindAny("DebugMessage")->GetComponent<platform::Text>()->text,
                      c.toast);
        }
        // 90 frames of 1/60 s are 1.5 s, longer than the toast lasts, so the next case starts with
        // the box hidden.
        for (int i = 0; i < 90; ++i) engine->Frame(1.0 / 60);  // the toast's second passes
    }
}

TEST_F(ShareButtonTest, TwoSharesLeaveOneFileWithTheSecondPicture) {
    Share();
    // The new seed changes every byte, so the comparison below fails if the first picture is still
    // in the file.
    picture = Picture(720, 1280, 99);
    Share();
    RgbImage read;
    bool alpha = false;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(SharedFile().string(), read, alpha, error)) << error;
    EXPECT_EQ(read.pixels, picture.pixels);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder / "cache")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);  // no temporary file left beside it
    EXPECT_EQ(sheet().opened.size(), 2u);
}

TEST_F(ShareButtonTest, AFolderThatCannotBeMadeShowsAToastAndNoSheet) {
    // A plain file in the middle of the path makes creating the folder fail for every user, even
    // one whom folder permissions would not stop.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    auto& service = platform::ShareService::Current();
    // The folder is changed on the installed service after the set-up, so this share already uses
    // the blocked path.
    service.cacheFolder = (folder / "blocker" / "cache").string();
    Share();
    EXPECT_TRUE(sheet().opened.empty());
    EXPECT_TRUE(ToastShown());
    auto* text = engine->FindAny("DebugMessage")->GetComponent<platform::Text>();
    EXPECT_NE(text->text.find("Could not save"), std::string::npos) << text->text;
    EXPECT_TRUE(LogHas("cannot make the folder"));
}

TEST_F(ShareButtonTest, AFrameThatCannotBeReadShowsAToastAndNoSheet) {
    captureWorks = false;
    Share();
    EXPECT_TRUE(sheet().opened.empty());
    EXPECT_TRUE(ToastShown());
    // The folder was empty when the test began, so a file here could only come from this share.
    EXPECT_FALSE(fs::exists(SharedFile()));
}

TEST(PngTest, WriteIntoAMissingFolderFailsAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(platform::WritePng("/nonexistent-folder/x.png", Picture(4, 4, 0), error));
    // The message has to name the path, so that a log line is enough to see where the write
    // failed.
    EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos);
}

TEST(PngTest, AnEmptyPictureIsRefused) {
    std::string error;
    RgbImage empty;
    fs::path file = fs::temp_directory_path() / "lotto-empty.png";
    EXPECT_FALSE(platform::WritePng(file.string(), empty, error));
    // The refusal must come before the file is created, or an empty file would stay behind.
    EXPECT_FALSE(fs::exists(file));
}

TEST(LaunchTest, ReportsWhetherTheOpenerOpened) {
    // The cases cover a clean exit, a failing exit, a program that cannot be started, one ended by
    // a signal (the shell kills itself through $$) and one that outlives the patience. In the
    // last, sleep runs for 1 s against a patience of 0.1 s, and still running counts as opened.
    struct Case {
        std::vector<std::string> argv;
        double patience;
        bool opened;
        const char* error;  // a part of the reason when it did not open
    } cases[] = {
        {{"true"}, 5, true, ""},
        {{"false"}, 5, false, "false exited with status 1"},
        {{"/nonexistent/viewer", "shared img.png"}, 5, false, "cannot start /nonexistent/viewer"},
        {{"sh", "-c", "kill -9 $$"}, 5, false, "signal 9"},
        // Still running when the patience ends: it keeps what it opened in front.
        {{"sleep", "1"}, 0.1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv[0]);
        std::string error;
        EXPECT_EQ(platform::RunOpener(c.argv, c.patience, error), c.opened) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The desktop sheet: each choice answers the request once, with its app name.
class ShareDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<platform::Engine>(
            platform::EngineServices{platform::MakeMemoryStore(), nullptr,
                                     std::make_unique<platform::RecordingAudioBackend>()});
        // The scene is one button over the whole 720 x 1280 canvas. Any click that gets past the
        // dialog lands on it, which is what the backdrop test looks for.
        engine->RegisterScene(0, "Empty", [](platform::Engine& e) {
            auto* canvas = e.CreateObject("Canvas");
            auto* rect = canvas->AddComponent<platform::UiRect>();
            rect->width = 720, rect->height = 1280;
            canvas->AddComponent<platform::Button>();
        });
        engine->LoadScene(0);
        engine->Frame(1.0 / 60);
        sheet = std::make_unique<platform::DesktopShareSheet>(*engine);
        sheet->openFile = [this](const std::string& path, std::string& error) {
            opened = path;
            error = "no viewer";
            return viewerWorks;
        };
        sheet->copyText = [this](const std::string& text, std::string&) {
            copied = text;
            return true;
        };
    }
    void Open() {
        platform::ShareRequest request;
        request.AddFile("/cache/shared img.png")
            .SetSubject("Be Rich by KORUVEN")
            .SetText("https://x");
        // Each answer is kept as result/app, for example Shared/clipboard. Appending rather than
        // overwriting lets the tests see a request that was answered twice.
        request.SetCallback([this](platform::ShareResult r, const std::string& app) {
            results.push_back(std::string(platform::ShareResultName(r)) + "/" + app);
        });
        sheet->Open(std::move(request));
        // The frame lets the engine process the new dialog before a test looks for its buttons or
        // clicks them.
        engine->Frame(1.0 / 60);
    }
    void Choose(const std::string& name) {
        auto* o = engine->FindAny(name);
        ASSERT_NE(o, nullptr) << name;
        auto* rect = o->GetComponent<platform::UiRect>();
        // Clicked where a player would: the middle of the button, through the hit test.
        auto* hit = platform::UiRenderer::HitTest(*engine, rect->x + rect->width / 2,
                                                  rect->y + rect->height / 2);
        // The click must reach the named button itself. If another widget covered its middle, this
        // would fail, where calling the button directly would hide the problem.
        ASSERT_EQ(hit, o->GetComponent<platform::Button>());
        hit->Click();
        engine->Frame(1.0 / 60);
    }
    std::unique_ptr<platform::Engine> engine;
    // Declared after the engine and so destroyed before it, since the sheet was built with a
    // reference to that engine.
    std::unique_ptr<platform::DesktopShareSheet> sheet;
    std::vector<std::string> results;
    std::string opened, copied;
    bool viewerWorks = true;
};

TEST_F(ShareDialogTest, ChoicesGiveTheirResults) {
    struct Case {
        const char* button;
        bool viewerWorks;
        const char* result;
    } cases[] = {
        {"ShareSheetOpen", true, "Shared/xdg-open"},
        {"ShareSheetOpen", false, "NotShared/xdg-open"},
        {"ShareSheetCopy", true, "Shared/clipboard"},
        {"ShareSheetCancel", true, "NotShared/"},
    };
    // All cases use the same sheet, so each one also shows that the dialog can be opened again
    // after the choice before it. The answers are cleared each time, which makes the count of one
    // below mean exactly one answer per request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        results.clear();
        viewerWorks = c.viewerWorks;
        Open();
        EXPECT_EQ(engine->FindAny("ShareSheetSubject")->GetComponent<platform::Text>()->text,
                  "Be Rich by KORUVEN");
        Choose(c.button);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
        EXPECT_EQ(engine->FindAny("ShareSheet"), nullptr) << "the dialog closes after a choice";
    }
    // These two are not cleared between the cases. Both must hold the path of the file, which
    // shows that opening and copying were each given the picture and not the share's text.
    EXPECT_EQ(opened, "/cache/shared img.png");
    EXPECT_EQ(copied, "/cache/shared img.png");
}

TEST_F(ShareDialogTest, TheBackdropTakesClicksMeantForTheScreenBelow) {
    Open();
    // A point near the corner, away from the dialog's buttons. With the dialog open the hit
    // belongs to the dialog's root object, and after cancelling the same point reaches the canvas
    // again.
    auto* hit = platform::UiRenderer::HitTest(*engine, 10, 10);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "ShareSheet");
    Choose("ShareSheetCancel");
    hit = platform::UiRenderer::HitTest(*engine, 10, 10);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "Canvas");
}

TEST_F(ShareDialogTest, ASecondShareAnswersTheFirstAsNotShared) {
    Open();
    Open();
    // The request that was replaced gets the same answer as a cancelled one, with no app name, so
    // its caller is not left waiting. The new request stays open until its own choice, which adds
    // the second entry.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], "NotShared/");
    Choose("ShareSheetCopy");
    EXPECT_EQ(results.back(), "Shared/clipboard");
}

}  // namespace
