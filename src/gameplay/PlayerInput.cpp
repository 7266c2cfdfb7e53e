/*
 * Turns the keyboard's state into requests on sibling behaviours and moves nothing itself.
 * Initialize looks the siblings up through their request interfaces, and the key handling skips
 * those that are missing. Update runs in fixed stages: an inactive flag or a running dialogue ends
 * the frame before the run, jump, lift and camera keys are looked at. The dialogue pointer is
 * filled by the collision callbacks and dropped by Update when the conversation is not running.
 */
#include "gameplay/PlayerInput.h"

#include "core/StateDump.h"
#include "gameplay/CharacterRequests.h"
#include "gameplay/PlayerIdentifier.h"
#include "graphics/Renderable.h"
#include "input/KeyBindings.h"
#include "input/KeyBoard.h"
#include "objects/InfoPrinter.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"

namespace
{
// The key the player's keys file gives the action.
int KeyOf(PlayerAction action)
{
    return PlayerKeys().Key(action);
}

// Looks at two frames, so a key let go in this frame still counts as in use and the idle animation
// waits one frame more.
bool DownNowOrBefore(PlayerAction action)
{
    return keyBoard.currentKeys[KeyOf(action)] || keyBoard.previousKeys[KeyOf(action)];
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
    // The first dialogue found is kept while the pointer is set, so touching a second one does not
    // switch the conversation. Shapes of the character's own object are ignored.
    if (!other || other->owner == owner || dialogue) return;
    dialogue = other->owner ? other->owner->GetComponent<IDialogueRequests>() : nullptr;
}

void PlayerInput::OnCollisionEnter(Collision* other)
{
    TakeDialogueFrom(other);
}

// Update drops a dialogue that is not running, so lasting contact has to supply it again here for
// a later talk key to reach it.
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
    // Run goes on moving with its last request, so both directions are cleared by hand: Update
    // returns early while a dialogue runs or the input is inactive, and a released key would not
    // clear them.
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
        DownNowOrBefore(PlayerAction::RunLeft) || DownNowOrBefore(PlayerAction::RunRight) ||
        DownNowOrBefore(PlayerAction::CameraUp) || DownNowOrBefore(PlayerAction::CameraDown);
    if (!movementKeys && StandingOnSomething()) PlayIdleAnimation(Carries(lift));

    // 2. The other character has control.
    if (!active)
    {
        // The check above skips the idle animation while the movement keys are in use, but here
        // they are not meant for this character, so it idles whatever the keys do.
        if (StandingOnSomething()) PlayIdleAnimation(Carries(lift));
        return;
    }

    // 3. A dialogue holds the characters while it runs.
    if (dialogue)
    {
        // The request must go out before the running test, because a dialogue that is not running
        // is dropped just below and a first press would never reach it.
        if (keyBoard.Pressed(KeyOf(PlayerAction::Talk))) dialogue->RequestAdvance();
        if (dialogue->IsRunning())
        {
            StopCharacter();
            return;
        }
        dialogue = nullptr;
    }

    // 4. Ask for the other character.
    if (keyBoard.Pressed(KeyOf(PlayerAction::Switch))) switchRequested = true;

    // 5. Run.
    if (keyBoard.Held(KeyOf(PlayerAction::RunLeft)))
        SetLeft(true);
    else if (keyBoard.Up(KeyOf(PlayerAction::RunLeft)))
        SetLeft(false);
    // The two keys are tested apart, so both requests can be on at once. Run then goes left, and
    // goes right as soon as the left request is withdrawn.
    if (keyBoard.Held(KeyOf(PlayerAction::RunRight)))
        SetRight(true);
    else if (keyBoard.Up(KeyOf(PlayerAction::RunRight)))
        SetRight(false);

    // 6. Jump.
    if (jump && keyBoard.Pressed(KeyOf(PlayerAction::Jump))) jump->RequestJump();

    // 7. Lift or throw.
    if (lift)
    {
        // A lift request lasts for one pass: a frame without a fresh press withdraws it, so an
        // unanswered press does not linger and act later.
        if (keyBoard.Pressed(KeyOf(PlayerAction::Lift)))
            lift->RequestLift();
        else
            lift->ClearLiftRequest();
    }

    // 8. Camera.
    if (camera)
    {
        if (keyBoard.Held(KeyOf(PlayerAction::CameraDown)))
            camera->SetPanDown(true);
        else if (keyBoard.Up(KeyOf(PlayerAction::CameraDown)))
            camera->SetPanDown(false);
        if (keyBoard.Held(KeyOf(PlayerAction::CameraUp)))
            camera->SetPanUp(true);
        else if (keyBoard.Up(KeyOf(PlayerAction::CameraUp)))
            camera->SetPanUp(false);
        if (keyBoard.Pressed(KeyOf(PlayerAction::CameraTracking))) camera->ToggleTracking();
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
    // Already true on contact, before the conversation has begun, because it reports the pointer
    // and not whether the dialogue is running.
    json.Field("talking", dialogue != nullptr);
    json.EndObject();
}
