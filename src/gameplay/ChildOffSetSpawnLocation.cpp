/*
 * Holds a spawn offset as plain data, loaded from the x and y of a single "OffSet" property, and
 * computes nothing with it.
 */
#include "gameplay/ChildOffSetSpawnLocation.h"

#include "core/StateDump.h"

const PropertyTable<ChildOffSetSpawnLocation>& ChildOffSetSpawnLocation::Properties()
{
    static const PropertyTable<ChildOffSetSpawnLocation> table{
        "ChildOffSetSpawnLocation",
        {
            prop::Float("OffSet", "x", &ChildOffSetSpawnLocation::spawnOffsetX),
            prop::Float("OffSet", "y", &ChildOffSetSpawnLocation::spawnOffsetY),
        }};
    return table;
}

void ChildOffSetSpawnLocation::DumpFields(JsonWriter& json) const
{
    json.BeginObject("ChildOffSetSpawnLocation");
    // Written x first, although the class declares y before x.
    json.BeginArray("spawnOffset");
    json.Value(static_cast<double>(spawnOffsetX));
    json.Value(static_cast<double>(spawnOffsetY));
    json.EndArray();
    json.EndObject();
}
