// manifestcheck <resources.xml>
//
// Checks a resource manifest against the ids that the game's binders ask for: every id of the
// groups "Init", "Title" and "Game" must be declared in that group, as a font (FONT_*), a sound
// (SOUND_*) or an image (anything else), matching the handle it fills. A gap would only show
// when the player reaches that group, so the data build stops here instead.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "res/Res.h"
#include "framework/resources/ResourceManager.h"

namespace {

Sexy::ResourceKind ExpectedKind(const std::string& id) {
    if (id.rfind("FONT_", 0) == 0) return Sexy::ResourceKind::Font;
    if (id.rfind("SOUND_", 0) == 0) return Sexy::ResourceKind::Sound;
    return Sexy::ResourceKind::Image;
}

const char* KindName(Sexy::ResourceKind kind) {
    switch (kind) {
    case Sexy::ResourceKind::Font: return "font";
    case Sexy::ResourceKind::Sound: return "sound";
    case Sexy::ResourceKind::Image: return "image";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: manifestcheck <resources.xml>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "manifestcheck: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    Sexy::ResourceManager manager;
    if (!manager.ParseManifestText(text, argv[1])) {
        std::fprintf(stderr, "manifestcheck: %s\n", manager.ErrorText().c_str());
        return 1;
    }

    int problems = 0;
    for (const char* group : {"Init", "Title", "Game"}) {
        const std::vector<std::string> declared = manager.GroupIds(group);
        const std::set<std::string> inGroup(declared.begin(), declared.end());
        for (const std::string& id : Sexy::GroupResourceIds(group)) {
            const Sexy::ResourceKind expected = ExpectedKind(id);
            if (!inGroup.count(id)) {
                std::fprintf(stderr, "%s: %s %s is not in group \"%s\"\n", argv[1], KindName(expected),
                             id.c_str(), group);
                ++problems;
                continue;
            }
            const auto kind = manager.KindOf(id);
            if (!kind || *kind != expected) {
                std::fprintf(stderr, "%s: %s in group \"%s\" is declared as a %s, the game binds a %s\n",
                             argv[1], id.c_str(), group, kind ? KindName(*kind) : "nothing",
                             KindName(expected));
                ++problems;
            }
        }
    }
    if (problems > 0) {
        std::fprintf(stderr, "manifestcheck: %d problem(s) in %s\n", problems, argv[1]);
        return 1;
    }
    return 0;
}
