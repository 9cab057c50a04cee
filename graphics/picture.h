#pragma once
// An RGBA picture in memory, top row first, four bytes a pixel.

#include <cstdint>
#include <vector>

namespace pemrok::graphics {

struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* At(std::int32_t x, std::int32_t y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

}  // namespace pemrok::graphics
