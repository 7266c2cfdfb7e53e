/*
 * Runs the end of a level at the exit. The trigger callbacks record which of the two characters
 * stand in the doorway and, once both do, hold them and set winSequence. From there Update goes by
 * flags: winSequence cheers and counts the coins until Space swaps it for exiting, which waits,
 * walks both in and requests the level end once. The character pointers outlive the inside flags
 * during this, and one timer serves both the count and the wait.
 */
#include "gameplay/Door.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/AbleToPickUp.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/PlayerIdentifier.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Run.h"
#include "gameplay/XB360Input.h"
#include "graphics/Animated3DSprite.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/Text.h"
#include "input/KeyBoard.h"
#include "input/PadState.h"
#include "objects/LevelManager.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"

namespace
{
const char* const kVictory = "PlayerVictory";

// A null object gives a null part, so callers can pass a character or owner that may be missing
// and test only the result.
template <typename T> T* Part(const GameObject* object)
{
    return object ? object->GetComponent<T>() : nullptr;
}

OBB* BoxOf(const GameObject* object)
{
    return object ? object->colliders.Find<OBB>() : nullptr;
}

SkinnedMesh* SkinOf(const GameObject* object)
{
    Renderable* renderable = object ? object->renderable.Get() : nullptr;
    if (!renderable || !renderable->mesh || renderable->mesh->meshType != MESH_SKINNED) return nullptr;
    return renderable->GetSkinnedMesh();
}

// Loops the set at once, unless a play-once animation still runs (it then follows that one).
void PlayLoopingAtOnce(SkinnedMesh* mesh, const std::string& name)
{
    // UpdateExit calls this every frame: calls during a play-once animation do nothing, and the
    // first one after it starts the loop.
    if (!mesh || !mesh->controller || mesh->playMode == PLAY_ONCE) return;
    mesh->playMode = PLAY_LOOP;
    mesh->SetAnimationDirect(mesh->AnimationIndex(name), 1.0f);
}

// Something a character can lift, and no character itself.
bool IsCarriable(const GameObject* object)
{
    return object && !object->GetComponent<PlayerInput>() && object->GetComponent<AbleToPickUp>();
}

// Holds a character where it stands: no input, no run, the camera off it.
void HoldCharacter(GameObject* character)
{
    if (CameraMovement* camera = Part<CameraMovement>(character)) camera->tracking = false;
    if (PlayerInput* input = Part<PlayerInput>(character))
    {
        input->active = false;
        input->StopCharacter();
        // Its update would idle the character over the victory animation every frame.
        input->Component::active = false;
    }
    // A pad would keep steering the character otherwise.
    if (XB360Input* pad = Part<XB360Input>(character)) pad->active = false;
    if (Run* run = Part<Run>(character))
    {
        // Only the movement is cleared; the Run component stays on because UpdateExit later walks
        // the character through these same move flags.
        run->direction = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        run->moveLeft = run->moveRight = false;
        run->facing = Run::FACING_FRONT;
    }
}

bool SpacePressed()
{
    // Reads the keyboard and pad directly, so the prompt still answers after HoldCharacter has
    // switched off the characters' own input.
    return keyBoard.Pressed(VK_SPACE) || PadPressed(XINPUT_GAMEPAD_A);
}
} // namespace

const PropertyTable<Door>& Door::Properties()
{
    static const PropertyTable<Door> table{"Door", {}};
    return table;
}

void Door::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Door::Initialize()
{
    // The door component sits on a child of the door model: the parent supplies the mesh and
    // position, the component's own children supply the indicator.
    Transform* own = owner ? owner->transform.Get() : nullptr;
    doorTransform = own ? own->parent : nullptr;
    doorMesh = nullptr;
    if (doorTransform && doorTransform->owner && doorTransform->owner->renderable)
    {
        doorMesh = doorTransform->owner->renderable->GetSkinnedMesh();
        PlayLoopingAtOnce(doorMesh, "Exit_Idle");
    }

    // Cleared first, so a repeated Initialize keeps no pointer to an earlier indicator when none
    // is found this time.
    indicator = nullptr;
    indicatorTransform = nullptr;
    indicatorRenderable = nullptr;
    // The first child with an animated sprite becomes the indicator; without a transform the loop
    // runs over an empty list.
    for (Transform* child : own ? own->children : std::vector<Transform*>{})
    {
        Animated3DSprite* sprite = Part<Animated3DSprite>(child->owner);
        if (!sprite) continue;
        indicator = sprite;
        indicatorTransform = child;
        indicatorRenderable = child->owner->renderable.Get();
        break;
    }
    ShowIndicator(false);
    if (indicatorTransform) indicatorTransform->scale.x = indicatorTransform->scale.y = indicatorSize;
}

void Door::ShowIndicator(bool shown)
{
    if (indicatorRenderable) indicatorRenderable->active = shown;
}

