// PNG and JPEG decoding of arbitrary bytes: refuse or decode, never crash, and never make a
// picture larger than the data could fill.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    std::unique_ptr<Sexy::MemoryImage> image = Sexy::DecodeImage(bytes, &error);
    if (!image) {
        if (error.empty()) __builtin_trap(); // a refusal must say why
        return 0;
    }
    if (image->Width() <= 0 || image->Height() <= 0) __builtin_trap();
    if (uint64_t(image->Width()) * uint64_t(image->Height()) > uint64_t(size) * 8 * 1040) __builtin_trap();
    // Every pixel is readable.
    uint32_t sum = 0;
    const uint32_t* bits = image->Bits();
    for (size_t i = 0, n = size_t(image->Width()) * size_t(image->Height()); i < n; ++i) sum += bits[i];
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
