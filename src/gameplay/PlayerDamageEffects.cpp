/*
 * Gives other behaviours a way to the owner's skinned mesh and keeps no settings, so its property
 * table is empty and writing it out still goes through that table.
 */
#include "gameplay/PlayerDamageEffects.h"

#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<PlayerDamageEffects>& PlayerDamageEffects::Properties()
{
    static const PropertyTable<PlayerDamageEffects> table{"PlayerDamageEffects", {}};
    return table;
}

void PlayerDamageEffects::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void PlayerDamageEffects::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
}

SkinnedMesh* PlayerDamageEffects::DamagedMesh() const
{
    return owner && owner->renderable ? owner->renderable->GetSkinnedMesh() : nullptr;
}

Component* PlayerDamageEffects::Clone(GameObject* newOwner)
{
    (void)newOwner;
    // transform is not carried over, because it points into this owner; Initialize finds the one
    // of the copy's own object.
    PlayerDamageEffects* copy = ComponentFactory::Instance()->CreateByType<PlayerDamageEffects>();
    if (copy) copy->active = active;
    return copy;
}
