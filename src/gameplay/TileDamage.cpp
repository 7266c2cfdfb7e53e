#include "gameplay/TileDamage.h"

#include "core/StateDump.h"
#include "gameplay/Health.h"
#include "objects/GameObject.h"
#include "physics/Collision.h"

const PropertyTable<TileDamage>& TileDamage::Properties()
{
    static const PropertyTable<TileDamage> table{
        "TileDamage",
        {
            // Whatever the first property element is called, its DamageValue is the damage.
            prop::Int("Damage", "DamageValue", &TileDamage::damage).FromFirstElement(),
        }};
    return table;
}

void TileDamage::OnCollisionStay(Collision* other)
{
    // The characters share the hit points kept on their group object. Only solid shapes count: a
    // character's trigger sphere would take a second share in the same frame.
    if (!other || other->isTrigger) return;
    if (Health* health = Health::OfGroup(other->owner)) health->TakeDamage(damage);
}

void TileDamage::DumpFields(JsonWriter& json) const
{
    json.BeginObject("TileDamage");
    json.Field("damage", static_cast<int>(damage));
    json.EndObject();
}
