/*
 * Keeps track of whether this character is the one being steered, and passes that on to its input,
 * the camera and the HUD portrait. Load picks pad or keyboard and takes the starting value of
 * controlled from that input's active flag. Update shows the portrait and runs Swap once a switch
 * is pending. Each instance flips only its own flag, so a hand-over needs a swap in both
 * characters. The portraits are shared by all instances in this file.
 */
#include "gameplay/CharacterSwitch.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/PlayerIdentifier.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/XB360Input.h"
#include "input/PadState.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"
#include "ui/HudPicture.h"

namespace
{
// Fractions of the screen.
constexpr float PortraitX = 0.1f, PortraitY = 0.07f;
constexpr float PortraitWidth = 0.075f, PortraitHeight = 0.1f;

HudPicture portraits[2] = {
    {"HUD", "HUD\\HUD_RidazPortrait.png"},
    {"HUD", "HUD\\HUD_RabbitPortrait.png"},
};

void CreatePortrait(int number)
{
    portraits[number].Create(D3DXVECTOR3(PortraitX * screenWidth, PortraitY * screenHeight, 1.0f));
}

void ShowPortrait(int number, bool shown)
{
    // Both portraits use the same place, so showing one goes with hiding the other. At 1280 by 720
    // that place is 128, 50.4 with a size of 96 by 72. Other numbers are ignored, as Number passes
    // on playerNumber unchecked.
    if (number < 0 || number > 1) return;
    if (shown)
        portraits[number].Show(PortraitX * screenWidth, PortraitY * screenHeight, PortraitWidth * screenWidth,
                               PortraitHeight * screenHeight);
    else
        portraits[number].Hide();
}
} // namespace

void CharacterSwitch::Serialize(tinyxml2::XMLElement*& element)
{
    BeginComponentElement(element, "CharacterSwitch");
}

void CharacterSwitch::Load()
{
    if (!owner) return;
    playerIdentifier = Sibling<PlayerIdentifier>();
    playerInput = Sibling<PlayerInput>();
    xb360Input = Sibling<XB360Input>();
    cameraMovement = Sibling<CameraMovement>();

    // The pad, when one is connected at the start, is the controller; else the keyboard.
    XINPUT_STATE state{};
    // The pad is asked only if the character has a pad behaviour, so usePad also guarantees that
    // xb360Input is not null; Swap relies on this.
    usePad = xb360Input && padState.reader(0, &state) == ERROR_SUCCESS;
    if (usePad)
    {
        if (playerInput) playerInput->active = false;
        controlled = xb360Input->active;
    }
    else
    {
        if (xb360Input) xb360Input->active = false;
        controlled = playerInput && playerInput->active;
    }
    notControlled = !controlled;
    FollowWithCamera();

    CreatePortrait(0);
    CreatePortrait(1);
}

int CharacterSwitch::Number() const
{
    return playerIdentifier ? playerIdentifier->playerNumber : 0;
}

void CharacterSwitch::Update()
{
    // The HUD shows whom the player steers: the controlled character shows its own portrait.
    if (!firstUpdateDone) portraitShown = controlled;
    firstUpdateDone = true;
    // Only the character whose portrait is due touches the HUD here; if the other one did too, the
    // two would hide each other's picture.
    if (portraitShown)
    {
        ShowPortrait(Number(), true);
        ShowPortrait(1 - Number(), false);
    }

    if (switchPending && !switchDone) Swap();
}

void CharacterSwitch::Swap()
{
    PlayEffect("CharacterSwitch");
    // Keeps a request that stays pending from swapping back on the next update. Nothing here
    // clears it, so it must be reset before another switch can happen.
    switchDone = true;
    if (playerInput) playerInput->StopCharacter();
    // Takes the old value, so it has to come before controlled is flipped.
    notControlled = controlled;
    controlled = !controlled;
    if (usePad)
        xb360Input->active = controlled;
    else if (playerInput)
        playerInput->active = controlled;
    FollowWithCamera();
    ShowPortrait(Number(), controlled);
    portraitShown = controlled;
}

void CharacterSwitch::FollowWithCamera()
{
    // Asks for a toggle only when tracking is not already as wanted: the character handing
    // control away must stop pulling the camera, not keep it.
    if (cameraMovement) cameraMovement->toggleTracking = cameraMovement->tracking != controlled;
}

void CharacterSwitch::Free()
{
    ShowPortrait(0, false);
    ShowPortrait(1, false);
}

void CharacterSwitch::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoBool("Controlled : ", controlled, true);
}

Component* CharacterSwitch::Clone(GameObject* newOwner)
{
    (void)newOwner;
    CharacterSwitch* copy = ComponentFactory::Instance()->CreateByType<CharacterSwitch>();
    // The sibling pointers and control flags are not copied; the copy's Load works them out from
    // its own owner.
    if (copy) copy->active = active;
    return copy;
}

void CharacterSwitch::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CharacterSwitch");
    json.Field("controlled", controlled);
    json.Field("switchPending", switchPending);
    json.Field("switchDone", switchDone);
    json.Field("usePad", usePad);
    json.EndObject();
}
