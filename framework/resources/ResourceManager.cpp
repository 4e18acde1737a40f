/*
 * Turns a manifest into groups of images, fonts and sounds, then loads and frees them by group.
 * The parser builds a complete new set of groups in local variables and swaps it in only when the
 * whole text has been accepted. Loading goes either through a whole group at once or through a
 * cursor that advances one resource per call, and both paths end in the same per-resource loader.
 * One non-recursive mutex guards the shared tables, the cursor and the error text, but file
 * reading and decoding happen outside it. A manifest must therefore be parsed before a group can
 * be loaded, and getters find nothing until the resource itself has loaded.
 */
#include "framework/resources/ResourceManager.h"

#include <set>

#include "framework/audio/SoundManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/XMLParser.h"

namespace Sexy {

// One manifest entry together with what loading makes of it. Of image, font and sound, only the
// one that matches kind is ever filled.
struct ResourceManager::Resource {
    ResourceKind kind = ResourceKind::Image;
    std::string id, file, alpha, group;
    // rows and cols matter to images only, size to fonts only; size stays 0 for the other kinds.
    int rows = 1, cols = 1, size = 0;
    // Filled by loading.
    bool loaded = false;
    std::unique_ptr<MemoryImage> image;
    std::unique_ptr<Font> font;
    // Either -1 for no sound or a positive number from the sound manager. FreeResource and
    // GetSoundOrThrow rely on that split.
    int sound = -1;
};

// Holds its resources in manifest order, which the loading cursor indexes. They sit behind
// unique_ptr so that the raw pointers in mById stay valid when the vector grows.
struct ResourceManager::Group {
    std::string name;
    std::vector<std::unique_ptr<Resource>> resources;
    // True only once the last resource is in. After a failed load it stays false although some
    // resources may already be loaded and reachable by id.
    bool loaded = false;
};

namespace {

// Applied to rows and to cols separately, not to their product.
constexpr int kMaxCells = 4096;
constexpr int kMaxFontSize = 512;

const char* KindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Image: return "Image";
    case ResourceKind::Font: return "Font";
    case ResourceKind::Sound: return "Sound";
    }
    return "Resource";
}

// A whole number in [1, limit], digits only; 0 for anything else.
int ParseCount(const std::string& text, int limit) {
    // Nine digits at most keep the sum below 1,000,000,000, so the int cannot overflow before the
    // limit is checked. Leading zeros pass: "0012" gives 12.
    if (text.empty() || text.size() > 9) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= limit ? value : 0;
}

// Manifest paths name data inside the game's folders: a rooted path or ".." would reach
// elsewhere on disk when the file is not in an archive.
bool IsSafeDataPath(const std::string& path) {
    // A leading separator of either style marks a rooted path. Empty paths are refused here too,
    // which also catches alpha="" in the manifest.
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    size_t start = 0;
    // Walks the pieces between separators. "a/../b" yields "a" and then "..", and is refused,
    // while "a..b" is one piece and passes. With a trailing separator start equals the size, which
    // compare still accepts as an empty piece.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    // An embedded NUL would end the name early wherever it is handed on as a C string.
    return path.find('\0') == std::string::npos;
}

struct FoundFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Tries each extension in turn. False with *error for a missing or unreadable file.
bool ReadWithExtensions(const std::string& base, std::initializer_list<const char*> extensions,
                        FoundFile& found, std::string& error) {
    for (const char* extension : extensions) {
        std::string name = base + extension;
        if (!Paks().Exists(name)) continue;
        std::string why;
        // The first existing name decides. If it cannot be read, the search stops with an error
        // instead of falling through to the next extension, so a damaged .png is not hidden by a
        // .jpg beside it.
        if (!Paks().ReadFile(name, found.bytes, &why)) {
            error = name + " cannot be read: " + why;
            return false;
        }
        found.name = name;
        return true;
    }
    // Gives, for example, "file not found: images/ui/arrows (.png or .jpg)".
    std::string tried;
    for (const char* extension : extensions) tried += std::string(tried.empty() ? "" : " or ") + extension;
    error = "file not found: " + base + " (" + tried + ")";
    return false;
}

} // namespace

