/*
 * Runs the base initialisation, adds the archive, then loads and binds the three groups in turn;
 * the `&&` chain stops at the first failure, leaving later groups untouched and `loaded` false.
 */
#include "tests/support/GameArtApp.h"

#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "res/Res.h"

namespace Sexy {

void GameArtApp::Initialize() {
    SexyAppBase::Initialize();
    Paks().AddArchive("data.pak");
    loaded = ParseResourceManifest("properties/resources.xml") && mResourceManager->LoadGroup("Init") &&
             BindInitResources(mResourceManager) && mResourceManager->LoadGroup("Title") &&
             BindTitleResources(mResourceManager) && mResourceManager->LoadGroup("Game") &&
             BindGameResources(mResourceManager);
}

} // namespace Sexy
