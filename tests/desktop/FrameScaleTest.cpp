// A frame drawn larger than the layout (a phone's canvas at its device pixels) is the same
// picture, only sharper: read back at the layout's size it matches the frame drawn at the
// layout's own size, text, machine and all, also when its 3D scene is drawn within its budget
// of pixels and scaled up. A frame on a taller screen is the screen's shape, sky to its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/desktop/EglContext.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/SettingsStore.h"

namespace {

using platform::RgbImage;

// The mean difference of two pictures of one size, over every channel of every pixel (0-255).
double MeanDifference(const RgbImage& a, const RgbImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int{a.pixels[i]} - int{b.pixels[i]});
    return sum / static_cast<double>(a.pixels.size());
}

// An offscreen GL context and the frame renderer, and the game shown on the intro.
class FrameScaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = platform::EglContext::Create(error);
        if (!context_) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        frame = platform::FrameRenderer::Create(error);
        ASSERT_TRUE(frame) << error;
    }
    void TearDown() override { frame.reset(); }  // before its context
    // The game in `language` on `stage`, past the logo onto the intro.
    static std::unique_ptr<platform::Engine> Intro(const char* language,
                                                   platform::Stage stage = {}) {
        platform::HostOptions options;
        options.language = language;
        auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
        engine->stage = stage;
        engine->LoadScene(0);
        for (int i = 0; i < 300; ++i) engine->Frame(1.0 / 60);
        return engine;
    }
    std::string error;
    std::unique_ptr<platform::FrameRenderer> frame;

  private:
    std::unique_ptr<platform::EglContext> context_;
};

TEST_F(FrameScaleTest, AFrameDrawnLargerReadsBackAsTheLayoutSizedOne) {
    auto engine = Intro("ko");

    RgbImage plain, larger, larger2;
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(plain, error)) << error;
    frame->SetScale(1.625f);  // a 390 x 844 phone at device scale 3
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(larger, error)) << error;
    frame->SetScale(2.0f);
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(larger2, error)) << error;

    // A phone at device scale 3 twice the size: 4.3 times the scene's budget of pixels.
    RgbImage budgeted;
    frame->SetScale(4.0f);
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(budgeted, error)) << error;
    EXPECT_EQ(frame->frameWidth(), 2880);
    EXPECT_EQ(frame->frameHeight(), 5120);
    EXPECT_LE(frame->sceneWidth() * frame->sceneHeight(), frame->theme().scenePixels + 5000);
    EXPECT_GE(frame->sceneWidth(), 720);

    ASSERT_EQ(larger.width, plain.width);
    ASSERT_EQ(larger.height, plain.height);
    ASSERT_EQ(budgeted.width, plain.width);
    ASSERT_EQ(budgeted.height, plain.height);
    // Edges and glyphs resample a little differently; a misplaced or missized layer is far off.
    EXPECT_LT(MeanDifference(plain, larger), 3.0);
    EXPECT_LT(MeanDifference(plain, larger2), 3.0);
    EXPECT_LT(MeanDifference(plain, budgeted), 3.0);
}

// A 19.5:9 phone (390 x 844 CSS pixels at device scale 3, a notch and a home bar): the frame
// is the screen's whole shape, its pixels the screen's, and its first and last rows are the
// sky's colours (no bars); the banner and the buttons' rows sit inside the safe area.
TEST_F(FrameScaleTest, ATallerScreenIsDrawnWholeWithoutBars) {
    auto engine = Intro("en", platform::Stage::Fit(1170, 2532, {141, 0, 102, 0}, true));
    frame->SetScale(engine->stage.scale);
    frame->Draw(*engine);
    RgbImage picture;
    ASSERT_TRUE(frame->Read(picture, error)) << error;
    EXPECT_EQ(frame->frameWidth(), 1170);
    EXPECT_EQ(frame->frameHeight(), 2532);
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, static_cast<int>(std::lround(engine->stage.height)));
    EXPECT_GT(picture.height, 1500);
    const auto& theme = frame->theme();
    auto near = [&](int x, int y, platform::Color c) {
        const uint8_t* p = picture.pixels.data() + (static_cast<size_t>(y) * picture.width + x) * 3;
        return std::abs(p[0] - c.r * 255) < 24 && std::abs(p[1] - c.g * 255) < 24 &&
               std::abs(p[2] - c.b * 255) < 24;
    };
    for (int x : {0, 360, 719}) {
        EXPECT_TRUE(near(x, 0, theme.skyTop)) << "top row at " << x;
        EXPECT_TRUE(near(x, picture.height - 1, theme.skyBottom)) << "bottom row at " << x;
        EXPECT_FALSE(near(x, 0, theme.letterbox));
    }
}

}  // namespace