std::unique_ptr<MemoryImage> ReadImageFile(const std::string& base, std::string& error, std::string* usedName) {
    FoundFile file;
    if (!ReadWithExtensions(base, {".png", ".jpg"}, file, error)) return nullptr;
    // Set before decoding, so the caller knows the name even when the decode fails.
    if (usedName) *usedName = file.name;
    std::string why;
    auto image = DecodeImage(file.bytes, &why);
    if (!image || image->IsEmpty()) {
        error = file.name + " does not decode" + (why.empty() ? "" : ": " + why);
        return nullptr;
    }
    return image;
}

// Defined here, where Resource and Group are complete types, because destroying the unique_ptr
// members needs their definitions.
ResourceManager::ResourceManager() = default;

// The sound manager may already be gone (the application destroys it first); the sounds it
// holds die with it, so only images and fonts are freed here.
ResourceManager::~ResourceManager() = default;

// Affects loads that start later; one already past its first lock keeps the pointer it copied.
void ResourceManager::SetSoundManager(SoundManager* sounds) {
    std::lock_guard<std::mutex> lock(mMutex);
    mSounds = sounds;
}

// Takes mMutex itself, so calling it with the mutex held would deadlock. Code that already has the
// lock assigns mError directly.
void ResourceManager::SetError(const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    mError = text;
}

bool ResourceManager::ParseManifest(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!Paks().ReadFile(path, bytes, &why)) {
        SetError("Resource manifest " + path + " cannot be read" + (why.empty() ? "" : ": " + why));
        return false;
    }
    return ParseManifestText(std::string(bytes.begin(), bytes.end()), path);
}

