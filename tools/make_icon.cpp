// Draws the game's icon: a numbered ball of the first skin on the game's sky, through the
// game's own renderer (offscreen), cropped square and scaled down by averaging.
// Usage: make_icon [--maskable] SIZE FILE.png   (run from the build folder, which finds the
// assets). --maskable: the ball drawn smaller, inside the middle circle of 80 % that a phone's
// launcher keeps whatever shape it cuts the icon to, the sky filling the rest.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/OffscreenRenderer.h"
#include "platform/desktop/Png.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace {

// The camera's distance: the ball fills the icon, or (maskable) about 68 % of it.
float gCameraDistance = 8.4f;
constexpr float kMaskableDistance = 10.5f;

void BuildIconScene(platform::Engine& engine) {
    platform::Object* camera = engine.CreateObject("IconCamera");
    camera->SetPosition({0, 0, gCameraDistance});
    auto* lens = camera->AddComponent<platform::Camera>();
    lens->lookAt = {0, 0, 0};
    lens->fieldOfView = 30;
    platform::Object* ball = engine.CreateObject("IconBall");
    auto* look = ball->AddComponent<platform::MeshRenderer>();
    look->shape = platform::MeshShape::Sphere;
    look->size = {1, 1, 1};
    engine.CreateObject("Label", ball)->AddComponent<platform::TextMesh3D>()->text =
        std::to_string(7);
}

// The centred square of `frame`, `size` pixels wide: each output pixel is the mean of the
// frame's pixels it covers, so the ball's edge stays smooth at every size.
platform::RgbImage SquareOf(const platform::RgbImage& frame, int size) {
    int side = std::min(frame.width, frame.height);
    int x0 = (frame.width - side) / 2, y0 = (frame.height - side) / 2;
    platform::RgbImage out;
    out.Resize(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int xa = x0 + x * side / size, xb = x0 + (x + 1) * side / size;
            int ya = y0 + y * side / size, yb = y0 + (y + 1) * side / size;
            long sum[3] = {0, 0, 0};
            for (int sy = ya; sy < yb; ++sy)
                for (int sx = xa; sx < xb; ++sx)
                    for (int c = 0; c < 3; ++c) sum[c] += frame.At(sx, sy)[c];
            long n = static_cast<long>(xb - xa) * (yb - ya);
            uint8_t* px = out.pixels.data() + (static_cast<size_t>(y) * size + x) * 3;
            for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(sum[c] / std::max(n, 1L));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--maskable") {
        gCameraDistance = kMaskableDistance;
        ++argv;
        --argc;
    }
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 720) {
        std::cerr << "usage: make_icon [--maskable] SIZE FILE.png   (SIZE from 16 to 720)\n";
        return 2;
    }
    platform::EngineServices services;
    services.store = platform::MakeMemoryStore();
    platform::Engine engine(std::move(services));
    engine.RegisterScene(0, "Icon", BuildIconScene);
    engine.LoadScene(0);
    engine.LoadPendingScene();
    engine.Frame(1.0 / 60);
    platform::OffscreenRenderer renderer;
    platform::RgbImage frame;
    std::string error;
    if (!renderer.Capture(engine, frame, error) ||
        !platform::WritePng(argv[2], SquareOf(frame, size), error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
