#pragma once
// The application object: product settings, start-up up to the logo sequence, the screens it owns.
#include <memory>
#include <string>
#include "framework/app/SexyAppBase.h"

namespace Sexy {

class BlankWidget;
class LogoDisplay;
class PlayerProfile;

// The saved profile name is outside input that becomes part of a path: only a bare file name is
// accepted ("" for anything else, which means no profile).
std::string SanitisedProfileFileName(const std::string& name);

class TessaryApp : public SexyAppBase {
public:
    TessaryApp();
    ~TessaryApp() override;

    // Framework start-up, data.pak, the manifest, the group "Init", then the logos.
    void Initialize() override;
    // Called once when the logos end: the backdrop and the screens above it.
    void CreateScreens();
    // Reads the current profile from the header of the save file named by DefaultProfileName.
    void LoadDefaultProfile();
    PlayerProfile* GetCurrentProfile() const { return mCurrentProfile.get(); }

    LogoDisplay* GetLogoDisplay() const { return mLogoDisplay; }
    BlankWidget* GetBackdrop() const { return mBackdrop; }

private:
    // Adds data.pak from beside the executable; false, after the error box, when it is unusable.
    bool AddDataArchive();

    BlankWidget* mBackdrop = nullptr;
    LogoDisplay* mLogoDisplay = nullptr;
    std::unique_ptr<PlayerProfile> mCurrentProfile;
};

} // namespace Sexy
