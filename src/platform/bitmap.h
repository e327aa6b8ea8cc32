#pragma once
// TBitmap: a picture of RGBA pixels, 8 bits per channel, rows top to bottom.

#include "platform/stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvane {

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int32_t AWidth, int32_t AHeight) { SetSize(AWidth, AHeight); }

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool IsEmpty() const { return FWidth <= 0 || FHeight <= 0; }
    // Resizes the bitmap and makes every pixel transparent black.
    void SetSize(int32_t AWidth, int32_t AHeight);
    // Scales the picture to the new size.
    void Resize(int32_t AWidth, int32_t AHeight);

    // Decodes a PNG, JPEG, BMP, GIF, TGA or PSD picture; raises EFileError when the file cannot be
    // read or decoded.
    void LoadFromFile(const std::string& AFileName);
    void LoadFromStream(TStream& AStream);
    void LoadFromBytes(const std::string& ABytes);
    // Encodes the picture as PNG.
    std::string SaveToPngBytes() const;

    // Four bytes per pixel (R, G, B, A), Width() * Height() pixels.
    const std::vector<uint8_t>& Pixels() const { return FPixels; }
    std::vector<uint8_t>& Pixels() { return FPixels; }
    uint32_t Pixel(int32_t AX, int32_t AY) const; // 0xRRGGBBAA
    void SetPixel(int32_t AX, int32_t AY, uint32_t ARgba);

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint8_t> FPixels;
};

} // namespace tarvane
