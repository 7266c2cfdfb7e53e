// The lit glass of a checkpoint's lantern: unseen until the checkpoint above it in the hierarchy
// has been reached, then it glows up over a quarter of a second.
#pragma once

#include "objects/PropertyComponent.h"

class CheckPoints;

class CheckpointLantern : public PropertyComponent<CheckpointLantern>
{
  public:
    static constexpr float LightUpRate = 4.0f; // alpha per second

    static const PropertyTable<CheckpointLantern>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;

    CheckPoints* checkPoint = nullptr; // the nearest one above
    bool lit = false;
};
