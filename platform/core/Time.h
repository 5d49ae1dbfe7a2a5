// Game time as the components see it: the time scale, the scaled frame delta and the
// game time since the application started. The fixed physics step is 0.02 s of game time.
#pragma once

namespace platform {

struct Time {
    static constexpr double kFixedStep = 0.02;
    // The physics steps one frame may take: a frame as long as the window hands over (half a
    // second) at the draw's pace of 3, so a slow device's machine keeps up with real time;
    // more would only follow a stall.
    static constexpr double kMaxStepsTimePerFrame = 1.5;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled delta of the current frame
    float unscaledDeltaTime = 0.0f;  // real delta of the current frame
    double time = 0.0;               // game time since start (follows the scale)
    double realTime = 0.0;           // real time since start
    long long frameCount = 0;
};

}  // namespace platform
