// A picture in memory: RGB24, 8 bits per channel, no alpha, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3 bytes

    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    }
    const uint8_t* At(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
    }
};

}  // namespace platform
