// The keyboard side of a player character: A and D run, Space jumps, N lifts and throws, E
// talks, M asks for the other character, W and S pan the camera, F9 toggles its tracking.
// Only the controlled character's input is active.
#pragma once

#include "gameplay/MovementBehavior.h"
#include "objects/ISwitchableInput.h"
#include "objects/PropertyComponent.h"

#include <cstdint>

class Collision;
class ICameraRequests;
class IDialogueRequests;
class IJumpRequests;
class ILiftRequests;
class IRunRequests;
class PlayerIdentifier;
class Renderable;
class Transform;

class PlayerInput : public PropertyComponent<PlayerInput, MovementBehavior>, public ISwitchableInput
{
  public:
    static const PropertyTable<PlayerInput>& Properties();
    void Initialize() override;
    void Update() override;
    void PrintDebugInfo() override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnCollisionStay(Collision* other) override;

    // Clears every movement request and plays the idle animation: control is handed away.
    void StopCharacter();
    bool InputSwitchedOn() const override { return active; }

    // The keyboard's own switch, handed between the characters. Kept apart from the component's
    // update flag: Update still runs while it is off.
    bool active = true; // "Active"
    Transform* transform = nullptr;
    Renderable* renderable = nullptr;
    PlayerIdentifier* playerIdentifier = nullptr;
    IJumpRequests* jump = nullptr;
    IRunRequests* run = nullptr;
    ILiftRequests* lift = nullptr; // the Throw
    ICameraRequests* camera = nullptr;
    IDialogueRequests* dialogue = nullptr; // the dialogue being talked to
    bool switchRequested = false;          // read by the control manager
    std::int32_t coins = 0;

  private:
    void TakeDialogueFrom(const Collision* other);
    bool StandingOnSomething() const;
    // Run and Jump both hear of the run direction.
    void SetLeft(bool on);
    void SetRight(bool on);
};
