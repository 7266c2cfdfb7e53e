// Carries a switch request from the controlled character to both characters' switches, and
// ends it once both have swapped, so one press swaps control exactly once.
#pragma once

#include "objects/MonoBehaviour.h"

class CharacterSwitch;
class Jump;
class PlayerIdentifier;
class PlayerInput;
class Run;
class XB360Input;

class ControlManager : public MonoBehaviour
{
  public:
    // Shared by both characters' control managers.
    static bool SwitchRequest;
    static bool SwitchDone0;
    static bool SwitchDone1;

    void Serialize(tinyxml2::XMLElement*& element) override;
    // Finds its siblings and clears the shared flags.
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    CharacterSwitch* characterSwitch = nullptr;
    Run* run = nullptr;
    Jump* jump = nullptr;
    PlayerIdentifier* playerIdentifier = nullptr;
    PlayerInput* playerInput = nullptr;
    XB360Input* xb360Input = nullptr;
    bool reset = false;

  private:
    // The switch request flag of the input in use, or nullptr when neither is active.
    bool* ActiveRequest() const;
};
