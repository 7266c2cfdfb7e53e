/*
 * Ties each state class to the string it is looked up by, in one run of calls on the shared state
 * manager.
 */
#include "states/GameStates.h"

#include "core/GameStateManager.h"
#include "states/GSGameOver.h"
#include "states/GSInGameMenu.h"
#include "states/GSLevel.h"
#include "states/GSLevelClear.h"
#include "states/GSLevelSelection.h"
#include "states/GSLevelStory.h"
#include "states/GSLevelTransition.h"
#include "states/GSLoadScreen.h"
#include "states/GSMenu.h"
#include "states/GSPauseSubHTP.h"
#include "states/GSPauseSubOption.h"
#include "states/GSPhysicsBox.h"
#include "states/GSWorldBuilder.h"

void RegisterGameStates()
{
    GameStateManager* states = GameStateManager::Instance();
    // Keep this call first: a state registered above it would become the one the game starts in.
    states->RegisterState<GSMenu>("GSMenu");
    states->RegisterState<GSLevel>("GSLevel");
    states->RegisterState<GSPhysicsBox>("GSPhysicsBox");
    states->RegisterState<GSWorldBuilder>("GSWorldBuilder");
    states->RegisterState<GSLevelClear>("GSLevelClear");
    // DumpStoryScreens finds this state and GSLevelStory by these exact strings, so a name changed
    // here must change there too, or the dump loses their page and timer.
    states->RegisterState<GSGameOver>("GSGameOver");
    states->RegisterState<GSLevelTransition>("GSLevelTransition");
    states->RegisterState<GSLevelStory>("GSLevelStory");
    states->RegisterState<GSLoadScreen>("GSLoadScreen");
    states->RegisterState<GSLevelSelection>("GSLevelSelection");
    states->RegisterState<GSInGameMenu>("GSInGameMenu");
    states->RegisterState<GSPauseSubHTP>("GSPauseSubHTP");
    states->RegisterState<GSPauseSubOption>("GSPauseSubOption");
}
