/*
 * Fades a lantern's glass in once a CheckPoints component above it in the hierarchy is activated.
 * Initialize looks that component up and makes the glass transparent; Update polls it each frame
 * and raises the alpha. With no such ancestor, Update does nothing.
 */
#include "gameplay/CheckpointLantern.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CheckPoints.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"

#include <algorithm>

const PropertyTable<CheckpointLantern>& CheckpointLantern::Properties()
{
    static const PropertyTable<CheckpointLantern> table{"CheckpointLantern", {}};
    return table;
}

void CheckpointLantern::Initialize()
{
    checkPoint = nullptr;
    lit = false;
    // Starts at the parent, so a CheckPoints on the lantern's own object is not considered.
    for (const Transform* at = owner && owner->transform ? owner->transform->parent : nullptr;
         at && !checkPoint; at = at->parent)
        checkPoint = at->owner ? at->owner->GetComponent<CheckPoints>() : nullptr;
    if (owner && owner->renderable) owner->renderable->renderAlpha = 0.0f;
}

void CheckpointLantern::Update()
{
    if (!checkPoint || !checkPoint->activated) return;
    lit = true;
    // At a frame time of 0.05 s the alpha gains 0.2, reaching 1 in five frames.
    if (Renderable* glass = owner->renderable.Get())
        glass->renderAlpha = std::min(1.0f, glass->renderAlpha + static_cast<float>(frameTime) * LightUpRate);
}

void CheckpointLantern::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CheckpointLantern");
    json.Field("lit", lit);
    json.EndObject();
}
