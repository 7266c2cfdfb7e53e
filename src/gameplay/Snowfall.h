// Snow falling over a level: flakes drift down through the space the camera looks into, from a
// little above the top of the picture to a little below its bottom, and in depth from just in
// front of the path to well behind it. The flakes are particles of the snow kind; this keeps a
// burst of them coming at its own rate, wherever the camera goes.
#pragma once

#include "graphics/ParticleEmitter.h"
#include "objects/PropertyComponent.h"

class Snowfall : public PropertyComponent<Snowfall>
{
  public:
    static const PropertyTable<Snowfall>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;

    float rate = 60.0f;   // flakes a second
    float width = 420.0f; // half the breadth of the fall around the camera's x
    float above = 140.0f; // how far over the camera's height the flakes start
    float nearZ = -120.0f, farZ = 260.0f; // the depth they fall in (world z)

    // The flakes spawned so far (the state dump shows the fall is going).
    long spawned = 0;

  private:
    static constexpr float BandHeight = 30.0f;  // the height of the band new flakes start in
    static constexpr float FillSeconds = 9.0f;  // the snow already in the air at the start
    static constexpr float FillBelow = 220.0f;  // how far below the camera that first snow reaches

    asap::ParticleEmitter source; // ours: never in the particle system's list
    float owed = 0.0f;            // flakes not yet spawned
};