// Checks the text element by element while filling local tables. Any failure returns before the
// swap at the end, so the groups and loaded resources of an earlier manifest survive and only the
// error text changes.
bool ResourceManager::ParseManifestText(const std::string& xml, const std::string& sourceName) {
    XMLParser parser;
    auto fail = [&](int line, const std::string& text) {
        SetError(sourceName + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + text);
        return false;
    };
    if (!parser.OpenBuffer(xml, sourceName)) return fail(0, parser.ErrorText());

    std::map<std::string, std::unique_ptr<Group>> groups;
    std::vector<std::string> order;
    std::map<std::string, Resource*> byId;
    bool inRoot = false, sawRoot = false;
    Group* group = nullptr;
    // Resource elements are empty; anything opened inside one is out of place.
    bool inResource = false;

    XMLElement node;
    while (parser.ReadNextElement(&node)) {
        // The parser also queues an end node for a self-closing element, so <Image .../> clears
        // inResource just as a separate closing tag does. Unknown names fail at their start, which
        // leaves resource elements as the only other ends that arrive here.
        if (node.mType == XMLElement::TYPE_END) {
            if (node.mValue == "Group") group = nullptr;
            else if (node.mValue == "Resources") inRoot = false;
            else inResource = false;
            continue;
        }
        // Text, comments and processing instructions are passed over wherever they stand.
        if (node.mType != XMLElement::TYPE_START) continue;
        const std::string& name = node.mValue;
        const int line = node.mLine;
        if (inResource) return fail(line, "element <" + name + "> inside a resource element");

        if (name == "Resources") {
            // sawRoot is never cleared, so this refuses a nested <Resources> as well as a second
            // one.
            if (sawRoot) return fail(line, "<Resources> may appear only once, as the document element");
            sawRoot = inRoot = true;
            continue;
        }
        if (name == "Group") {
            if (!inRoot) return fail(line, "<Group> outside <Resources>");
            if (group) return fail(line, "<Group> inside group \"" + group->name + "\"");
            for (const auto& [attribute, value] : node.mAttributes)
                if (attribute != "name") return fail(line, "unknown attribute \"" + attribute + "\" on <Group>");
            const std::string& groupName = node.GetAttribute("name");
            if (groupName.empty()) return fail(line, "<Group> without a name");
            if (groups.count(groupName)) return fail(line, "duplicate group \"" + groupName + "\"");
            auto created = std::make_unique<Group>();
            created->name = groupName;
            group = created.get();
            groups[groupName] = std::move(created);
            order.push_back(groupName);
            continue;
        }

        ResourceKind kind;
        // Attributes outside this set are errors, so a misspelt optional one such as "colls" is
        // reported instead of quietly leaving the default.
        std::set<std::string> allowed = {"id", "file"};
        if (name == "Image") {
            kind = ResourceKind::Image;
            allowed.insert({"rows", "cols", "alpha"});
        } else if (name == "Font") {
            kind = ResourceKind::Font;
            allowed.insert("size");
        } else if (name == "Sound") {
            kind = ResourceKind::Sound;
        } else {
            return fail(line, "unknown element <" + name + ">");
        }
        if (!group) return fail(line, "<" + name + "> outside a <Group>");

        auto res = std::make_unique<Resource>();
        res->kind = kind;
        res->group = group->name;
        res->id = node.GetAttribute("id");
        res->file = node.GetAttribute("file");
        if (res->id.empty()) return fail(line, "<" + name + "> without an id");
        const std::string what = "<" + name + " id=\"" + res->id + "\">";
        for (const auto& [attribute, value] : node.mAttributes)
            if (!allowed.count(attribute)) return fail(line, "unknown attribute \"" + attribute + "\" on " + what);
        if (res->file.empty()) return fail(line, what + " without a file");
        if (!IsSafeDataPath(res->file))
            return fail(line, what + ": file \"" + res->file + "\" is not a relative path inside the data");
        // Ids share one table across all groups and kinds, so an image and a sound cannot have the
        // same id.
        if (byId.count(res->id)) return fail(line, "duplicate id \"" + res->id + "\"");

        if (kind == ResourceKind::Image) {
            for (auto [attribute, target] : {std::pair{"rows", &res->rows}, std::pair{"cols", &res->cols}}) {
                // An absent attribute keeps the default of 1. A present one must parse, since
                // ParseCount returns 0 both for "0" and for text that is no number.
                if (!node.HasAttribute(attribute)) continue;
                *target = ParseCount(node.GetAttribute(attribute), kMaxCells);
                if (*target == 0)
                    return fail(line, what + ": bad " + attribute + " \"" + node.GetAttribute(attribute) +
                                          "\" (a whole number from 1 to " + std::to_string(kMaxCells) + ")");
            }
            // Stays empty when the attribute is absent, which LoadResource takes as no alpha
            // image.
            res->alpha = node.GetAttribute("alpha");
            if (node.HasAttribute("alpha") && !IsSafeDataPath(res->alpha))
                return fail(line, what + ": alpha \"" + res->alpha + "\" is not a relative path inside the data");
        } else if (kind == ResourceKind::Font) {
            if (!node.HasAttribute("size")) return fail(line, what + " without a size");
            res->size = ParseCount(node.GetAttribute("size"), kMaxFontSize);
            if (res->size == 0)
                return fail(line, what + ": bad size \"" + node.GetAttribute("size") +
                                      "\" (a whole number of pixels from 1 to " + std::to_string(kMaxFontSize) + ")");
        }
        // The raw pointer is taken before the move. Moving the unique_ptr leaves the object where
        // it is, so the entry stays valid.
        byId[res->id] = res.get();
        group->resources.push_back(std::move(res));
        inResource = true;
    }
    // The read loop ends the same way for a finished document and a broken one. This test comes
    // before the one for the root, so that a syntax error is not reported as a missing
    // <Resources>. The parser's text already names the source and line.
    if (parser.HasFailed()) {
        SetError(parser.ErrorText());
        return false;
    }
    if (!sawRoot) return fail(0, "no <Resources> element");

    // From here on nothing can fail. Old resources are freed explicitly because destroying a
    // Resource would not release its sound, and the tables are replaced under one lock so no
    // getter sees mById pointing into groups that are gone. Pointers handed out earlier by
    // GetImage and GetFont end here.
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& [groupName, old] : mGroups)
        for (auto& res : old->resources) FreeResource(*res);
    mGroups = std::move(groups);
    mGroupOrder = std::move(order);
    mById = std::move(byId);
    mLoadingGroup = nullptr;
    mLoadIndex = 0;
    mError.clear();
    return true;
}

