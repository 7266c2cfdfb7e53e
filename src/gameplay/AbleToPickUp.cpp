/*
 * Keeps the flight state of a throwable object. While thrown is set, a solid touch arms a short
 * countdown in OnCollisionEnter, and OnCollisionStay runs it down and clears thrown. Both ask
 * Lands first, so triggers and turret arrows leave the state alone. Nothing here starts a flight:
 * thrown is set from outside.
 */
#include "gameplay/AbleToPickUp.h"

#include "core/StateDump.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/Collision.h"

const PropertyTable<AbleToPickUp>& AbleToPickUp::Properties()
{
    static const PropertyTable<AbleToPickUp> table{"AbleToPickUp", {}};
    return table;
}

void AbleToPickUp::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

namespace
{
// Neither a trigger (the thrower's own sphere, a coin) nor a turret's arrow passing by ends a flight.
bool Lands(const Collision* other)
{
    return other && !other->isTrigger &&
           !(other->owner && other->owner->behaviours.FindBase("EnemyTurretArrow"));
}
} // namespace

void AbleToPickUp::OnCollisionEnter(Collision* other)
{
    if (thrown && Lands(other)) landingCountdown = 1;
}

void AbleToPickUp::OnCollisionStay(Collision* other)
{
    if (!Lands(other)) return;
    // Armed at 1, the countdown drops to 0 on the next solid stay, which clears thrown; a further
    // stay takes it to -1, where it rests. A stay that finds 0 or -1 clears thrown at once.
    if (landingCountdown >= 0) --landingCountdown;
    if (landingCountdown <= 0) thrown = false;
}

void AbleToPickUp::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoBool("Thrown : ", thrown, true);
}

Component* AbleToPickUp::Clone(GameObject* newOwner)
{
    (void)newOwner;
    AbleToPickUp* copy = ComponentFactory::Instance()->CreateByType<AbleToPickUp>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    // The property table is empty, so a new field has to be copied here by hand.
    copy->pickable = pickable;
    copy->thrown = thrown;
    copy->landingCountdown = landingCountdown;
    return copy;
}

void AbleToPickUp::DumpFields(JsonWriter& json) const
{
    json.BeginObject("AbleToPickUp");
    json.Field("pickable", pickable);
    json.Field("thrown", thrown);
    json.Field("landingCountdown", static_cast<int>(landingCountdown));
    json.EndObject();
}
