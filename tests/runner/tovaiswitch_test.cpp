// Automatic play for one run: set before it, restored after it, nothing else lost.
#include <gtest/gtest.h>

#include "runnertestsupport.h"
#include "tovaiswitch.h"

namespace {

TEST(AiSwitch, RestoresTheEarlierValueAndKeepsTheModulesWrites)
{
    ScratchFolder dir;
    dir.Write("K47Tarvelo/GameSave.cfg", "; settings\n[TRV]\nSound=1\nAI=7\n[Bot]\nVAR_ROOM_A=3\n");
    TOVAiSwitch ai;
    ASSERT_EQ(ai.Apply(dir.Path()), 0);
    EXPECT_EQ(dir.Read("K47Tarvelo/GameSave.cfg"), "; settings\n[TRV]\nSound=1\nAI=1\n[Bot]\nVAR_ROOM_A=3\n");

    // The module writes its settings at its end; they stay.
    dir.Write("K47Tarvelo/GameSave.cfg", "; settings\n[TRV]\nSound=0\nAI=1\n[Bot]\nVAR_ROOM_A=3\n");
    ASSERT_EQ(ai.Restore(), 0);
    EXPECT_EQ(dir.Read("K47Tarvelo/GameSave.cfg"), "; settings\n[TRV]\nSound=0\nAI=7\n[Bot]\nVAR_ROOM_A=3\n");
    // A second restore does nothing.
    dir.Write("K47Tarvelo/GameSave.cfg", "[TRV]\nAI=2\n");
    EXPECT_EQ(ai.Restore(), 0);
    EXPECT_EQ(dir.Read("K47Tarvelo/GameSave.cfg"), "[TRV]\nAI=2\n");
}

TEST(AiSwitch, AMissingKeyGoesBackToOff)
{
    ScratchFolder dir;
    TOVAiSwitch ai;
    ASSERT_EQ(ai.Apply(dir / "fresh"), 0);  // no save file yet: it is made
    EXPECT_EQ(dir.Read("fresh/K47Tarvelo/GameSave.cfg"), "[TRV]\nAI=1\n");
    ASSERT_EQ(ai.Restore(), 0);
    EXPECT_EQ(dir.Read("fresh/K47Tarvelo/GameSave.cfg"), "[TRV]\nAI=0\n");
}

TEST(AiSwitch, AnUnwritableSaveFolderIsReported)
{
    ScratchFolder dir;
    dir.Write("file", "x");
    TOVAiSwitch ai;
    EXPECT_EQ(ai.Apply(dir / "file"), -1);  // a file where the folder should be
    EXPECT_EQ(ai.Restore(), 0);
}

}  // namespace
