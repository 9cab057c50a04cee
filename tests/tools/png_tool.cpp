// Small picture helper for the script tests, which have no image tools of their own.
//   png-tool write PATH WIDTH HEIGHT        a gradient picture, opaque
//   png-tool probe PATH X0 Y0 X1 Y1 RRGGBB  prints "WIDTHxHEIGHT COUNT": pixels of exactly
//                                           that colour in [X0,X1) x [Y0,Y1)
//   png-tool mean PATH X0 Y0 X1 Y1          prints the mean brightness (0..255) of
//                                           [X0,X1) x [Y0,Y1) and its count of pixels
//                                           whose three channels are all 224 or more
//   png-tool xwd IN.xwd OUT.png             a screen dump of `xwd` (true colour) as PNG
//   png-tool diff A B                       prints "MEAN MAX": the mean and largest
//                                           difference of a channel (0-255) over two
//                                           pictures of one size, colours weighted by
//                                           their alpha (a clear pixel's colour is moot)

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The braces widen each byte to 32 bits before its shift; as a plain int, a first byte of 0x80 or
// more would run into the sign bit. Bytes 00 00 01 02 give 258.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The lowest set bit's position and the width of a colour mask.
void MaskShape(std::uint32_t mask, int& shift, std::uint32_t& max) {
    // max ends up as the mask moved down to bit 0, which is the channel's largest value and not a
    // number of bits: 0xF800 gives shift 11 and max 31. A zero mask skips the loop and gives 0 for
    // both.
    shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    max = mask;
}

// xwd writes its header big-endian; the pixels follow the header's byte order.
int XwdToPng(const char* in, const char* out) {
    std::FILE* file = std::fopen(in, "rb");
    if (file == nullptr) return 1;
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    // fread returns 0 at the end of the file and on an error alike, so a broken read shows up only
    // as too little data in the size checks below.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        data.insert(data.end(), buffer, buffer + n);
    }
    std::fclose(file);
    // 100 bytes are 25 header words of four bytes. The highest word read below is 19, so every
    // field lies inside the data once this has passed.
    if (data.size() < 100) return 1;
    const auto field = [&](int i) { return BigEndian32(&data[static_cast<std::size_t>(i) * 4]); };
    const std::uint32_t headerSize = field(0), format = field(2), width = field(4),
                        height = field(5), byteOrder = field(7), bitsPerPixel = field(11),
                        bytesPerLine = field(12), redMask = field(14), greenMask = field(15),
                        blueMask = field(16), colours = field(19);
    // With 24 or 32 bits a pixel is three or four whole bytes, which the loop below can gather
    // into one 32-bit value.
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
        std::fprintf(stderr, "only true-colour ZPixmap dumps are read\n");
        return 1;
    }
    // The pixels follow the header and a colour table of 12 bytes an entry, which has to be
    // skipped even though its colours aren't used. A header of 107 bytes with 256 entries puts
    // them at 107 + 3072 = 3179.
    const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
    if (data.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return 1;
    int shifts[3];
    std::uint32_t maxima[3];
    MaskShape(redMask, shifts[0], maxima[0]);
    MaskShape(greenMask, shifts[1], maxima[1]);
    MaskShape(blueMask, shifts[2], maxima[2]);
    const std::uint32_t masks[3] = {redMask, greenMask, blueMask};
    const std::uint32_t bytes = bitsPerPixel / 8;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, not width * bytes, because a row can end in padding.
            const unsigned char* p = &data[start + y * bytesPerLine + x * bytes];
            std::uint32_t pixel = 0;
            for (std::uint32_t b = 0; b < bytes; ++b) {
                const std::uint32_t byte = p[b];
                // Byte order 0 makes the first byte the lowest. Bytes 11 22 33 (hex) become
                // 0x332211 with order 0 and 0x112233 with any other.
                pixel |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (bytes - 1 - b));
            }
            unsigned char* o = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = (pixel & masks[c]) >> shifts[c];
                // Stretches the channel to 0 to 255 whatever its width: 31 of 31 gives 255, and 16
                // of 31 gives 4080 / 31 = 131. A channel with no mask becomes 0, which also avoids
                // dividing by zero.
                o[c] = static_cast<unsigned char>(maxima[c] == 0 ? 0 : v * 255 / maxima[c]);
            }
            o[3] = 255;
        }
    }
    // The writer returns 0 on failure, the reverse of an exit code, so the result is turned round.
    // Its last argument is the length of a row in bytes.
    return stbi_write_png(out, static_cast<int>(width), static_cast<int>(height), 4, rgba.data(),
                          static_cast<int>(width) * 4) != 0
               ? 0
               : 1;
}

}  // namespace

// Each command needs its own word and its exact number of arguments; anything else falls through
// to the usage text and exit code 2. Code 1 means that a command was recognised but failed.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "xwd") == 0) return XwdToPng(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "write") == 0) {
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // Dividing by width - 1 lets the last column reach 255: a width of 5 gives 0, 63,
                // 127, 191, 255. A picture one pixel wide divides by 1 instead and gets 0. Green
                // does the same down the rows.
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
        // The final 4 asks for RGBA whatever the file holds, which the four-byte steps below rely
        // on. channels receives the file's own count and isn't used.
        unsigned char* pixels = stbi_load(argv[2], &width, &height, &channels, 4);
        if (pixels == nullptr) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
        const int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
        // Read as hex with red on top, the same layout as rgb below: FF8000 matches red 255, green
        // 128, blue 0. Alpha takes no part in the match.
        const unsigned long colour = std::strtoul(argv[7], nullptr, 16);
        long count = 0;
        // A rectangle reaching past the right or bottom edge is cut off there, and one whose end
        // isn't beyond its start counts nothing.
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
        // One index walks both pictures below, so they must agree in width and height, not just in
        // number of pixels.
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
                // Alpha is compared as it is, while a colour is scaled first: 200 at alpha 51
                // counts as 40. Two clear pixels therefore never differ, but a clear and an opaque
                // one differ by 255 in alpha.
                const double va = c == 3 ? a[3] : a[c] * (a[3] / 255.0);
                const double vb = c == 3 ? b[3] : b[c] * (b[3] / 255.0);
                const double d = va > vb ? va - vb : vb - va;
                sum += d;
                if (d > largest) largest = d;
            }
        }
        // The mean is over four channels a pixel, alpha included. A single pixel with one channel
        // off by 8 prints "2.000 8".
        std::printf("%.3f %.0f\n", sum / (pixels * 4.0), largest);
        stbi_image_free(pictures[0]);
        stbi_image_free(pictures[1]);
        return 0;
    }
    if (argc == 7 && std::strcmp(argv[1], "mean") == 0) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(argv[2], &width, &height, &channels, 4);
        if (pixels == nullptr) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
        const int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
        double sum = 0;
        long count = 0, white = 0;
        for (int y = y0; y < y1 && y < height; ++y) {
            for (int x = x0; x < x1 && x < width; ++x) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                // A plain average with no weighting by colour, so pure red counts as 85. Alpha is
                // ignored here.
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++count;
                if (p[0] >= 224 && p[1] >= 224 && p[2] >= 224) ++white;
            }
        }
        // An empty rectangle prints "0 0" instead of dividing by zero.
        std::printf("%.0f %ld\n", count > 0 ? sum / count : 0.0, white);
        stbi_image_free(pixels);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: png-tool write PATH W H | probe PATH X0 Y0 X1 Y1 RRGGBB | diff A B | "
                 "mean PATH X0 Y0 X1 Y1 | xwd IN OUT\n");
    return 2;
}
