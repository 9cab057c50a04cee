// Small picture helper for the script tests, which have no image tools of their own.
//   png-tool write PATH WIDTH HEIGHT        a gradient picture, opaque
//   png-tool probe PATH X0 Y0 X1 Y1 RRGGBB  prints "WIDTHxHEIGHT COUNT": pixels of exactly
//                                           that colour in [X0,X1) x [Y0,Y1)
//   png-tool diff A B                       prints "MEAN MAX": the mean and largest
//                                           difference of a channel (0-255) over two
//                                           pictures of one size, colours weighted by
//                                           their alpha (a clear pixel's colour is moot)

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
    if (argc == 4 && std::strcmp(argv[1], "diff") == 0) {
        int widths[2] = {}, heights[2] = {}, channels = 0;
        unsigned char* pictures[2] = {};
        for (int i = 0; i < 2; ++i) {
            pictures[i] = stbi_load(argv[2 + i], &widths[i], &heights[i], &channels, 4);
            if (pictures[i] == nullptr) {
                std::fprintf(stderr, "cannot read %s\n", argv[2 + i]);
                return 1;
            }
        }
        if (widths[0] != widths[1] || heights[0] != heights[1]) {
            std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", widths[0], heights[0],
                         widths[1], heights[1]);
            return 1;
        }
        double sum = 0, largest = 0;
        const std::size_t pixels = static_cast<std::size_t>(widths[0]) * heights[0];
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned char* a = &pictures[0][i * 4];
            const unsigned char* b = &pictures[1][i * 4];
            for (int c = 0; c < 4; ++c) {
                const double va = c == 3 ? a[3] : a[c] * (a[3] / 255.0);
                const double vb = c == 3 ? b[3] : b[c] * (b[3] / 255.0);
                const double d = va > vb ? va - vb : vb - va;
                sum += d;
                if (d > largest) largest = d;
            }
        }
        std::printf("%.3f %.0f\n", sum / (pixels * 4.0), largest);
        stbi_image_free(pictures[0]);
        stbi_image_free(pictures[1]);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: png-tool write PATH W H | probe PATH X0 Y0 X1 Y1 RRGGBB | diff A B\n");
    return 2;
}
