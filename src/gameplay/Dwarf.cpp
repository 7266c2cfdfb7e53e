/*
 * Runs a character who idles until something carrying a PlayerInput touches him, then plays his
 * talk set and voice. Both contact callbacks lead into Touched, which raises talking;
 * FinishTalking lowers it and sets done, which nothing here clears. From then on Update asks for
 * the idle set again, and a later touch raises talking without the animation or the voice.
 */
#include "gameplay/Dwarf.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/PlayerInput.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/GameObject.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"

namespace
{
void PlaySet(SkinnedMesh* mesh, const char* name, float speed)
{
    if (mesh && mesh->controller) mesh->PlayAnimation(name, speed, 0.5f, 0.5f, 0.5f);
}
} // namespace

const PropertyTable<Dwarf>& Dwarf::Properties()
{
    static const PropertyTable<Dwarf> table{"Dwarf",
                                            {
                                                prop::Int("IsActivated", "value", &Dwarf::talking),
                                            }};
    return table;
}

void Dwarf::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    // He is placed facing the way he looks before the level starts, and turns to the path.
    if (transform) transform->RotateY(180.0f);
    PlaySet(Animator(), "Dwarf_idle", 0.5f);
}

SkinnedMesh* Dwarf::Animator()
{
    // Gives null for a model without a skin, which PlaySet accepts, so no caller has to test the
    // result.
    if (!renderable) return nullptr;
    if (renderable->mesh && renderable->mesh->meshType == MESH_SKINNED) return renderable->GetSkinnedMesh();
    if (!reportedNoSkin) renderable->GetSkinnedMesh(); // says once that this model cannot talk
    reportedNoSkin = true;
    return nullptr;
}

void Dwarf::Update()
{
    // Asked for on every frame after the dialogue, since the talk set may still be the current one
    // when done is set.
    if (done) PlaySet(Animator(), "Dwarf_idle", 0.5f);
}

void Dwarf::Touched(const Collision* other)
{
    if (!other || !other->owner || !other->owner->GetComponent<PlayerInput>()) return;
    talking = 1;
    if (done) return;
    PlaySet(Animator(), "Dwarf_talk", 1.0f);
    PlayEffect("DwarfTalk");
}

void Dwarf::OnCollisionEnter(Collision* other)
{
    Touched(other);
}

void Dwarf::OnTriggerEnter(Collision* other)
{
    Touched(other);
}

void Dwarf::FinishTalking()
{
    talking = 0;
    done = true;
}

void Dwarf::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Dwarf");
    json.Field("talking", talking);
    json.Field("done", done);
    json.EndObject();
}
