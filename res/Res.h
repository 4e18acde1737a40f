#pragma once
// Program-wide handles to the resources of the manifest, named like their ids. Each group's
// binder fills them once the group has loaded; until then they are null (0 for sounds). The
// resource manager owns everything; the handles own nothing.
#include <string>
#include <vector>

namespace Sexy {

class Font;
class MemoryImage;
class ResourceManager;

#define RES_ID_HANDLE_FONT Font*
#define RES_ID_HANDLE_IMAGE MemoryImage*
#define RES_ID_HANDLE_SOUND int
#define RES_ID(group, kind, name) extern RES_ID_HANDLE_##kind name;
#include "res/ResIds.def"
#undef RES_ID

// Each binder asks the resource manager for its ids in order and stops at the first one missing;
// the handles bound before it keep their values. True when every id was found.
bool BindInitResources(ResourceManager* manager);
bool BindTitleResources(ResourceManager* manager);
bool BindGameResources(ResourceManager* manager);

// The ids of a group in binding order (build checks and tests).
std::vector<std::string> GroupResourceIds(const std::string& group);

} // namespace Sexy
