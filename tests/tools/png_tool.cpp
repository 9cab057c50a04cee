// Small picture helper for the script tests, which have no image tools of their own.
//   png-tool write PATH WIDTH HEIGHT        a gradient picture, opaque
//   png-tool probe PATH X0 Y0 X1 Y1 RRGGBB  prints "WIDTHxHEIGHT COUNT": pixels of exactly
//                                           that colour in [X0,X1) x [Y0,Y1)

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "write") == 0) {
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = static_cast<unsigned char>(x * 255 / (width > 1 ? width - 1 : 1));
                p[1] = static_cast<unsigned char>(y * 255 / (height > 1 ? height - 1 : 1));
                p[2] = 128;
                p[3] = 255;
            }
        }
        return stbi_write_png(argv[2], width, height, 4, rgba.data(), width * 4) != 0 ? 0 : 1;
    }
    if (argc == 8 && std::strcmp(argv[1], "probe") == 0) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(argv[2], &width, &height, &channels, 4);
        if (pixels == nullptr) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
        const int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
        const unsigned long colour = std::strtoul(argv[7], nullptr, 16);
        long count = 0;
        for (int y = y0; y < y1 && y < height; ++y) {
            for (int x = x0; x < x1 && x < width; ++x) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                const unsigned long rgb = (p[0] << 16) | (p[1] << 8) | p[2];
                if (rgb == colour) ++count;
            }
        }
        std::printf("%dx%d %ld\n", width, height, count);
        stbi_image_free(pixels);
        return 0;
    }
    std::fprintf(stderr, "usage: png-tool write PATH W H | probe PATH X0 Y0 X1 Y1 RRGGBB\n");
    return 2;
}
