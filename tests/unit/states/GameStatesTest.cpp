/*
 * Checks that registration makes thirteen named states findable with the menu alone on the stack,
 * and that a state pushed on top appears in the state dump.
 */
#include "states/GameStates.h"
#include "core/GameStateManager.h"
#include "core/StateDump.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

TEST(GameStates, AllThirteenAreRegisteredAndTheMenuIsTheInitialState)
{
    GameStateManager* states = GameStateManager::Instance();
    states->Initialize();
    RegisterGameStates();
    for (const char* name : {"GSMenu", "GSLevel", "GSPhysicsBox", "GSWorldBuilder", "GSLevelClear",
                             "GSGameOver", "GSLevelTransition", "GSLevelStory", "GSLoadScreen",
                             "GSLevelSelection", "GSInGameMenu", "GSPauseSubHTP", "GSPauseSubOption"})
        EXPECT_NE(states->FindState(name), nullptr) << name;
    // The menu is on the stack straight after registration, with no Update run yet.
    EXPECT_EQ(states->Stack(), std::vector<std::string>{"GSMenu"});

    ClearDumpSections();
    // With the other sections cleared, only the states' writer adds to the dump searched below.
    AddDumpSection(WriteStatesDump);
    states->PushState("GSInGameMenu", 0);
    ::testing::internal::CaptureStdout();
    // Carries out the push; the dump then lists the stack from the bottom up.
    states->Update();
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(BuildStateDump(0).find("\"states\":[\"GSMenu\",\"GSInGameMenu\"]"), std::string::npos)
        << BuildStateDump(0);
    ClearDumpSections();
    // Leaving the states takes the menu's scene and widgets with them, as shutdown does.
    ::testing::internal::CaptureStdout();
    states->Free();
    ::testing::internal::GetCapturedStdout();
    UIManager::Destroy();
    UI::Destroy();
}
