// The physics sandbox, a developer state: a fixed test scene whose objects and collisions run
// without the level's keys, music or progress. V starts it over.
#pragma once

#include "core/IGameState.h"

class GSPhysicsBox : public IGameState
{
  public:
    static constexpr const char* SceneFile = "Data/physics_level.xml";

    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;
};
