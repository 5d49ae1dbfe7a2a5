/*
 * Writes and reads RGB pictures through libpng and turns its errors into a false result with a
 * message. WritePng checks the picture, has Encode fill a temporary file, and renames that onto
 * the target once flush and close have both succeeded. ReadPng opens the file and leaves the rest
 * to Decode. Encode and Decode each set the jump point that OnPngError returns to, and each frees
 * its own libpng structs on the way out.
 */
#include "platform/desktop/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Ignores fclose's result, so WritePng closes its file by hand to learn of a late write failure.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors through a longjmp; this keeps its message for the caller.
void OnPngError(png_structp png, png_const_charp message) {
    // The string that Encode or Decode passed when creating the png struct.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

// Without a handler given here, libpng would print its warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Encodes into an open file. Kept free of C++ objects with destructors between setjmp and
// the libpng calls, as longjmp would skip them.
bool Encode(FILE* file, const RgbImage& image, std::vector<png_bytep>& rows, std::string& error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called; a libpng error further down jumps back here with 1, so
    // this branch cleans up for both failures.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);  // a share must not stall the frame
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image, std::string& error) {
    // libpng reads width * 3 bytes for each row, so a 720 x 1280 picture must hold 2,764,800
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = "the picture is empty or its size does not match its pixels";
        return false;
    }
    std::string temporary = path + ".part";
    File file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // The row table is built here and not in Encode, where longjmp could skip its destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
    bool encoded = Encode(file.get(), image, rows, error);
    // A full disk often shows only when the buffered bytes are flushed at close.
    bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    if (encoded && !flushed)
        error = std::string("cannot write the picture: ") + std::strerror(errno);
    // release() gives up ownership, or FileCloser would close the file a second time.
    bool closed = std::fclose(file.release()) == 0;
    if (encoded && flushed && !closed)
        error = std::string("cannot close the picture: ") + std::strerror(errno);
    if (!encoded || !flushed || !closed) {
        std::remove(temporary.c_str());
        return false;
    }
    // On POSIX this replaces an existing target in one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

namespace {

bool Decode(FILE* file, RgbImage& image, bool& hasAlpha, std::string& error) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // Refusing palette, grey and 16-bit files leaves two layouts, and stripping alpha brings both
    // to 3 bytes per pixel.
    if (depth != 8 || (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGBA)) {
        error = "not an 8-bit RGB or RGBA picture";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    hasAlpha = colorType == PNG_COLOR_TYPE_RGBA;
    if (hasAlpha) png_set_strip_alpha(png);
    image.Resize(static_cast<int>(png_get_image_width(png, info)),
                 static_cast<int>(png_get_image_height(png, info)));
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, const_cast<png_bytep>(image.At(0, y)), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

// When a row fails to decode, `image` is already resized and partly filled, so use it only on
// true.
bool ReadPng(const std::string& path, RgbImage& image, bool& hasAlpha, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    return Decode(file.get(), image, hasAlpha, error);
}

}  // namespace platform
