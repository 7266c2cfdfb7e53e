#include "gameplay/PlayerIdentifier.h"

#include "core/StateDump.h"

const PropertyTable<PlayerIdentifier>& PlayerIdentifier::Properties()
{
    static const PropertyTable<PlayerIdentifier> table{
        "PlayerIdentifier",
        {
            prop::Int("Player", "value", &PlayerIdentifier::playerNumber),
        }};
    return table;
}

void PlayerIdentifier::DumpFields(JsonWriter& json) const
{
    json.BeginObject("PlayerIdentifier");
    json.Field("playerNumber", static_cast<int>(playerNumber));
    json.EndObject();
}
