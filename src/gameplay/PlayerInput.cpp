#include "gameplay/PlayerInput.h"

#include "core/StateDump.h"
#include "gameplay/CharacterRequests.h"
#include "gameplay/PlayerIdentifier.h"
#include "graphics/Renderable.h"
#include "input/KeyBoard.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"

namespace
{
bool DownNowOrBefore(int key)
{
    return keyBoard.currentKeys[key] || keyBoard.previousKeys[key];
}
} // namespace

const PropertyTable<PlayerInput>& PlayerInput::Properties()
{
    static const PropertyTable<PlayerInput> table{"PlayerInput",
                                                  {
                                                      prop::Flag("Active", "flag", &PlayerInput::active),
                                                  }};
    return table;
}

void PlayerInput::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    playerIdentifier = Sibling<PlayerIdentifier>();
    jump = Sibling<IJumpRequests>();
    run = Sibling<IRunRequests>();
    lift = Sibling<ILiftRequests>();
    camera = Sibling<ICameraRequests>();
    dialogue = nullptr;
    PlayIdleAnimation(false);
}

bool PlayerInput::StandingOnSomething() const
{
    const OBB* obb = FindOwnerOBB();
    return obb && obb->FindContactBelow();
}

void PlayerInput::TakeDialogueFrom(const Collision* other)
{
    if (!other || other->owner == owner || dialogue) return;
    dialogue = other->owner ? other->owner->GetComponent<IDialogueRequests>() : nullptr;
}

void PlayerInput::OnCollisionEnter(Collision* other)
{
    TakeDialogueFrom(other);
}

void PlayerInput::OnCollisionStay(Collision* other)
{
    TakeDialogueFrom(other);
}

void PlayerInput::SetLeft(bool on)
{
    if (run) run->SetMoveLeft(on);
    if (jump) jump->SetLeftHeld(on);
}

void PlayerInput::SetRight(bool on)
{
    if (run) run->SetMoveRight(on);
    if (jump) jump->SetRightHeld(on);
}

void PlayerInput::StopCharacter()
{
    if (jump) jump->CancelJump();
    SetLeft(false);
    SetRight(false);
    if (camera)
    {
        camera->SetPanUp(false);
        camera->SetPanDown(false);
    }
    PlayIdleAnimation(Carries(lift));
}

void PlayerInput::Update()
{
    // 1. Resting keys and solid ground: stand idle.
    const bool movementKeys =
        DownNowOrBefore('A') || DownNowOrBefore('D') || DownNowOrBefore('W') || DownNowOrBefore('S');
    if (!movementKeys && StandingOnSomething()) PlayIdleAnimation(Carries(lift));

    // 2. The other character has control.
    if (!active)
    {
        if (StandingOnSomething()) PlayIdleAnimation(Carries(lift));
        return;
    }

    // 3. A dialogue holds the characters while it runs.
    if (dialogue)
    {
        if (keyBoard.Pressed('E')) dialogue->RequestAdvance();
        if (dialogue->IsRunning())
        {
            StopCharacter();
            return;
        }
        dialogue = nullptr;
    }

    // 4. Ask for the other character.
    if (keyBoard.Pressed('M')) switchRequested = true;

    // 5. Run.
    if (keyBoard.Held('A'))
        SetLeft(true);
    else if (keyBoard.Up('A'))
        SetLeft(false);
    if (keyBoard.Held('D'))
        SetRight(true);
    else if (keyBoard.Up('D'))
        SetRight(false);

    // 6. Jump.
    if (jump && keyBoard.Pressed(VK_SPACE)) jump->RequestJump();

    // 7. Lift or throw.
    if (lift)
    {
        if (keyBoard.Pressed('N'))
            lift->RequestLift();
        else
            lift->ClearLiftRequest();
    }

    // 8. Camera.
    if (camera)
    {
        if (keyBoard.Held('S'))
            camera->SetPanDown(true);
        else if (keyBoard.Up('S'))
            camera->SetPanDown(false);
        if (keyBoard.Held('W'))
            camera->SetPanUp(true);
        else if (keyBoard.Up('W'))
            camera->SetPanUp(false);
        if (keyBoard.Pressed(VK_F9)) camera->ToggleTracking();
    }
}

void PlayerInput::PrintDebugInfo()
{
    PrintHeader();
    IInfoPrinter& printer = InfoPrinter();
    Properties().Print(*this, printer);
    printer.AddInfoInt("Coins  : ", coins, true);
}

void PlayerInput::DumpFields(JsonWriter& json) const
{
    json.BeginObject("PlayerInput");
    json.Field("active", active);
    json.Field("switchRequested", switchRequested);
    json.Field("coins", static_cast<int>(coins));
    json.Field("talking", dialogue != nullptr);
    json.EndObject();
}
