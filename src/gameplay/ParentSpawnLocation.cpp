/*
 * Binds the spawn point to its "Position" property, looks up the group's transform and writes the
 * point to the state dump.
 */
#include "gameplay/ParentSpawnLocation.h"

#include "core/StateDump.h"
#include "objects/GameObject.h"

const PropertyTable<ParentSpawnLocation>& ParentSpawnLocation::Properties()
{
    // Built on the first call and shared by all instances afterwards.
    static const PropertyTable<ParentSpawnLocation> table{
        "ParentSpawnLocation",
        {
            prop::Vector("Position", &ParentSpawnLocation::spawnPosition),
        }};
    return table;
}

void ParentSpawnLocation::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
}

void ParentSpawnLocation::DumpFields(JsonWriter& json) const
{
    json.BeginObject("ParentSpawnLocation");
    json.Vec3("spawnPosition", spawnPosition.x, spawnPosition.y, spawnPosition.z);
    json.EndObject();
}
