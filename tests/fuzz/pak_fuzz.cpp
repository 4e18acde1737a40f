// Archive reader on arbitrary bytes: it must refuse or read, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/resources/PakInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    bool ok = Sexy::PakInterface::CheckArchiveBytes(bytes, &error);
    if (!ok && error.empty()) __builtin_trap(); // a refusal must say why
    Sexy::PakInterface::NormaliseName(std::string(data, data + size));
    return 0;
}