// The caller holds mMutex, since mSounds is read here. It does nothing harmful on a resource that
// was never loaded, and it leaves the group's loaded flag to the caller.
void ResourceManager::FreeResource(Resource& res) {
    res.image.reset();
    res.font.reset();
    if (res.sound > 0 && mSounds) mSounds->ReleaseSound(res.sound);
    res.sound = -1;
    res.loaded = false;
}

// Works in three steps: check and copy under the lock, decode into local variables without it,
// publish under the lock. A failure stores only the error text, so the resource stays unloaded and
// a later attempt starts afresh. Must be called without mMutex held.
bool ResourceManager::LoadResource(Resource& res) {
    // Decoding runs without the lock: the worker is the manager's only user while a group
    // loads, and the main thread may still ask about other groups meanwhile.
    SoundManager* sounds;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (res.loaded) return true;
        sounds = mSounds;
    }
    const std::string label = std::string(KindName(res.kind)) + " " + res.id + ": ";
    std::string error;
    std::unique_ptr<MemoryImage> image;
    std::unique_ptr<Font> font;
    int sound = -1;

    if (res.kind == ResourceKind::Image) {
        std::string usedName;
        image = ReadImageFile(res.file, error, &usedName);
        if (image && !res.alpha.empty()) {
            std::string alphaName;
            auto alpha = ReadImageFile(res.alpha, error, &alphaName);
            if (!alpha) {
                // ReadImageFile has already filled error; this marks it as coming from the alpha
                // file and not the main one.
                error = "alpha image " + error;
                // Dropping the image skips the cell check below, which would otherwise replace
                // this error or use a half-finished image.
                image.reset();
            } else if (alpha->Width() != image->Width() || alpha->Height() != image->Height()) {
                error = "alpha image " + alphaName + " is " + std::to_string(alpha->Width()) + "x" +
                        std::to_string(alpha->Height()) + ", the image " + usedName + " is " +
                        std::to_string(image->Width()) + "x" + std::to_string(image->Height());
                image.reset();
            } else {
                // The sizes match here, so one index addresses the same pixel in both images. The
                // level is the plain average of red, green and blue: 200, 100 and 50 give 350 / 3
                // = 116, which becomes the top byte. It replaces any alpha the image had, and the
                // alpha file's own alpha is ignored.
                uint32_t* bits = image->Bits();
                const uint32_t* grey = alpha->Bits();
                size_t count = size_t(image->Width()) * size_t(image->Height());
                for (size_t i = 0; i < count; ++i) {
                    uint32_t p = grey[i];
                    uint32_t level = (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
                    bits[i] = (bits[i] & 0x00ffffffu) | (level << 24);
                }
                image->BitsChanged();
            }
        }
        // Each cell needs at least one pixel each way: 4 columns fit a width of 4 but not of 3.
        // Whether the size divides evenly is not checked.
        if (image && (res.rows > image->Height() || res.cols > image->Width())) {
            error = std::to_string(res.rows) + " rows x " + std::to_string(res.cols) + " columns do not fit " +
                    usedName + " (" + std::to_string(image->Width()) + "x" + std::to_string(image->Height()) + ")";
            image.reset();
        }
        if (image) {
            image->SetCells(res.rows, res.cols);
            // This is the manifest's name without extension, not the file that was found.
            image->mFilePath = res.file;
        }
    } else if (res.kind == ResourceKind::Font) {
        std::vector<uint8_t> bytes;
        std::string why;
        // Tested separately so that a missing font and an unreadable one get different messages.
        if (!Paks().Exists(res.file)) {
            error = "file not found: " + res.file;
        } else if (!Paks().ReadFile(res.file, bytes, &why)) {
            error = res.file + " cannot be read: " + why;
        } else {
            font = Font::FromMemory(std::move(bytes), res.size, &why);
            if (font) font->mName = res.id;
            else error = res.file + " is not a usable font" + (why.empty() ? "" : ": " + why);
        }
    } else {
        FoundFile file;
        if (!sounds) {
            error = "no sound manager to load " + res.file + " into";
        } else if (ReadWithExtensions(res.file, {".ogg", ".wav"}, file, error)) {
            std::string why;
            sound = sounds->LoadSound(file.bytes, res.id, &why);
            if (sound <= 0) {
                // Brings every failure value, 0 included, to the -1 that means no sound.
                sound = -1;
                error = file.name + " does not decode" + (why.empty() ? "" : ": " + why);
            }
        }
    }

    std::lock_guard<std::mutex> lock(mMutex);
    // The error text is the only sign of failure, so each failing branch above has to set it, even
    // when the decoder gives no reason.
    if (!error.empty()) {
        mError = "Failed to load resource group \"" + res.group + "\": " + label + error;
        return false;
    }
    res.image = std::move(image);
    res.font = std::move(font);
    res.sound = sound;
    res.loaded = true;
    return true;
}

