// Marks an object that zooms the follow camera when the tracked object first touches it: out by
// a negative amount, back in by a positive one. Used up on the first touch.
#pragma once

#include "objects/PropertyComponent.h"

class CamZoomTrigger : public PropertyComponent<CamZoomTrigger>
{
  public:
    static const PropertyTable<CamZoomTrigger>& Properties();
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    float zoomAmt = 0.0f;
    float zoomSpeed = 0.0f;
    bool used = false; // never reset
};
