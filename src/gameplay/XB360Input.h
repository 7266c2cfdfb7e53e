// Turns controller 0's buttons into requests on the player character's behaviours: the d-pad
// runs, A jumps, X lifts and throws, B advances a dialogue, Y asks for a character switch.
#pragma once

#include "gameplay/CharacterRequests.h"
#include "objects/PropertyComponent.h"

class PlayerIdentifier;
class Transform;
class Renderable;

class XB360Input : public PropertyComponent<XB360Input>
{
  public:
    static const PropertyTable<XB360Input>& Properties();
    // Finds the behaviours it drives and loads the spring sound into the sound bank.
    void Initialize() override;
    void Update() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;
    void OnCollisionEnter(Collision* other) override;
    void OnCollisionStay(Collision* other) override;

    // Called from the collision callbacks: a dialogue on the other object becomes the one to
    // talk to, unless one is held already.
    void TakeDialogueFrom(const GameObject* other);

    // The pad's own switch, handed between the characters by the control manager. Kept apart
    // from the component's update flag: Update still runs while it is off.
    bool active = true;
    bool switchRequested = false; // read by the control manager
    Transform* transform = nullptr;
    Renderable* renderable = nullptr;
    PlayerIdentifier* playerIdentifier = nullptr;
    IJumpRequests* jump = nullptr;
    IRunRequests* run = nullptr;
    ILiftRequests* lift = nullptr; // the Throw behaviour
    ICameraRequests* camera = nullptr;
    IDialogueRequests* dialogue = nullptr; // the dialogue being talked to

  private:
    void PlayIdleAnimation();
    bool reportedNoSkin = false;
};
