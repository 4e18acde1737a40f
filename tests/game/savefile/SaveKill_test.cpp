// Saves killed at random moments: a child process saves two profiles over and over (whole saves
// and header rewrites, as the game does) and is killed with SIGKILL; after each kill every profile
// must read back whole, either as it was before or as it was meant to become.
#include "investigation/SaveFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <random>

#include "framework/app/Paths.h"
#include "model/PlayerProfile.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

const char* const kNames[] = {"Kim", "Lee Ann"};

// A generation g writes a header with reputation g and six case blocks whose payload is g
// followed by g % 200 bytes of g & 0xff, so a mix of two saves cannot pass for either.
bool SaveWhole(const std::string& path, const std::string& name, int32_t g) {
    PlayerProfile p;
    p.name = name;
    p.reputation = g;
    p.caseTimeLeftMs = g * 3;
    p.caseInProgress = true;
    SaveFile file;
    if (!file.OpenForWrite(path) || !file.WriteHeaderBlock(&p)) return false;
    for (int32_t tag = SAVE_BLOCK_MAP; tag <= SAVE_BLOCK_CLUES; ++tag) {
        const int filler = g % 200;
        file.BeginBlock(tag, 4 + filler);
        file.WriteInt32(g);
        for (int i = 0; i < filler; ++i) file.WriteByte(int8_t(g & 0xff));
        if (!file.EndBlock()) return false;
    }
    return file.Close();
}

bool RewriteHeader(const std::string& path, const std::string& name, int32_t g) {
    PlayerProfile p;
    p.name = name;
    p.reputation = g;
    p.caseTimeLeftMs = g * 3;
    p.caseInProgress = true;
    p.showTutorial = g % 2 == 0;
    SaveFile file;
    return file.OpenForUpdate(path) && file.ReplaceHeaderBlock(&p) && file.Close();
}

// Reads one profile and checks it is whole; returns its header generation (-1 with a failure).
int32_t CheckWhole(const std::string& path, const std::string& name) {
    SaveFile file;
    if (!file.OpenForRead(path)) {
        ADD_FAILURE() << path << " does not open";
        return -1;
    }
    PlayerProfile p;
    if (!file.ReadHeaderBlock(&p)) {
        ADD_FAILURE() << path << ": no header";
        return -1;
    }
    EXPECT_EQ(p.name, name);
    EXPECT_EQ(p.caseTimeLeftMs, p.reputation * 3);
    EXPECT_TRUE(p.caseInProgress);
    int32_t blocksGeneration = -1;
    for (int32_t tag = SAVE_BLOCK_MAP; tag <= SAVE_BLOCK_CLUES; ++tag) {
        if (file.FindBlock(tag) != SaveFile::Search::Found) {
            ADD_FAILURE() << path << ": block " << tag << " missing";
            return -1;
        }
        const int32_t g = file.ReadInt32();
        EXPECT_EQ(file.BlockLength(), 4 + g % 200);
        for (int i = 0; i < g % 200; ++i) EXPECT_EQ(file.ReadByte(), int8_t(g & 0xff));
        EXPECT_FALSE(file.Overrun());
        if (blocksGeneration >= 0) {
            EXPECT_EQ(g, blocksGeneration) << "blocks of two saves in " << path;
        }
        blocksGeneration = g;
    }
    // Nothing after the last block.
    EXPECT_EQ(file.BlockPayload() + size_t(file.BlockLength()), file.Bytes().size());
    // Header rewrites come after the whole save they rewrite.
    EXPECT_GE(p.reputation, blocksGeneration);
    (void)file.Close();
    return p.reputation;
}

TEST(SaveKill, EveryProfileReadsBackWholeAfterAKill) {
    Harness harness;  // its own data folder
    const std::string folder = GetSavesFolder();
    std::vector<std::string> paths;
    for (const char* name : kNames) {
        PlayerProfile p;
        p.name = name;
        paths.push_back(folder + p.GetSaveFileName());
        ASSERT_TRUE(SaveWhole(paths.back(), name, 0));
    }

    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    std::vector<int32_t> last = {0, 0};
    int changed = 0, temporaries = 0;
    for (int round = 1; round <= 30; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            // Generations only grow, so the parent can tell a new save from an old one.
            for (int32_t g = round * 100000;; ++g) {
                for (size_t i = 0; i < paths.size(); ++i) {
                    if (g % 3 == 0) RewriteHeader(paths[i], kNames[i], g);
                    else SaveWhole(paths[i], kNames[i], g);
                }
                // The first pass done: from now on a kill lands in the middle of real work, however
                // slow a loaded machine makes the child.
                if (started[1] >= 0) {
                    const char ready = 1;
                    (void)!write(started[1], &ready, 1);
                    close(started[1]);
                    started[1] = -1;
                }
            }
        }
        close(started[1]);
        char ready = 0;
        ASSERT_EQ(read(started[0], &ready, 1), 1) << "the saving child never got going";
        close(started[0]);
        usleep(useconds_t(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(std::string(kNames[i]) + " after round " + std::to_string(round));
            const int32_t g = CheckWhole(paths[i], kNames[i]);
            ASSERT_GE(g, last[i]);
            if (g != last[i]) ++changed;
            last[i] = g;
        }
        // What a kill can leave beside the saves is the writer's temporary file, never a save.
        for (const std::string& name : ListFiles(folder)) {
            const bool save = name == "Kim.sav" || name == "Lee_Ann.sav";
            const bool temporary = name.find(".sav.tmp-") != std::string::npos;
            EXPECT_TRUE(save || temporary) << name;
            if (temporary) {
                ++temporaries;
                RemoveFile(folder + name);
            }
        }
    }
    std::cout << changed << " saves seen, " << temporaries << " rounds left a temporary file\n";
    EXPECT_EQ(changed, 30 * int(paths.size())) << "every round saves each profile at least once";
}

} // namespace
} // namespace Sexy
