// The headless audio backend's record: what a script asks for, bounded for a session nobody asks.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"

namespace platform {
namespace {

TEST(RecordingAudio, KeepsTheLatestClipsSinceTheLastQuestion) {
    RecordingAudioBackend recorder;
    const size_t played = RecordingAudioBackend::kKept * 4 + 3;  // some two hundred draws
    for (size_t n = 0; n < played; ++n)
        recorder.Play({"audioClips[" + std::to_string(n) + "]", ""});
    const auto first = recorder.TakePlayed();
    ASSERT_EQ(first.size(), RecordingAudioBackend::kKept);
    EXPECT_EQ(first.front(),
              "audioClips[" + std::to_string(played - RecordingAudioBackend::kKept) + "]");
    EXPECT_EQ(first.back(), "audioClips[" + std::to_string(played - 1) + "]");
    recorder.Play({"audioClips[1]", "chime"});
    EXPECT_EQ(recorder.TakePlayed(), std::vector<std::string>{"audioClips[1]"});
    EXPECT_TRUE(recorder.TakePlayed().empty());
}

}  // namespace
}  // namespace platform
