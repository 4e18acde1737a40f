/*
 * Settles which vector level the pixel loops use. The processor is probed, the PELLORIN_SIMD
 * environment variable is weighed against the result, and the choice is logged and kept. The
 * weighing takes both inputs as arguments, so it can be exercised for levels the current machine
 * lacks.
 */
#include "framework/graphics/CpuFeatures.h"

#include <cstdlib>
#include <string>
#include "framework/util/Log.h"

namespace Sexy {

// Tested from the widest level down, since a processor with AVX-512 normally reports AVX2 as well.
SimdLevel SupportedSimdLevel() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    // The checks include the system's support for saving the wide registers.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return SimdLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
#endif
    return SimdLevel::Sse2;
}

const char* SimdLevelName(SimdLevel level) {
    switch (level) {
    case SimdLevel::Avx512: return "avx512";
    case SimdLevel::Avx2: return "avx2";
    default: return "sse2";
    }
}

std::optional<SimdLevel> ParseSimdLevel(std::string_view name) {
    for (SimdLevel level : {SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Avx512})
        if (name == SimdLevelName(level)) return level;
    return std::nullopt;
}

SimdLevel ChooseSimdLevel(SimdLevel supported, const char* requested, std::string* warning) {
    if (warning) warning->clear();
    if (!requested || !*requested) return supported;
    std::optional<SimdLevel> asked = ParseSimdLevel(requested);
    if (!asked) {
        if (warning) *warning = std::string("PELLORIN_SIMD=") + requested + " is not sse2, avx2 or avx512; ignored";
        return supported;
    }
    // Compared by enum number: avx512 (2) asked of an Avx2 (1) processor yields Avx2 and a
    // warning, while sse2 (0) is granted.
    if (int(*asked) > int(supported)) {
        if (warning)
            *warning = std::string("PELLORIN_SIMD=") + requested + " is not supported by this processor; using " +
                       SimdLevelName(supported);
        return supported;
    }
    return *asked;
}

SimdLevel ActiveSimdLevel() {
    // The initialiser runs once even when threads race here, so changing the variable later has no
    // effect.
    static const SimdLevel active = [] {
        std::string warning;
        SimdLevel level = ChooseSimdLevel(SupportedSimdLevel(), std::getenv("PELLORIN_SIMD"), &warning);
        if (!warning.empty()) LogWarning("Renderer: " + warning);
        LogInfo(std::string("Renderer: pixel loops use ") + SimdLevelName(level));
        return level;
    }();
    return active;
}

} // namespace Sexy
