/*
 * Turns a touch by a player character's body into one point of damage and a running count, which
 * the state dump then writes out for a test to read.
 */
#include "TestHazard.h"

#include "core/StateDump.h"
#include "gameplay/Health.h"
#include "gameplay/PlayerIdentifier.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"
#include "physics/Collision.h"

void TestHazard::Serialize(tinyxml2::XMLElement*& element)
{
    BeginComponentElement(element, "TestHazard");
}

Component* TestHazard::Clone(GameObject* newOwner)
{
    (void)newOwner;
    return ComponentFactory::Instance()->CreateByType<TestHazard>();
}

void TestHazard::OnTriggerEnter(Collision* other)
{
    // The character's body, not its reach: its trigger sphere would count the same touch twice.
    GameObject* character = other && !other->isTrigger ? other->owner : nullptr;
    if (!character || !character->GetComponent<PlayerIdentifier>()) return;
    if (Health* health = Health::OfGroup(character))
    {
        health->TakeDamage(1);
        // Counts only touches that found a health to damage, so a character whose group has none
        // leaves the count as it was.
        ++hits;
    }
}

void TestHazard::DumpFields(JsonWriter& json) const
{
    json.BeginObject("TestHazard");
    json.Field("hits", hits);
    json.EndObject();
}
