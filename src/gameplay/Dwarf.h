// The dwarf who keeps the gate: he turns round once when the level starts, idles, and starts
// talking (his talk animation and his voice) when a player character touches him. The dialogue on
// his object reads `talking` and, when it has been shown to its end, sends him back to idling.
#pragma once

#include "objects/PropertyComponent.h"

#include <cstdint>

class Collision;
class OBB;
class Renderable;
class SkinnedMesh;
class Transform;

class Dwarf : public PropertyComponent<Dwarf>
{
  public:
    static const PropertyTable<Dwarf>& Properties();
    void Initialize() override;
    void Update() override;
    void DumpFields(JsonWriter& json) const override;
    // A solid dwarf stands in the way; one with a trigger box lets the characters walk past him
    // once he has had his say. Either way a touch starts him talking.
    void OnCollisionEnter(Collision* other) override;
    void OnTriggerEnter(Collision* other) override;

    // The dialogue has ended: idle from now on.
    void FinishTalking();

    Transform* transform = nullptr;
    OBB* obb = nullptr;
    Renderable* renderable = nullptr;
    int talking = 0;   // "IsActivated": 1 starts his dialogue on the level's first frame
    bool done = false; // not saved

  private:
    void Touched(const Collision* other);
    SkinnedMesh* Animator();
    bool reportedNoSkin = false;
};
