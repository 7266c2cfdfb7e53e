/*
 * Binds a spawn position and height offset to named properties and writes both to the state dump;
 * nothing here moves an object.
 */
#include "gameplay/SpawnLocation.h"

#include "core/StateDump.h"

const PropertyTable<SpawnLocation>& SpawnLocation::Properties()
{
    // Built on the first call, then shared by every instance.
    static const PropertyTable<SpawnLocation> table{
        "SpawnLocation",
        {
            prop::Vector("Position", &SpawnLocation::spawnPosition),
            prop::Float("OffSet", "y", &SpawnLocation::heightOffset),
        }};
    return table;
}

void SpawnLocation::DumpFields(JsonWriter& json) const
{
    json.BeginObject("SpawnLocation");
    json.Vec3("spawnPosition", spawnPosition.x, spawnPosition.y, spawnPosition.z);
    json.Field("heightOffset", static_cast<double>(heightOffset));
    json.EndObject();
}
