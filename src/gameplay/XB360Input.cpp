/*
 * Polls the controller once per Update and passes what it finds to behaviours reached through
 * small request interfaces. Initialize looks those up on the owner, and one that is absent stays
 * null and has its buttons skipped. A dialogue, the owner's own or one picked up in a collision,
 * takes precedence: while it runs, no other button is handled. When nothing holds the frame back,
 * Update ends by playing an idle animation.
 */
#include "gameplay/XB360Input.h"

#include "audio/SoundBank.h"
#include "core/StateDump.h"
#include "gameplay/PlayerIdentifier.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "input/KeyBindings.h"
#include "input/KeyBoard.h"
#include "input/PadState.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/Collision.h"

const PropertyTable<XB360Input>& XB360Input::Properties()
{
    static const PropertyTable<XB360Input> table{"XB360Input",
                                                 {
                                                     prop::Flag("Active", "flag", &XB360Input::active),
                                                 }};
    return table;
}

void XB360Input::Initialize()
{
    if (!owner) return;
    transform = owner->transform;
    renderable = owner->renderable;
    playerIdentifier = Sibling<PlayerIdentifier>();
    jump = Sibling<IJumpRequests>();
    run = Sibling<IRunRequests>();
    lift = Sibling<ILiftRequests>();
    camera = Sibling<ICameraRequests>();
    dialogue = Sibling<IDialogueRequests>();
    soundBank.Load("Sound Assets\\Rabbit_Spring.wav", 0, SoundBank::kSample, soundBank.lastSampleVolume);
}

void XB360Input::TakeDialogueFrom(const GameObject* other)
{
    // The first dialogue held wins: touching a second speaker changes nothing until Update has let
    // go of the first.
    if (!other || other == owner || dialogue) return;
    dialogue = other->GetComponent<IDialogueRequests>();
}

void XB360Input::OnCollisionEnter(Collision* other)
{
    if (other) TakeDialogueFrom(other->owner);
}

void XB360Input::OnCollisionStay(Collision* other)
{
    // Update drops a dialogue that is not running, so lasting contact has to offer it again; with
    // the enter callback alone, B would work only right after the first touch.
    if (other) TakeDialogueFrom(other->owner);
}

void XB360Input::Update()
{
    if (!active) return;

    if (dialogue)
    {
        // Sent before the running check, so B also reaches a dialogue that has not started yet.
        if (PadPressed(XINPUT_GAMEPAD_B)) dialogue->RequestAdvance();
        if (dialogue->IsRunning()) return;
        // Not running after the request: let go of it, and let the rest of this frame's buttons
        // through.
        dialogue = nullptr;
    }

    // Only ever raised here; Update does not lower it again.
    if (PadPressed(XINPUT_GAMEPAD_Y)) switchRequested = true;

    if (run)
    {
        // Held and idle are separate tests. When neither is true, the last request to the run
        // behaviour stands.
        if (PadHeld(XINPUT_GAMEPAD_DPAD_LEFT))
            run->SetMoveLeft(true);
        else if (PadIdle(XINPUT_GAMEPAD_DPAD_LEFT))
            run->SetMoveLeft(false);
        if (PadHeld(XINPUT_GAMEPAD_DPAD_RIGHT))
            run->SetMoveRight(true);
        else if (PadIdle(XINPUT_GAMEPAD_DPAD_RIGHT))
            run->SetMoveRight(false);
    }

    if (lift && PadPressed(XINPUT_GAMEPAD_X)) lift->RequestLift();
    // The one request here that comes from the keyboard, using the key bound for this player.
    if (camera && keyBoard.Pressed(PlayerKeys().Key(PlayerAction::CameraTracking))) camera->ToggleTracking();
    if (jump && PadPressed(XINPUT_GAMEPAD_A)) jump->RequestJump();

    // Idle only while the d-pad rests: left and right untouched now and at the roll-over,
    // up and down idle.
    if (!padState.Read()) return;
    constexpr WORD sideways = XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_RIGHT;
    // Either state having a bit set is enough to return. With left just released, current 0 and
    // previous 0x0004 still combine to 0x0004, so idling waits until both are clear.
    if ((padState.current.Gamepad.wButtons | padState.previous.Gamepad.wButtons) & sideways) return;
    if (!PadIdle(XINPUT_GAMEPAD_DPAD_UP) || !PadIdle(XINPUT_GAMEPAD_DPAD_DOWN)) return;
    PlayIdleAnimation();
}

void XB360Input::PlayIdleAnimation()
{
    if (!lift || !renderable) return;
    if (!renderable->mesh || renderable->mesh->meshType != MESH_SKINNED)
    {
        // Says once that the character's model cannot be animated, not every frame.
        if (!reportedNoSkin) renderable->GetSkinnedMesh();
        reportedNoSkin = true;
        return;
    }
    SkinnedMesh* mesh = renderable->GetSkinnedMesh();
    // An animation set to play once is left to finish; starting the idle here would cut it off.
    if (!mesh->controller || mesh->playMode == PLAY_ONCE) return;
    if (lift->IsCarrying())
        mesh->PlayAnimation("Player_LiftIdle", 1.0f, 0.5f, 0.5f, 0.5f);
    else
        mesh->PlayAnimation("Player_Idle", 0.8f, 0.5f, 0.5f, 0.5f);
}

Component* XB360Input::Clone(GameObject* newOwner)
{
    (void)newOwner;
    XB360Input* copy = ComponentFactory::Instance()->CreateByType<XB360Input>();
    if (!copy) return nullptr;
    // The behaviours it drives are found again by the copy's Initialize, on its own object.
    copy->Component::active = Component::active;
    // Two flags share the name active: the line above copies the component's own, while the table
    // copies the pad switch declared in this class.
    Properties().Copy(*this, *copy);
    copy->switchRequested = switchRequested;
    return copy;
}

void XB360Input::DumpFields(JsonWriter& json) const
{
    json.BeginObject("XB360Input");
    json.Field("active", active);
    json.Field("switchRequested", switchRequested);
    // True for any dialogue held, including one that has not started running.
    json.Field("talking", dialogue != nullptr);
    json.EndObject();
}
