/*
 * Runs a two-state cycle on one shared timer. Initialize starts the platform invisible, not solid
 * and waiting to appear; from then on Update works in either the appearing or the vanishing state.
 * Each state waits for the timer to pass its own limit, fades a little per frame, and on reaching
 * its alpha threshold resets the timer and hands over to the other state, or to neither.
 */
#include "gameplay/VanishingPlatform.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/Switch.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "physics/OBB.h"

#include <algorithm>

const PropertyTable<VanishingPlatform>& VanishingPlatform::Properties()
{
    static const PropertyTable<VanishingPlatform> table{
        "VanishingPlatform",
        {
            prop::Float("VanishingSpeed", "speed", &VanishingPlatform::vanishingSpeed),
            prop::Float("Alpha", "value", &VanishingPlatform::alpha),
            prop::Float("VanishedTimeInSeconds", "value", &VanishingPlatform::vanishedTime),
            prop::Float("AppearTimeInSeconds", "value", &VanishingPlatform::appearTime),
        }};
    return table;
}

void VanishingPlatform::Initialize()
{
    renderable = owner ? owner->renderable.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    platformSwitch = Switch::OfParent(owner);
    timer = 0.0f;
    waitingToVanish = false;
    waitingToAppear = false;
    // Without a renderable both waiting flags stay false, so Update does nothing but advance the
    // timer.
    if (!renderable) return;
    // It starts away, and not solid.
    renderable->renderAlpha = 0.0f;
    SetSolid(false);
    waitingToAppear = true;
}

void VanishingPlatform::SetSolid(bool solid)
{
    if (obb) obb->active = solid;
}

bool VanishingPlatform::Visible() const
{
    // With a box, solidity decides, so a platform halfway through its fade-in still counts as not
    // visible; alpha is consulted only when there is no box.
    return obb ? obb->active : renderable && renderable->renderAlpha > thereAlpha;
}

void VanishingPlatform::FadeIn()
{
    // At speed 0.5 the alpha passes thereAlpha after about 1.98 seconds. Update then stops calling
    // this, so alpha can come to rest anywhere from just above 0.99 to 1.
    if (1.0f > renderable->renderAlpha)
        renderable->renderAlpha += static_cast<float>(frameTime) * vanishingSpeed;
    renderable->renderAlpha = std::min(renderable->renderAlpha, 1.0f);
}

void VanishingPlatform::Update()
{
    // Returning before the timer advances freezes the whole cycle, even in the middle of a fade.
    if (platformSwitch && !platformSwitch->activated) return;

    if (renderable && waitingToVanish)
    {
        if (timer > appearTime)
        {
            renderable->FadeAlpha(vanishingSpeed, alpha);
            // Solidity goes on the first frame of the fade-out, not at its end. The timer is not
            // reset until the platform is gone, so this branch keeps running each frame.
            SetSolid(false);
        }
        if (renderable->renderAlpha < goneAlpha)
        {
            timer = 0.0f;
            waitingToAppear = appearTime != 0.0f;
            waitingToVanish = false;
        }
    }
    else if (renderable && waitingToAppear)
    {
        if (vanishedTime < timer) FadeIn();
        if (renderable->renderAlpha > thereAlpha)
        {
            SetSolid(true);
            timer = 0.0f;
            // With vanishedTime 0 the platform fades in as soon as the timer is above 0, and then
            // both flags are false and it stays.
            waitingToVanish = vanishedTime != 0.0f;
            waitingToAppear = false;
        }
    }
    // Also runs in the frame of a hand-over, so the next state starts with one frame's time
    // already counted.
    timer += static_cast<float>(frameTime);
}

void VanishingPlatform::DumpFields(JsonWriter& json) const
{
    json.BeginObject("VanishingPlatform");
    json.Field("visible", Visible());
    json.Field("timer", static_cast<double>(timer));
    json.Field("waitingToAppear", waitingToAppear);
    json.Field("waitingToVanish", waitingToVanish);
    json.Field("vanishingSpeed", static_cast<double>(vanishingSpeed));
    json.Field("alpha", static_cast<double>(alpha));
    json.Field("vanishedTime", static_cast<double>(vanishedTime));
    json.Field("appearTime", static_cast<double>(appearTime));
    json.EndObject();
}
