/*
 * Holds a character's number and refuses, on reading, a value other than 0 or 1.
 */
#include "gameplay/PlayerIdentifier.h"

#include "core/StateDump.h"
#include "objects/GameObject.h"

#include <cstdio>

const PropertyTable<PlayerIdentifier>& PlayerIdentifier::Properties()
{
    static const PropertyTable<PlayerIdentifier> table{
        "PlayerIdentifier",
        {
            prop::Int("Player", "value", &PlayerIdentifier::playerNumber),
        }};
    return table;
}

void PlayerIdentifier::Deserialize(const tinyxml2::XMLElement* first)
{
    // Read writes straight into the field, so the old value has to be taken first: with 0 held and
    // 5 read, the printed line names 5 and 0 is put back.
    const std::int32_t before = playerNumber;
    Properties().Read(*this, first);
    if (playerNumber == 0 || playerNumber == 1) return;
    std::printf("PlayerIdentifier of %s: Player value %d is neither 0 nor 1, %d kept\n",
                owner ? owner->name.c_str() : "an object", static_cast<int>(playerNumber), static_cast<int>(before));
    playerNumber = before;
}

void PlayerIdentifier::DumpFields(JsonWriter& json) const
{
    json.BeginObject("PlayerIdentifier");
    json.Field("playerNumber", static_cast<int>(playerNumber));
    json.EndObject();
}
