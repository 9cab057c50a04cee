/*
 * Writes a picture through stb_image_write as tightly packed four-channel rows, after refusing
 * empty sizes and buffers shorter than width * height * 4.
 */
#include "graphics/screenshot.h"

#include <stb/stb_image_write.h>

namespace pemrok::graphics {

bool WritePng(const std::string& path, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                          picture.width * 4) != 0;
}

}  // namespace pemrok::graphics
