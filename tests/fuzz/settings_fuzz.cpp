// Settings store on an arbitrary file: whatever loads must save, and the saved file must load
// back to the same contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/app/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] { return setenv("XDG_CONFIG_HOME", fuzzsupport::ScratchFolder().c_str(), 1) == 0; }();
    if (!once) __builtin_trap();
    Sexy::SettingsStore store("Fuzz\\Settings");
    if (!store.Save()) __builtin_trap(); // makes the folder
    fuzzsupport::WriteWhole(store.FilePath(), data, size);
    if (!store.Load()) return 0;
    if (!store.Save()) __builtin_trap();
    const std::string saved = fuzzsupport::ReadWhole(store.FilePath());

    Sexy::SettingsStore again("Fuzz\\Settings");
    if (!again.Load()) __builtin_trap();
    if (!again.Save()) __builtin_trap();
    if (fuzzsupport::ReadWhole(again.FilePath()) != saved) __builtin_trap();
    return 0;
}