void ResourceManager::SetGroupNotFound(const std::string& groupName) {
    // With no manifest read, the manifest's own error is the reason the player needs to see.
    if (mGroups.empty() && !mError.empty()) return;
    // Assigned directly because the caller already holds mMutex.
    mError = "Resource group not found: " + groupName;
}

// Collects the resource pointers under the lock, then loads them without it, leaving the
// incremental cursor alone. It stops at the first failure; resources loaded before that stay
// loaded, and a repeated call passes over them quickly. The groups must not be replaced by a new
// manifest meanwhile, as the pointers would dangle.
bool ResourceManager::LoadGroup(const std::string& groupName) {
    std::vector<Resource*> pending;
    Group* group = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mGroups.find(groupName);
        if (it == mGroups.end()) {
            SetGroupNotFound(groupName);
            return false;
        }
        group = it->second.get();
        if (group->loaded) return true;
        for (auto& res : group->resources) pending.push_back(res.get());
    }
    for (Resource* res : pending)
        if (!LoadResource(*res)) return false;
    std::lock_guard<std::mutex> lock(mMutex);
    group->loaded = true;
    return true;
}

// Only places the cursor; nothing is read yet. A group that is already loaded is stepped through
// again, each resource returning at once, so a progress count still matches CountGroupResources.
bool ResourceManager::BeginGroupLoad(const std::string& groupName) {
    std::lock_guard<std::mutex> lock(mMutex);
    mLoadIndex = 0;
    auto it = mGroups.find(groupName);
    if (it == mGroups.end()) {
        mLoadingGroup = nullptr;
        SetGroupNotFound(groupName);
        mFailedLastLoad.store(true, std::memory_order_release);
        return false;
    }
    mLoadingGroup = it->second.get();
    mFailedLastLoad.store(false, std::memory_order_release);
    // With nothing to load, the group counts as loaded before any LoadNextInGroup call.
    if (mLoadingGroup->resources.empty()) mLoadingGroup->loaded = true;
    return true;
}

// For a group of three, calls one to three return true, the third also marks the group loaded, and
// the fourth returns false. A failure returns false as well, so after the loop the caller has to
// ask FailedLastLoad which it was.
bool ResourceManager::LoadNextInGroup() {
    Resource* res = nullptr;
    Group* group = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Relaxed is enough here: the flag is written under the same mutex, which already orders
        // the accesses.
        if (!mLoadingGroup || mFailedLastLoad.load(std::memory_order_relaxed)) return false;
        group = mLoadingGroup;
        if (mLoadIndex >= group->resources.size()) {
            group->loaded = true;
            mLoadingGroup = nullptr;
            return false;
        }
        // The cursor moves on before the load, so a failed resource is not retried by calling
        // again; BeginGroupLoad has to restart the group.
        res = group->resources[mLoadIndex++].get();
    }
    bool ok = LoadResource(*res);
    std::lock_guard<std::mutex> lock(mMutex);
    if (!ok) {
        // The lock was released during the load, so BeginGroupLoad or DeleteGroup may have moved
        // the cursor. Comparing with the group taken earlier keeps a newer cursor intact.
        if (mLoadingGroup == group) mLoadingGroup = nullptr;
        mFailedLastLoad.store(true, std::memory_order_release);
        return false;
    }
    // Marks the group on its last resource, without waiting for another call. After a DeleteGroup
    // during the load the cursor is null, so the group is not marked.
    if (mLoadingGroup == group && mLoadIndex == group->resources.size()) group->loaded = true;
    return true;
}

