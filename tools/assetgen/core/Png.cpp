/*
 * Turns a canvas into PNG bytes and back through libpng. Encoding first counts distinct colours,
 * then packs either palette indices or RGBA rows, and at last hands the finished rows to libpng,
 * whose output is appended to a vector by a callback. Decoding uses libpng's simplified image
 * interface and copies the result into a new canvas. The size query skips libpng and reads fixed
 * offsets in the header.
 */
#include "core/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

// libpng calls this repeatedly with pieces of the file; the io pointer is the output vector
// registered by png_set_write_fn.
void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

uint32_t key(Rgba c) {
    // All fully transparent pixels are one colour.
    if (c.a == 0) return 0;
    // Alpha sits in the low byte and is not zero here, so no visible colour can share key 0 with
    // the transparent pixels.
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
}

}  // namespace

std::vector<uint8_t> encodePng(const Canvas& picture) {
    if (picture.empty()) throw std::runtime_error("cannot write an empty picture");
    const int w = picture.width(), h = picture.height();

    // Palette in order of first appearance, so it depends only on the pixels.
    std::map<uint32_t, int> indexOf;
    std::vector<Rgba> colours;
    bool indexed = true;
    for (Rgba c : picture.pixels()) {
        uint32_t k = key(c);
        if (indexOf.count(k)) continue;
        // Reached on the 257th distinct colour: one byte cannot index it, so the palette is given
        // up for RGBA.
        if (colours.size() == 256) {
            indexed = false;
            break;
        }
        indexOf[k] = static_cast<int>(colours.size());
        colours.push_back(c.a == 0 ? kClear : c);
    }

    // Everything is laid out before libpng runs, so its error jump never
    // skips a destructor.
    volatile int depth = 8;
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h));
    std::vector<png_color> plte;
    std::vector<png_byte> trns;
    if (indexed) {
        // Picks the smallest bit depth PNG allows for a palette. Five colours would fit in 3 bits,
        // but the choices are 1, 2, 4 and 8, so they take 4.
        depth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
        for (Rgba c : colours) {
            plte.push_back({c.r, c.g, c.b});
            trns.push_back(c.a);
        }
        // tRNS may stop at the last entry that is not opaque.
        while (!trns.empty() && trns.back() == 255) trns.pop_back();
        int perByte = 8 / depth;
        for (int y = 0; y < h; ++y) {
            auto& row = rows[static_cast<size_t>(y)];
            // Rounds up to whole bytes: 9 pixels at depth 4 need (9 + 1) / 2 = 5 bytes. The zero
            // fill matters because indices are ORed in.
            row.assign(static_cast<size_t>((w + perByte - 1) / perByte), 0);
            for (int x = 0; x < w; ++x) {
                int idx = indexOf[key(picture.at(x, y))];
                // PNG puts the leftmost pixel in the highest bits. At depth 2, x = 5 goes to byte
                // 1 with shift 8 - 2 * (1 + 1) = 4.
                int shift = 8 - depth * (x % perByte + 1);
                row[static_cast<size_t>(x / perByte)] |= static_cast<uint8_t>(idx << shift);
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            auto& row = rows[static_cast<size_t>(y)];
            row.resize(static_cast<size_t>(w) * 4);
            for (int x = 0; x < w; ++x) {
                Rgba c = picture.at(x, y);
                if (c.a == 0) c = kClear;
                // Relies on Rgba being four bytes laid out in the order r, g, b, a, which is PNG's
                // sample order.
                std::memcpy(&row[static_cast<size_t>(x) * 4], &c, 4);
            }
        }
    }
    std::vector<png_bytep> ptrs;
    // These pointers go into the row buffers, so rows must not be resized or destroyed before
    // png_write_png returns.
    for (auto& r : rows) ptrs.push_back(r.data());

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("libpng: out of memory");
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back to this setjmp, which then returns nonzero; the structs are freed
    // before the exception leaves.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not encode a picture");
    }
    png_set_write_fn(png, &out, writeToVector, flushNothing);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, 0);
    if (indexed) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
        if (!trns.empty())
            png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
        // Palette indices are labels, not intensities, so differences between neighbours seldom
        // compress better than the raw bytes.
        png_set_filter(png, 0, PNG_FILTER_NONE);
    } else {
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, 0, PNG_ALL_FILTERS);
    }
    png_set_rows(png, info, ptrs.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool decodePng(const std::vector<uint8_t>& bytes, Canvas& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message[0] ? image.message : "not a PNG file";
        png_image_free(&image);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it: four
    // bytes per pixel here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        error = image.message[0] ? image.message : "damaged PNG data";
        png_image_free(&image);
        return false;
    }
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // Assigned after both read steps succeed, so a failed decode leaves the caller's canvas as it
    // was.
    out = Canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &buffer[(static_cast<size_t>(y) * w + x) * 4];
            out.put(x, y, {p[0], p[1], p[2], p[3]});
        }
    png_image_free(&image);
    return true;
}

bool pngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4), hence the offsets 12, 16 and 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), sig, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be = [&](size_t i) {
        // PNG integers are big-endian: bytes 0, 0, 1, 44 give 256 + 44 = 300.
        return static_cast<int>((uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) |
                                (uint32_t(bytes[i + 2]) << 8) | bytes[i + 3]);
    };
    width = be(16);
    height = be(20);
    return true;
}

}  // namespace assetgen
