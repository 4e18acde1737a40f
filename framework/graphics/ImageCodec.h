#pragma once
// PNG and JPEG reading, PNG writing. Used by the resource manager and the screenshot/test code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/Image.h"

namespace Sexy {

// Decodes PNG or JPEG bytes (told apart by their signature). Null when the data does not decode.
std::unique_ptr<MemoryImage> DecodeImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
std::unique_ptr<MemoryImage> DecodePng(const uint8_t* data, size_t size, std::string* error = nullptr);
std::unique_ptr<MemoryImage> DecodeJpeg(const uint8_t* data, size_t size, std::string* error = nullptr);

// Encodes an image as PNG (RGBA, straight alpha).
bool EncodePng(const Image& image, std::vector<uint8_t>& out);
// Writes a PNG file to disk (atomically: temporary file, then rename).
bool WritePngFile(const Image& image, const std::string& path);

} // namespace Sexy