// Returns 0 for an unknown group as well as for an empty one; HasGroup tells them apart.
int ResourceManager::CountGroupResources(const std::string& groupName) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mGroups.find(groupName);
    return it == mGroups.end() ? 0 : int(it->second->resources.size());
}

bool ResourceManager::GroupIsLoaded(const std::string& groupName) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mGroups.find(groupName);
    return it != mGroups.end() && it->second->loaded;
}

bool ResourceManager::HasGroup(const std::string& groupName) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mGroups.count(groupName) != 0;
}

// Frees what was loaded but keeps the group and its ids declared, so it can be loaded again. An
// unknown name is ignored. Image and font pointers taken from this group become invalid.
void ResourceManager::DeleteGroup(const std::string& groupName) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mGroups.find(groupName);
    if (it == mGroups.end()) return;
    if (mLoadingGroup == it->second.get()) mLoadingGroup = nullptr;
    for (auto& res : it->second->resources) FreeResource(*res);
    it->second->loaded = false;
}

std::vector<std::string> ResourceManager::GroupIds(const std::string& groupName) const {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> ids;
    auto it = mGroups.find(groupName);
    if (it != mGroups.end())
        for (const auto& res : it->second->resources) ids.push_back(res->id);
    return ids;
}

std::optional<ResourceKind> ResourceManager::KindOf(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mById.find(id);
    if (it == mById.end()) return std::nullopt;
    return it->second->kind;
}

// Null for an unknown id, an id of another kind or a resource not loaded yet. The resource's own
// flag counts, so an image is available before the rest of its group. The manager keeps ownership,
// and the pointer lasts until its group is deleted or a new manifest is parsed.
MemoryImage* ResourceManager::GetImage(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mById.find(id);
    if (it == mById.end() || it->second->kind != ResourceKind::Image || !it->second->loaded) return nullptr;
    return it->second->image.get();
}

Font* ResourceManager::GetFont(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mById.find(id);
    if (it == mById.end() || it->second->kind != ResourceKind::Font || !it->second->loaded) return nullptr;
    return it->second->font.get();
}

int ResourceManager::GetSound(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mById.find(id);
    if (it == mById.end() || it->second->kind != ResourceKind::Sound || !it->second->loaded) return -1;
    return it->second->sound;
}

// Relies on GetImage for the locking and holds no lock itself, since mMutex cannot be taken twice.
MemoryImage* ResourceManager::GetImageOrThrow(const std::string& id) const {
    MemoryImage* image = GetImage(id);
    if (!image) throw ResourceManagerException("Image resource not found: " + id);
    return image;
}

Font* ResourceManager::GetFontOrThrow(const std::string& id) const {
    Font* font = GetFont(id);
    if (!font) throw ResourceManagerException("Font resource not found: " + id);
    return font;
}

int ResourceManager::GetSoundOrThrow(const std::string& id) const {
    int sound = GetSound(id);
    if (sound < 0) throw ResourceManagerException("Sound resource not found: " + id);
    return sound;
}

// Returns a copy, so the caller's text does not change when a loading thread records another
// error.
std::string ResourceManager::ErrorText() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mError;
}

bool ResourceManager::HadError() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return !mError.empty();
}

void ResourceManager::ClearError() {
    std::lock_guard<std::mutex> lock(mMutex);
    mError.clear();
}

void ResourceManager::Fail(const std::string& text) { SetError(text); }

} // namespace Sexy
