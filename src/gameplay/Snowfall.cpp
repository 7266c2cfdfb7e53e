#include "gameplay/Snowfall.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Particles.h"
#include "graphics/RenderCamera.h"

#include <algorithm>

const PropertyTable<Snowfall>& Snowfall::Properties()
{
    static const PropertyTable<Snowfall> table{"Snowfall",
                                               {
                                                   prop::Float("Rate", "value", &Snowfall::rate),
                                                   prop::Float("Width", "value", &Snowfall::width),
                                                   prop::Float("Above", "value", &Snowfall::above),
                                                   prop::Float("NearZ", "value", &Snowfall::nearZ),
                                                   prop::Float("FarZ", "value", &Snowfall::farZ),
                                               }};
    return table;
}

void Snowfall::Initialize()
{
    source.kind = asap::PARTICLE_SNOW;
    source.count = 0;
    // A burst spreads over a flat ring in x and y; the depth is spread along +z from the origin.
    source.spread = D3DXVECTOR3(std::max(0.0f, width), BandHeight, std::max(0.0f, farZ - nearZ));
    owed = 0.0f;
    spawned = 0;
}

void Snowfall::Update()
{
    if (particlesPaused || !graphicsManager.camera || rate <= 0.0f) return;
    // At most a second's worth at once, so a long frame does not dump a cloud.
    const D3DXVECTOR3 eye = graphicsManager.camera->EyePosition();
    source.origin = D3DXVECTOR3(eye.x, eye.y + above, nearZ);
    // The first frame fills the whole height of the fall, so the level opens in falling snow.
    const bool first = spawned == 0;
    if (first) owed = rate * FillSeconds;
    else owed = std::min(owed + rate * static_cast<float>(frameTime), rate);
    const unsigned count = static_cast<unsigned>(owed);
    if (count == 0) return;
    owed -= static_cast<float>(count);
    source.spread.y = first ? above + FillBelow : BandHeight;
    source.count = count;
    asap::SpawnBurst(source);
    spawned += count;
}

void Snowfall::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Snowfall");
    json.Field("rate", static_cast<double>(rate));
    json.Field("spawned", static_cast<int>(spawned));
    json.Field("flakes", static_cast<int>(asap::Particles(asap::PARTICLE_SNOW).size()));
    json.EndObject();
}