void Door::OnTriggerEnter(Collision* other)
{
    GameObject* object = other ? other->owner : nullptr;
    if (const PlayerIdentifier* identifier = Part<PlayerIdentifier>(object))
    {
        if (identifier->playerNumber == 1)
        {
            player1Inside = true;
            player1 = object;
        }
        else if (identifier->playerNumber == 0)
        {
            player0Inside = true;
            player0 = object;
        }
    }

    // Tested after the flags are updated, so the arrival of the second character starts the
    // victory in the same call, whichever came first.
    if (player1Inside && player0Inside)
    {
        ShowIndicator(false);
        // Once is enough: later arrivals (a thrown crate) must not cheer again.
        if (!winSequence && !exiting)
        {
            winSequence = true;
            StartVictory();
        }
    }
    else if (player1Inside && indicator)
    {
        // The row picks the picture for who waits: character 1 moves it up, character 0 down. With
        // two rows, 1 entering alone turns row 0 into 1, and 0 alone later turns it back. Other
        // objects entering also reach this step, so the limits keep the row within the set.
        if (indicator->row < indicator->setCount - 1) ++indicator->row;
    }
    else if (player0Inside && indicator)
    {
        if (indicator->row > 0) --indicator->row;
    }
}

void Door::StartVictory()
{
    HoldCharacter(player1);
    HoldCharacter(player0);
    // This is the camera component on the door's own object; it takes over after both characters'
    // cameras have stopped tracking.
    if (CameraMovement* camera = Part<CameraMovement>(owner)) camera->tracking = true;
    PlayEffect("Win");
}

void Door::OnTriggerStay(Collision* other)
{
    if (player1Inside && player0Inside)
    {
        ShowIndicator(false);
        FadeOutCarriable(other);
        return;
    }
    if (!player1Inside && !player0Inside) return;

    // Exactly one flag is set here, as both and neither have returned above, so testing
    // player1Inside is enough to choose.
    GameObject* waiting = player1Inside ? player1 : player0;
    const OBB* box = BoxOf(waiting);
    if (!box || !waiting->transform || !indicatorTransform) return;
    ShowIndicator(true);
    const D3DXVECTOR3& at = waiting->transform->position;
    // Set again on each call so the picture follows the character. One at x 100 whose box tops out
    // at y 180 gets it at x 120, y 200.
    indicatorTransform->position =
        D3DXVECTOR3(at.x + indicatorOffset, box->boundsMax.y + indicatorOffset, at.z);
}

void Door::FadeOutCarriable(Collision* other)
{
    GameObject* object = other ? other->owner : nullptr;
    if (!IsCarriable(object)) return;
    Renderable* renderable = object->renderable.Get();
    if (!renderable) return;
    renderable->FadeAlpha(fadeRate, 0.0f);
    renderable->castShadow = renderable->receiveShadow = renderable->cellShade = 0;
    // Only the collider is switched off once the thing is practically invisible; the object itself
    // is not deleted.
    if (renderable->renderAlpha < 0.01f) other->active = false;
}

void Door::OnTriggerExit(Collision* other)
{
    GameObject* object = other ? other->owner : nullptr;
    const PlayerIdentifier* identifier = Part<PlayerIdentifier>(object);
    if (!identifier || !Part<PlayerInput>(object)) return;
    // Once the victory has begun the door keeps both characters: it still has to walk them in.
    const bool keep = winSequence || exiting;
    // The inside flag is cleared even when the pointer is kept, which is why Update tests the
    // pointers and not the flags.
    if (identifier->playerNumber == 1)
    {
        player1Inside = false;
        if (!keep) player1 = nullptr;
    }
    else if (identifier->playerNumber == 0)
    {
        player0Inside = false;
        if (!keep) player0 = nullptr;
    }
    ShowIndicator(false);
    // Rewinds the animation to its first column for the next time it is shown; the row is left as
    // it was.
    if (indicator) indicator->timer = 0.0f, indicator->column = 0;
}

void Door::Update()
{
    // These describe a single frame, so they are reset before the branches below fill them in
    // again. CurrentPhase relies on this for promptShown.
    shownCount = -1;
    shownSize = 0.0f;
    promptShown = false;
    if (exiting)
        UpdateExit();
    else if (winSequence && player1 && player0)
        UpdateVictory();
}

void Door::UpdateVictory()
{
    // 1. Cheer.
    for (GameObject* character : {player1, player0})
        if (SkinnedMesh* mesh = SkinOf(character)) mesh->PlayAnimation(kVictory, 0.45f, 0.5f, 0.5f, 0.5f);

    // 2. and 3. The coins, then the prompt and the door.
    const float midX = static_cast<float>(screenWidth) / 2.0f;
    const float midY = static_cast<float>(screenHeight) / 2.0f;
    Text::Instance()->PrintCustom("coins collected", D3DXVECTOR3(midX - 300.0f, midY, 1.0f), 15.0f, 1.0f);
    const PlayerInput* coins1 = Part<PlayerInput>(player1);
    const PlayerInput* coins0 = Part<PlayerInput>(player0);
    // Stops here each frame until the count is complete, so Space has no effect earlier. A
    // character without PlayerInput also keeps the prompt from appearing.
    if (!coins1 || !coins0 || !CountUpCoins(coins1->coins + coins0->coins, countInterval)) return;

    Text::Instance()->PrintCustom("press spacebar to continue",
                                  D3DXVECTOR3(midX - 300.0f, midY - 100.0f, 1.0f), 20.0f, 1.0f);
    promptShown = true;
    if (!SpacePressed()) return;
    // The timer changes its job here, from the interval between coins to the wait before the walk.
    timer = 0.0f;
    winSequence = false;
    exiting = true;
    if (doorMesh) doorMesh->PlayExitAnimation(0.8f);
}

