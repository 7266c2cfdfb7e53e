// A platform that fades in, stays solid for a while, fades out and stays away for a while, over
// and over; it is solid only while fully there. Under a switch it waits, timer and all, for the
// switch to come on.
#pragma once

#include "objects/PropertyComponent.h"

class OBB;
class Renderable;
class Switch;

class VanishingPlatform : public PropertyComponent<VanishingPlatform>
{
  public:
    static constexpr float goneAlpha = 0.0001f; // below this it has vanished
    static constexpr float thereAlpha = 0.99f;  // above this it has appeared

    static const PropertyTable<VanishingPlatform>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;

    // Solid: the box takes part in collisions.
    bool Visible() const;

    Renderable* renderable = nullptr;
    OBB* obb = nullptr;
    Switch* platformSwitch = nullptr; // the parent object's
    float vanishingSpeed = 0.0f;      // "VanishingSpeed": alpha per second, both ways
    float alpha = 0.0f;               // "Alpha": what it fades out to
    float vanishedTime = 0.0f;        // "VanishedTimeInSeconds": away before fading in; 0: stays once there
    float appearTime = 0.0f;          // "AppearTimeInSeconds": there before fading out; 0: stays once gone
    float timer = 0.0f;
    bool waitingToAppear = false;
    bool waitingToVanish = false;

  private:
    void SetSolid(bool solid);
    void FadeIn();
};
