#include "gameplay/CharacterArrowIndicator.h"

#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/CharacterSwitch.h"
#include "gameplay/PlayerInput.h"
#include "graphics/Renderable.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"

const PropertyTable<CharacterArrowIndicator>& CharacterArrowIndicator::Properties()
{
    static const PropertyTable<CharacterArrowIndicator> table{"CharacterArrowIndicator", {}};
    return table;
}

void CharacterArrowIndicator::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void CharacterArrowIndicator::Initialize()
{
    players = OnChildren<PlayerInput>(GroupOf(owner));
    transform = owner ? owner->transform.Get() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    if (transform) transform->scale = D3DXVECTOR3(0.4f, 0.8f, 0.4f);
    Restart();
    lastTarget = -1;
}

void CharacterArrowIndicator::Restart()
{
    bounceCount = 0;
    height = 0.0f;
    rising = true;
    if (renderable) renderable->renderAlpha = 1.0f;
}

int CharacterArrowIndicator::Target() const
{
    // The character in control, as its switch knows it: the input's request lasts only while a
    // switch is under way, so it cannot tell who steers once the switch is done.
    for (size_t i = 0; i < players.size(); ++i)
    {
        const CharacterSwitch* characterSwitch =
            players[i]->owner ? players[i]->owner->GetComponent<CharacterSwitch>() : nullptr;
        if (characterSwitch && characterSwitch->controlled) return static_cast<int>(i);
    }
    // Without switches: the first character while the second has asked to hand over, else the second.
    if (players.size() < 2) return players.empty() ? -1 : 0;
    return players[1]->switchRequested ? 0 : 1;
}

void CharacterArrowIndicator::Update()
{
    if (!renderable || !transform) return;
    const int target = Target();
    if (target < 0) return;
    // A switch (M on the keyboard, Y on the pad) starts the arrow again over the new character.
    if (lastTarget >= 0 && target != lastTarget) Restart();
    lastTarget = target;

    const GameObject* character = players[target]->owner;
    if (!character || !character->transform) return;
    const D3DXVECTOR3& at = character->transform->position;
    if (renderable->renderAlpha <= 0.0f)
    {
        transform->position = at;
        return;
    }
    if (bounceCount > LastBounce) return;

    Bounce();
    const OBB* obb = character->colliders.Find<OBB>();
    const float top = obb ? obb->boundsMax.y : at.y;
    transform->position = D3DXVECTOR3(at.x, top + height, at.z);
    transform->RotateY(TurnPerFrame);
    if (bounceCount >= FadingBounce) renderable->FadeAlpha(FadeRate, 0.0f);
}

void CharacterArrowIndicator::Bounce()
{
    if (rising)
    {
        height += BounceStep;
        if (height < BounceHeight) return;
        height = BounceHeight;
        rising = false;
        bounceCount += 1;
        return;
    }
    height -= BounceStep;
    if (height > 0.0f) return;
    height = 0.0f;
    rising = true;
}

Component* CharacterArrowIndicator::Clone(GameObject* newOwner)
{
    (void)newOwner;
    CharacterArrowIndicator* copy = ComponentFactory::Instance()->CreateByType<CharacterArrowIndicator>();
    if (copy) copy->active = active;
    return copy;
}

void CharacterArrowIndicator::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CharacterArrowIndicator");
    json.Field("bounceCount", static_cast<int>(bounceCount));
    json.Field("height", static_cast<double>(height));
    json.Field("target", lastTarget);
    json.EndObject();
}
