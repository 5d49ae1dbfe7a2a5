// The page's share sheet, the game's half: the share button's picture offered to the page
// as RGBA with its name, subject and link, and the page's later answer made the share result
// (a toast when what the player chose failed), with answers that come late or twice ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/share/Share.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/web/WebShareSheet.h"

namespace {

using platform::RgbImage;
using platform::WebShareOutcome;

// A repeatable pattern: byte i is (i * 13 + seed) mod 256, so seed 3 starts 3, 16, 29 and byte 20
// is 263 - 256 = 7. Neighbouring channels differ, so swapped or shifted channels show up in a
// comparison.
RgbImage Picture(int width, int height, uint8_t seed) {
    RgbImage image;
    image.Resize(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>((i * 13 + seed) & 0xFF);
    return image;
}

// Counts matching lines, not matches: each comparison adds 0 or 1, so a line holding the text
// twice counts once.
int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& line : platform::Log::Lines()) n += line.find(text) != std::string::npos;
    return n;
}

// The game's main scene, headless, sharing as the page does: the captured frame kept on the
// shelf, the sheet's offers recorded instead of reaching a browser.
class WebShareTest : public ::testing::Test {
  protected:
    // The share service is complete and installed before the engine is made and the scene loaded,
    // so the scene never runs without it.
    void SetUp() override {
        platform::Log::Clear();
        auto service = std::make_unique<platform::ShareService>();
        service->capture = [this](RgbImage& out, std::string&) {
            out = picture;
            return true;
        };
        // One shelf serves both sides: writePicture puts the frame on it under a path, and the
        // sheet finds it there by that path. Both hold it by shared pointer, so neither depends on
        // the other's lifetime.
        auto shelf = std::make_shared<platform::WebPictureShelf>();
        service->writePicture = [shelf](const std::string& path, const RgbImage& image,
                                        std::string& error) {
            return shelf->Write(path, image, error);
        };
        service->cacheFolder = ::testing::TempDir() + "lotto-web-share";
        auto sheet = std::make_unique<platform::WebShareSheet>(
            shelf, [this](const platform::WebShareOffer& offer) { offers.push_back(offer); });
        service->sheet = std::move(sheet);
        platform::ShareService::Install(std::move(service));
        platform::HostOptions options;
        // Fixed because a test compares the toast with its English wording.
        options.language = "en";
        engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
        engine->LoadScene(0);
        for (int i = 0; i < 3; ++i) engine->Frame(1.0 / 60);
    }
    void TearDown() override {
        // The engine goes first, while the service its scene was loaded with is still installed.
        // The service's closures hold this fixture, so it must not stay installed after the test.
        engine.reset();
        platform::ShareService::Install(nullptr);
    }
    // Clicks the share button and runs one frame, after which the offer is expected in offers. A
    // failed ASSERT here leaves only this helper, so callers check the number of offers
    // themselves.
    void Share() {
        auto* button = engine->FindAny("CommonButton7")->GetComponent<platform::Button>();
        ASSERT_TRUE(button->Click());
        engine->Frame(1.0 / 60);
    }
    // The page answering, as its promise settles between two frames.
    void Answer(int id, WebShareOutcome outcome) {
        ASSERT_NE(platform::WebShareSheet::Active(), nullptr);
        // The outcome is passed as a plain number, which lets a test send a value outside the ones
        // it names.
        platform::WebShareSheet::Active()->Finish(id, static_cast<int>(outcome));
    }
    // A box that does not exist counts as not shown, and so does one under an inactive parent.
    bool ToastShown() const {
        auto* box = engine->FindAny("DebugMessageBox");
        return box && box->activeInHierarchy();
    }
    // 90 frames of 1/60 s are 1.5 s of game time. A toast still up from one failed outcome would
    // otherwise satisfy the check for the next.
    void LetTheToastPass() {
        for (int i = 0; i < 90; ++i) engine->Frame(1.0 / 60);
    }

