#pragma once
// Resources declared in the manifest (properties/resources.xml), loaded by group. The manifest
// syntax (ours):
//
//   <Resources>
//     <Group name="Init">
//       <Font  id="FONT_OCRA_10" file="fonts/ocra.ttf" size="10"/>
//       <Image id="UI_ARROWS" file="images/ui/arrows" rows="1" cols="4" alpha="images/ui/arrows_a"/>
//       <Sound id="SOUND_CLICK" file="sounds/click"/>
//     </Group>
//   </Resources>
//
// Image and sound files are named without extension (.png then .jpg; .ogg then .wav); rows and
// cols default to 1; the optional alpha image's grey level becomes the image's alpha.
// Font files are named with their extension.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sexy {

class Image;
class MemoryImage;
class Font;
class SoundManager;

enum class ResourceKind { Image, Font, Sound };

// Reads an image named without extension through the pak layer: base + ".png", else + ".jpg".
// The first file found decides (its name goes to *usedName); null with `error` set when none is
// found (*usedName left empty) or it does not decode.
std::unique_ptr<MemoryImage> ReadImageFile(const std::string& base, std::string& error,
                                           std::string* usedName = nullptr);

class ResourceManagerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceManager {
public:
    ResourceManager();
    ~ResourceManager();

    // Reads the manifest through the pak layer. False with ErrorText() set on failure.
    bool ParseManifest(const std::string& path = "properties/resources.xml");
    bool ParseManifestText(const std::string& xml, const std::string& sourceName = "manifest");

    // Loads every resource of a group now. False (with ErrorText) when any fails.
    bool LoadGroup(const std::string& group);
    // Incremental loading, one resource per LoadNextInGroup call (the loader's worker thread).
    // There is one cursor: a BeginGroupLoad while another group is still loading moves it, so
    // the game loads one group at a time (the menu's group before the game's).
    bool BeginGroupLoad(const std::string& group);
    // Loads the next resource; false when none is left or one failed (see FailedLastLoad).
    bool LoadNextInGroup();
    bool FailedLastLoad() const { return mFailedLastLoad.load(std::memory_order_acquire); }
    int CountGroupResources(const std::string& group) const;
    bool GroupIsLoaded(const std::string& group) const;
    bool HasGroup(const std::string& group) const;
    void DeleteGroup(const std::string& group);

    // What the manifest declares, known right after ParseManifest (nothing loaded): the ids of
    // a group in manifest order (empty for an unknown group), and the kind of an id.
    std::vector<std::string> GroupIds(const std::string& group) const;
    std::optional<ResourceKind> KindOf(const std::string& id) const;

    // Sounds are decoded into this manager (not owned). Without one, a sound fails to load.
    // It must outlive DeleteGroup and ParseManifest calls; the destructor leaves it alone.
    void SetSoundManager(SoundManager* sounds);

    // Getters by id. The OrThrow forms throw ResourceManagerException ("Image resource not found:
    // %s" and likewise for fonts and sounds) when the id is unknown or not loaded.
    MemoryImage* GetImage(const std::string& id) const;
    Font* GetFont(const std::string& id) const;
    int GetSound(const std::string& id) const; // -1 when unknown
    MemoryImage* GetImageOrThrow(const std::string& id) const;
    Font* GetFontOrThrow(const std::string& id) const;
    int GetSoundOrThrow(const std::string& id) const;

    // The text shown by SexyAppBase::ReportResourceError: what failed and the file it names.
    std::string ErrorText() const;
    bool HadError() const;
    void ClearError();
    // Records an error of the caller's (a binder that found an id missing).
    void Fail(const std::string& text);

private:
    struct Resource;
    struct Group;
    bool LoadResource(Resource& res);
    void SetGroupNotFound(const std::string& groupName); // caller holds mMutex
    void FreeResource(Resource& res);
    void SetError(const std::string& text);
    mutable std::mutex mMutex;
    SoundManager* mSounds = nullptr;
    std::map<std::string, std::unique_ptr<Group>> mGroups;
    std::vector<std::string> mGroupOrder;
    std::map<std::string, Resource*> mById;
    std::string mError;
    Group* mLoadingGroup = nullptr;
    size_t mLoadIndex = 0;
    std::atomic<bool> mFailedLastLoad{false};
};

} // namespace Sexy
