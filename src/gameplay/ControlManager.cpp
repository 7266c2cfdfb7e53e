#include "gameplay/ControlManager.h"

#include "core/StateDump.h"
#include "gameplay/CharacterSwitch.h"
#include "gameplay/Jump.h"
#include "gameplay/PlayerIdentifier.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/Run.h"
#include "gameplay/XB360Input.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"

bool ControlManager::SwitchRequest = false;
bool ControlManager::SwitchDone0 = false;
bool ControlManager::SwitchDone1 = false;

void ControlManager::Serialize(tinyxml2::XMLElement*& element)
{
    BeginComponentElement(element, "ControlManager");
}

void ControlManager::Initialize()
{
    characterSwitch = Sibling<CharacterSwitch>();
    run = Sibling<Run>();
    jump = Sibling<Jump>();
    playerIdentifier = Sibling<PlayerIdentifier>();
    playerInput = Sibling<PlayerInput>();
    xb360Input = Sibling<XB360Input>();
    reset = false;
    SwitchRequest = false;
    SwitchDone0 = false;
    SwitchDone1 = false;
}

bool* ControlManager::ActiveRequest() const
{
    if (xb360Input && xb360Input->active) return &xb360Input->switchRequested;
    if (playerInput && playerInput->active) return &playerInput->switchRequested;
    return nullptr;
}

void ControlManager::Update()
{
    if (!characterSwitch) return;

    // 1. The controlled character's input says whether a switch is wanted; the other one
    // leaves the shared request as it found it. A press while a switch is still under way waits
    // for it to end, so the two characters never swap out of step.
    const bool underWay =
        SwitchDone0 || SwitchDone1 || characterSwitch->switchPending || characterSwitch->switchDone;
    if (!underWay)
        if (bool* request = ActiveRequest()) SwitchRequest = *request;
    // 2.
    if (SwitchRequest) characterSwitch->switchPending = true;
    // 3. Both have swapped: the request is over, also for the input that made it and has
    // since handed control away.
    if (SwitchDone0 && SwitchDone1)
    {
        reset = true;
        SwitchRequest = false;
        if (playerInput) playerInput->switchRequested = false;
        if (xb360Input) xb360Input->switchRequested = false;
    }
    else if (!SwitchDone0 && !SwitchDone1)
        reset = false;
    // 4.
    const int number = playerIdentifier ? playerIdentifier->playerNumber : 0;
    if (number == 0)
        SwitchDone0 = characterSwitch->switchDone;
    else if (number == 1)
        SwitchDone1 = characterSwitch->switchDone;
    // 5.
    if (reset) characterSwitch->switchDone = characterSwitch->switchPending = false;
}

Component* ControlManager::Clone(GameObject* newOwner)
{
    (void)newOwner;
    ControlManager* copy = ComponentFactory::Instance()->CreateByType<ControlManager>();
    if (copy) copy->active = active;
    return copy;
}

void ControlManager::DumpFields(JsonWriter& json) const
{
    json.BeginObject("ControlManager");
    json.Field("reset", reset);
    json.Field("switchRequest", SwitchRequest);
    json.EndObject();
}