bool Door::CountUpCoins(std::int32_t target, float interval)
{
    const D3DXVECTOR3 at(static_cast<float>(screenWidth) / 2.0f - 10.0f,
                         static_cast<float>(screenHeight) / 2.0f + 30.0f, 1.0f);
    // At most one coin is counted per call, and time beyond the interval is dropped. With target 3
    // and frames of 0.02 s, the timer reaches 0.06 on every third frame, so the count is 3 after
    // nine frames and the tenth draws the final number. A target of 0 is finished on the first
    // call.
    if (coinCount < target)
    {
        timer += static_cast<float>(frameTime);
        if (timer >= interval)
        {
            // The frame of each step shows no number, as the count always has.
            timer = 0.0f;
            ++coinCount;
        }
        else
        {
            Text::Instance()->PrintCustomNumber(coinCount, at, 30.0f, 1.0f);
            shownCount = coinCount;
            shownSize = 30.0f;
        }
        return false;
    }
    Text::Instance()->PrintCustomNumber(target, at, 50.0f, 1.0f);
    shownCount = target;
    shownSize = 50.0f;
    return true;
}

void Door::UpdateExit()
{
    // 1. The door stays open once its opening has played.
    PlayLoopingAtOnce(doorMesh, "Exit_Opened");

    // 2. and 3. Two seconds of nothing, then both walk in.
    timer += static_cast<float>(frameTime);
    if (timer < walkInDelay) return;
    Run* run1 = Part<Run>(player1);
    Run* run0 = Part<Run>(player0);
    // Character 1's side of the door decides the way for both.
    const bool fromTheLeft =
        player1 && doorTransform && player1->transform->position.x < doorTransform->position.x;
    // Both get the same direction even when they stand on opposite sides: with the door at x 500,
    // character 1 at 420 and character 0 at 560, both are told to move right.
    for (Run* run : {run1, run0})
    {
        if (!run || !player1 || !doorTransform) continue;
        if (fromTheLeft)
            run->moveRight = true;
        else
            run->moveLeft = true;
    }

    // This is the box of the door model, not the trigger. One character touching its left or right
    // side is enough to end the level, though both must have a box.
    const OBB* doorBox = doorTransform ? BoxOf(doorTransform->owner) : nullptr;
    const OBB* box1 = BoxOf(player1);
    const OBB* box0 = BoxOf(player0);
    if (!doorBox || !box1 || !box0) return;
    const Collision* left = doorBox->FindContactLeft();
    const Collision* right = doorBox->FindContactRight();
    if (left == box1 || left == box0 || right == box1 || right == box0) FinishLevel();
}

void Door::FinishLevel()
{
    // UpdateExit keeps running while the contact lasts, so this guard limits the request to one.
    if (levelLeft) return;
    levelLeft = true;
    LevelManager::Instance()->RequestLevelEnd();
}

Door::Phase Door::CurrentPhase() const
{
    // Tests exiting before winSequence, as Update does, and uses the same limit as UpdateExit: a
    // timer of 1.5 is still Opening, 2.0 is WalkingIn.
    if (exiting) return timer < walkInDelay ? Phase::Opening : Phase::WalkingIn;
    if (winSequence) return promptShown ? Phase::WaitingForSpace : Phase::Counting;
    return Phase::Waiting;
}

Component* Door::Clone(GameObject* newOwner)
{
    (void)newOwner;
    // Only the active flag is carried over. The copy starts in the waiting phase and finds its own
    // mesh and indicator in Initialize.
    Door* copy = ComponentFactory::Instance()->CreateByType<Door>();
    if (copy) copy->Component::active = Component::active;
    return copy;
}

void Door::DumpFields(JsonWriter& json) const
{
    // Indexed by the value of Phase, so the names must stay in the order of that enum.
    static const char* const phases[] = {"waiting", "counting", "waitingForSpace", "opening", "walkingIn"};
    json.BeginObject("Door");
    json.Field("phase", phases[static_cast<int>(CurrentPhase())]);
    json.Field("player0Inside", player0Inside);
    json.Field("player1Inside", player1Inside);
    json.Field("coinCount", static_cast<int>(coinCount));
    json.Field("shownCount", shownCount);
    json.Field("shownSize", static_cast<double>(shownSize));
    json.Field("prompt", promptShown);
    json.Field("indicatorShown", indicatorRenderable && indicatorRenderable->active);
    json.Field("indicatorRow", indicator ? indicator->row : 0);
    json.Field("timer", static_cast<double>(timer));
    json.EndObject();
}
