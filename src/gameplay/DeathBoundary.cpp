/*
 * Puts an object back at its spawn position when it drops below a configured height. Initialize
 * looks up the object's transform and the SpawnLocation beside it; Update compares heights each
 * frame and overwrites the position. If either is missing, Update does nothing.
 */
#include "gameplay/DeathBoundary.h"

#include "core/StateDump.h"
#include "gameplay/SpawnLocation.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<DeathBoundary>& DeathBoundary::Properties()
{
    static const PropertyTable<DeathBoundary> table{"DeathBoundary",
                                                    {
                                                        prop::Float("Position", "y", &DeathBoundary::limitY),
                                                    }};
    return table;
}

void DeathBoundary::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void DeathBoundary::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void DeathBoundary::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    spawnLocation = Sibling<SpawnLocation>();
}

// The comparison is strict: with a limit of -20, an object at -20 stays and one at -20.5 is moved.
// The spawn position has to lie at or above the limit, or the object would be put back on each
// Update.
void DeathBoundary::Update()
{
    if (!transform || !spawnLocation) return;
    // Only the place: a body falling out keeps falling from its spawn, as the fall was.
    if (limitY > transform->position.y) transform->position = spawnLocation->spawnPosition;
}

void DeathBoundary::PrintDebugInfo()
{
    InfoPrinter().AddInfoText("DeathBoundary", true);
    Properties().Print(*this, InfoPrinter());
}

Component* DeathBoundary::Clone(GameObject* newOwner)
{
    DeathBoundary* copy = ComponentFactory::Instance()->CreateByType<DeathBoundary>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    Properties().Copy(*this, *copy);
    // The transform must be the new owner's, or the copy would move the original object. The spawn
    // location is not set here, so the copy stays idle until its own Initialize finds one.
    copy->transform = newOwner ? newOwner->transform.Get() : nullptr;
    return copy;
}

void DeathBoundary::DumpFields(JsonWriter& json) const
{
    json.BeginObject("DeathBoundary");
    json.Field("limitY", static_cast<double>(limitY));
    json.EndObject();
}
