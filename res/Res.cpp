/*
 * Expands the one list in res/ResIds.def several times, with RES_ID redefined in between: first
 * into the global handles, then into one binding table per group. The public binders pass their
 * group's table to Bind, which fetches each resource by its id and stores it through the address
 * in the entry. A resource added to the list therefore gets its handle and its table row together.
 */
#include "res/Res.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"

#include <iterator>

namespace Sexy {

#define RES_ID_INITIAL_FONT nullptr
#define RES_ID_INITIAL_IMAGE nullptr
#define RES_ID_INITIAL_SOUND 0
#define RES_ID(group, kind, name) RES_ID_HANDLE_##kind name = RES_ID_INITIAL_##kind;
#include "res/ResIds.def"
#undef RES_ID

namespace {

enum class Kind { Font, Image, Sound };
// The handle is the address of a global with its type erased; kind alone tells Bind which pointer
// type to cast back to, so the two must agree.
struct Binding {
    const char* id;
    Kind kind;
    void* handle;
};

bool Bind(ResourceManager* manager, const Binding* bindings, size_t count) {
    try {
        for (size_t i = 0; i < count; ++i) {
            const Binding& b = bindings[i];
            switch (b.kind) {
            case Kind::Font: *static_cast<Font**>(b.handle) = manager->GetFontOrThrow(b.id); break;
            case Kind::Image: *static_cast<MemoryImage**>(b.handle) = manager->GetImageOrThrow(b.id); break;
            case Kind::Sound: *static_cast<int*>(b.handle) = manager->GetSoundOrThrow(b.id); break;
            }
        }
    } catch (const ResourceManagerException& e) {
        // The first missing id throws out of the loop, so its message is the only one reported.
        manager->Fail(e.what());
        return false;
    }
    return true;
}

// One table per group, in the list's order.
#define RES_ID_KIND_FONT Kind::Font
#define RES_ID_KIND_IMAGE Kind::Image
#define RES_ID_KIND_SOUND Kind::Sound
#define RES_ID_IF_Init(...) __VA_ARGS__
#define RES_ID_IF_Title(...)
#define RES_ID_IF_Game(...)
// Only the chosen group's RES_ID_IF_ macro passes its arguments on; the others expand to nothing.
// The braces do not shield their commas from the preprocessor, so those macros must be variadic,
// and the final comma separates the table rows.
#define RES_ID(group, kind, name) RES_ID_IF_##group({#name, RES_ID_KIND_##kind, &name},)
const Binding kInitBindings[] = {
#include "res/ResIds.def"
};
#undef RES_ID_IF_Init
#undef RES_ID_IF_Title
#define RES_ID_IF_Init(...)
#define RES_ID_IF_Title(...) __VA_ARGS__
const Binding kTitleBindings[] = {
#include "res/ResIds.def"
};
#undef RES_ID_IF_Title
#undef RES_ID_IF_Game
#define RES_ID_IF_Title(...)
#define RES_ID_IF_Game(...) __VA_ARGS__
const Binding kGameBindings[] = {
#include "res/ResIds.def"
};
#undef RES_ID

} // namespace

bool BindInitResources(ResourceManager* manager) {
    return Bind(manager, kInitBindings, std::size(kInitBindings));
}

bool BindTitleResources(ResourceManager* manager) {
    return Bind(manager, kTitleBindings, std::size(kTitleBindings));
}

bool BindGameResources(ResourceManager* manager) {
    return Bind(manager, kGameBindings, std::size(kGameBindings));
}

// An unknown group name gives an empty list.
std::vector<std::string> GroupResourceIds(const std::string& group) {
    std::vector<std::string> ids;
    auto collect = [&ids](const auto& bindings) {
        for (const Binding& b : bindings) ids.emplace_back(b.id);
    };
    if (group == "Init") collect(kInitBindings);
    else if (group == "Title") collect(kTitleBindings);
    else if (group == "Game") collect(kGameBindings);
    return ids;
}

} // namespace Sexy