    RgbImage picture = Picture(720, 1280, 3);
    std::vector<platform::WebShareOffer> offers;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(WebShareTest, TheFrameIsOfferedAsOpaqueRgbaWithItsNameSubjectAndLink) {
    Share();
    ASSERT_EQ(offers.size(), 1u);
    const auto& offer = offers[0];
    EXPECT_EQ(offer.width, 720);
    EXPECT_EQ(offer.height, 1280);
    ASSERT_EQ(offer.rgba.size(), 720u * 1280u * 4u);
    bool same = true;
    // Pixel i starts at byte 3i in the RGB picture and 4i in the offer: pixel 2 compares bytes 6
    // to 8 with 8 to 10, and byte 11 must be 255. The loop stops at the first difference, so a
    // fault gives one failure instead of up to 921,600.
    for (size_t i = 0; i < 720u * 1280u && same; ++i) {
        same = offer.rgba[i * 4] == picture.pixels[i * 3] &&
               offer.rgba[i * 4 + 1] == picture.pixels[i * 3 + 1] &&
               offer.rgba[i * 4 + 2] == picture.pixels[i * 3 + 2] && offer.rgba[i * 4 + 3] == 255;
    }
    EXPECT_TRUE(same);
    EXPECT_EQ(offer.fileName, "shared img.png");
    EXPECT_EQ(offer.title, "Be Rich by KORUVEN");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(offer.text.rfind("https://", 0), 0u);
    // Nothing is reported until the page answers.
    EXPECT_EQ(LogCount("Share result:"), 0);
}

TEST_F(WebShareTest, ThePagesAnswerIsTheShareResultAndAFailureShowsAToast) {
    // The cancelled row's text stops after "selected app: ", where the failures go on with a name,
    // and only the failures expect a toast. The last row sends the bare number 17, which must be
    // reported as a failure under the name "browser".
    struct Case {
        WebShareOutcome outcome;
        const char* logged;
        bool toast;
    } cases[] = {
        {WebShareOutcome::SharedBySheet, "Share result: Shared, selected app: web-share", false},
        {WebShareOutcome::Downloaded, "Share result: Shared, selected app: download", false},
        {WebShareOutcome::Cancelled, "Share result: NotShared, selected app: ", false},
        {WebShareOutcome::SheetFailed, "Share result: NotShared, selected app: web-share", true},
        {WebShareOutcome::DownloadFailed, "Share result: NotShared, selected app: download", true},
        {static_cast<WebShareOutcome>(17), "Share result: NotShared, selected app: browser", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // Log and offers start empty for each case, so the count of 1 and offers[0] belong to this
        // share alone.
        platform::Log::Clear();
        offers.clear();
        Share();
        ASSERT_EQ(offers.size(), 1u);
        Answer(offers[0].id, c.outcome);
        engine->Frame(1.0 / 60);
        EXPECT_EQ(LogCount(c.logged), 1);
        EXPECT_EQ(ToastShown(), c.toast);
        if (c.toast) {
            EXPECT_EQ(engine->FindAny("DebugMessage")->GetComponent<platform::Text>()->text,
                      "Could not open the picture.");
        }
        LetTheToastPass();
    }
}

TEST_F(WebShareTest, LateAndRepeatedAnswersAreIgnored) {
    Share();
    Share();  // the second share answers the first as cancelled
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_NE(offers[0].id, offers[1].id);
    EXPECT_EQ(LogCount("Share result: NotShared, selected app: "), 1);
    Answer(offers[0].id, WebShareOutcome::SheetFailed);  // the first one's promise, late
    Answer(offers[1].id, WebShareOutcome::Downloaded);
    Answer(offers[1].id, WebShareOutcome::DownloadFailed);  // once is all
    engine->Frame(1.0 / 60);
    // The two results are the first share's cancel and the second's download. The late and the
    // repeated answer add none.
    EXPECT_EQ(LogCount("Share result:"), 2);
    // A failed download would log this same name, so a count of 1 also shows that the repeat was
    // dropped.
    EXPECT_EQ(LogCount("selected app: download"), 1);
    EXPECT_EQ(LogCount("selected app: web-share"), 0);
    EXPECT_FALSE(ToastShown());
}

TEST_F(WebShareTest, AnAnswerForASheetThatIsGoneReachesNoOther) {
    Share();
    const int old = offers.at(0).id;
    // The host puts in a new sheet (a new page session): the old sheet's offer is gone.
    auto& service = platform::ShareService::Current();
    auto shelf = std::make_shared<platform::WebPictureShelf>();
    // Replaced together with the sheet: pictures written to the old shelf would not be found by a
    // sheet that reads the new one.
    service.writePicture = [shelf](const std::string& path, const RgbImage& image,
                                   std::string& error) { return shelf->Write(path, image, error); };
    // The new sheet is built before the assignment destroys the old one, so the old one's end must
    // not clear Active(), which Answer needs below.
    service.sheet = std::make_unique<platform::WebShareSheet>(
        shelf, [this](const platform::WebShareOffer& offer) { offers.push_back(offer); });
    Share();
    ASSERT_EQ(offers.size(), 2u);
    // This reaches the new sheet, the active one, with the old sheet's id. Ids must therefore
    // differ between sheets: if each counted afresh, the old failure would settle the new share.
    Answer(old, WebShareOutcome::SheetFailed);
    EXPECT_EQ(LogCount("Share result:"), 0);
    Answer(offers[1].id, WebShareOutcome::SharedBySheet);
    EXPECT_EQ(LogCount("Share result: Shared, selected app: web-share"), 1);
    // Once its sheet is destroyed, Active() must be null, not a dangling pointer, since an answer
    // may still come.
    service.sheet.reset();
    EXPECT_EQ(platform::WebShareSheet::Active(), nullptr);
}

TEST(WebShareSheetAlone, APictureNeverWrittenIsNotSharedAndSaysSo) {
    platform::Log::Clear();
    auto shelf = std::make_shared<platform::WebPictureShelf>();
    std::string error;
    RgbImage broken;
    // Setting the size without Resize leaves pixels empty where 4 x 4 RGB needs 48 bytes, so Write
    // must refuse it and name the path in its error.
    broken.width = 4;
    broken.height = 4;  // and no pixels
    EXPECT_FALSE(shelf->Write("/cache/x.png", broken, error));
    EXPECT_NE(error.find("/cache/x.png"), std::string::npos);
    int offered = 0;
    platform::WebShareSheet sheet(shelf, [&](const platform::WebShareOffer&) { ++offered; });
    platform::ShareRequest request;
    // Starts at a value the test does not expect, so NotShared below proves that the callback ran.
    platform::ShareResult result = platform::ShareResult::Undetermined;
    std::string app = "unset";
    request.AddFile("/cache/x.png").SetCallback([&](platform::ShareResult r, const std::string& a) {
        result = r;
        app = a;
    });
    // No frame runs after this, so the callback must be called before Open returns.
    sheet.Open(std::move(request));
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(result, platform::ShareResult::NotShared);
    EXPECT_FALSE(app.empty());  // a failure the player hears of, not a cancel
    EXPECT_EQ(LogCount("no picture was written at /cache/x.png"), 1);
}

}  // namespace
