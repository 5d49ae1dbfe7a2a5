// A frame drawn larger than the layout (a phone's canvas at its device pixels) is the same
// picture, only sharper: read back at the layout's size it matches the frame drawn at the
// layout's own size, text, machine and all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/desktop/EglContext.h"
#include "platform/desktop/FrameRenderer.h"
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

TEST(FrameScaleTest, AFrameDrawnLargerReadsBackAsTheLayoutSizedOne) {
    std::string error;
    auto context = platform::EglContext::Create(error);
    if (!context) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    auto frame = platform::FrameRenderer::Create(error);
    ASSERT_TRUE(frame) << error;
    platform::HostOptions options;
    options.language = "ko";
    auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
    engine->LoadScene(0);
    for (int i = 0; i < 300; ++i) engine->Frame(1.0 / 60);  // past the logo, onto the intro

    RgbImage plain, larger, larger2;
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(plain, error)) << error;
    frame->SetScale(1.625f);  // a 390 x 844 phone at device scale 3
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(larger, error)) << error;
    frame->SetScale(2.0f);
    frame->Draw(*engine);
    ASSERT_TRUE(frame->Read(larger2, error)) << error;

    ASSERT_EQ(larger.width, plain.width);
    ASSERT_EQ(larger.height, plain.height);
    // Edges and glyphs resample a little differently; a misplaced or missized layer is far off.
    EXPECT_LT(MeanDifference(plain, larger), 3.0);
    EXPECT_LT(MeanDifference(plain, larger2), 3.0);
    frame.reset();
}

}  // namespace
