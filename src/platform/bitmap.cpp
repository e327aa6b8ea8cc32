/*
 * Holds an RGBA picture as a flat buffer of four bytes per pixel and uses stb to load and save it.
 * It decodes any supported format from a file, stream or byte string, scales with stb_image_resize
 * and encodes to PNG in memory. Every method that changes the size keeps width, height and buffer
 * length in step. Pixel and SetPixel pack and unpack one pixel as 0xRRGGBBAA.
 */
#include "platform/bitmap.h"

#include "platform/exceptions.h"

#include <stb_image.h>        // decoding
#include <stb_image_resize.h> // scaling
#include <stb_image_write.h>  // PNG encoding

#include <cstring>

namespace tarvane {

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
    // Negative sizes clamp to 0, so SetSize(-5, 10) gives an empty 0 x 10 bitmap with no pixel
    // bytes.
    FWidth = AWidth > 0 ? AWidth : 0;
    FHeight = AHeight > 0 ? AHeight : 0;
    FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight) * 4, 0);
}

void TBitmap::Resize(int32_t AWidth, int32_t AHeight) {
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    // When there is nothing to scale from or to, because the source is empty or the target is not
    // positive, the bitmap just gets a cleared buffer of the new size.
    if (IsEmpty() || AWidth <= 0 || AHeight <= 0) {
        SetSize(AWidth, AHeight);
        return;
    }
    std::vector<uint8_t> scaled(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight) * 4);
    // A stride of 0 tells stb that the rows are tightly packed, at width * 4 bytes each, for both
    // source and destination.
    if (!stbir_resize_uint8(FPixels.data(), FWidth, FHeight, 0, scaled.data(), AWidth, AHeight, 0, 4))
        throw Exception("The picture could not be resized");
    FWidth = AWidth;
    FHeight = AHeight;
    FPixels = std::move(scaled);
}

void TBitmap::LoadFromFile(const std::string& AFileName) {
    TFileStream stream(AFileName, TFileStream::TMode::fmOpenRead);
    LoadFromStream(stream);
}

void TBitmap::LoadFromStream(TStream& AStream) { LoadFromBytes(AStream.ReadRest()); }

void TBitmap::LoadFromBytes(const std::string& ABytes) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(ABytes.data()),
                                          static_cast<int>(ABytes.size()), &width, &height, &channels, 4);
    if (!data)
        throw EFileError(std::string("The picture could not be decoded: ") + stbi_failure_reason());
    FWidth = width;
    FHeight = height;
    FPixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // stb allocated the decoded pixels, so they are freed here once copied.
    stbi_image_free(data);
}

std::string TBitmap::SaveToPngBytes() const {
    std::string out;
    if (IsEmpty())
        return out;
    stbi_write_png_to_func(
        [](void* AContext, void* AData, int ASize) {
            // stb may call this callback several times, and each chunk is appended to out in
            // order.
            static_cast<std::string*>(AContext)->append(static_cast<const char*>(AData), static_cast<size_t>(ASize));
        },
        &out, FWidth, FHeight, 4, FPixels.data(), FWidth * 4);
    return out;
}

uint32_t TBitmap::Pixel(int32_t AX, int32_t AY) const {
    // at() throws std::out_of_range when the computed byte offset lies past the buffer.
    const uint8_t* p = &FPixels.at((static_cast<size_t>(AY) * static_cast<size_t>(FWidth) + static_cast<size_t>(AX)) * 4);
    // For example, the bytes 0x11, 0x22, 0x33, 0x44 give 0x11223344, and SetPixel reverses this.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void TBitmap::SetPixel(int32_t AX, int32_t AY, uint32_t ARgba) {
    uint8_t* p = &FPixels.at((static_cast<size_t>(AY) * static_cast<size_t>(FWidth) + static_cast<size_t>(AX)) * 4);
    p[0] = static_cast<uint8_t>(ARgba >> 24);
    p[1] = static_cast<uint8_t>(ARgba >> 16);
    p[2] = static_cast<uint8_t>(ARgba >> 8);
    p[3] = static_cast<uint8_t>(ARgba);
}

} // namespace tarvane
