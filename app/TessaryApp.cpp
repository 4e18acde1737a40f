#include "app/TessaryApp.h"

#include "app/BlankWidget.h"
#include "app/LogoDisplay.h"
#include "res/Res.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/app/Paths.h"
#include "framework/util/Log.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDatabase.h"
#include "model/PlayerProfile.h"
#include "investigation/SaveFile.h"

#include <exception>

namespace Sexy {

std::string SanitisedProfileFileName(const std::string& name) {
    if (name.empty() || name.size() > 1023 || name == "." || name == "..") return "";
    if (name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) return "";
    return name;
}

TessaryApp::TessaryApp() {
    mProdName = "Pellorin";
    mTitle = mProdName;
    mProductVersion = "1.0";
    mCompanyName = "Oakhollow";
    mRegKey = mCompanyName + "\\Pellorin";
    mWidth = 800;
    mHeight = 600;
    mIsWindowed = false;      // full screen unless the settings say otherwise
    mFractionalUpdates = true;
    mAutoEnable3D = true;
}

TessaryApp::~TessaryApp() {
    if (mWidgetManager) mWidgetManager->RemoveAllChildren();
    delete mBackdrop;
    delete mLogoDisplay;
    FreeCaseDatabase();
}

void TessaryApp::Initialize() {
    SexyAppBase::Initialize();
    if (!mWidgetManager || IsShuttingDown()) return;  // no window: the framework has said why
    if (!AddDataArchive()) {
        mLoadingFailed = true;
        Quit();
        return;
    }
    ParseResourceManifest("properties/resources.xml");
    if (!mResourceManager->LoadGroup("Init") || !BindInitResources(mResourceManager)) {
        mLoadingFailed = true;
        ReportResourceError(true);
        return;
    }
    mLogoDisplay = new LogoDisplay(this);
    mWidgetManager->AddChild(mLogoDisplay);
    mLogoDisplay->Start();
}

bool TessaryApp::AddDataArchive() {
    std::string error;
    if (Paks().AddArchive("data.pak", &error)) return true;
    // A build tree may run from the loose files that the archive is made of.
    std::string base = Paks().BaseFolder();
    if (!base.empty() && base.back() != '/') base += '/';
    if (!FileExists(base + "data.pak") && Paks().Exists("properties/resources.xml")) return true;
    ShowErrorBox("cannot read the game's data: " + error);
    return false;
}

void TessaryApp::CreateScreens() {
    mBackdrop = new BlankWidget();
    mBackdrop->SetBounds(0, 0, mWidth, mHeight);
    mWidgetManager->AddChild(mBackdrop);
    LoadDefaultProfile();
}

void TessaryApp::LoadDefaultProfile() {
    try {
        const std::string folder = GetSavesFolder();
        const std::string fileName = SanitisedProfileFileName(mDefaultProfileName);
        if (fileName.empty()) return;
        const std::string path = folder + fileName;
        SaveFile file;
        if (file.OpenForRead(path)) {
            auto profile = std::make_unique<PlayerProfile>();
            if (file.ReadHeaderBlock(profile.get())) {
                profile->saveFileName = fileName;
                mCurrentProfile = std::move(profile);
            }
            (void)file.Close();  // read only: nothing to write back
        }
    } catch (const FileSystemError& e) {
        LogWarning(std::string("The saves folder cannot be used: ") + e.what());
        QuitAfterFailure();
    } catch (const std::exception&) {
        ShowErrorBox("Critical filesystem error.");
        QuitAfterFailure();
    }
}

} // namespace Sexy
