/*
 * Swaps a switch's model for its activated one after an animation has played. Initialize collects
 * the switch from the grandparent, the animated model from the parent and the activated model from
 * its own object. Update then moves through three states held in two flags: waiting for the
 * switch, animating, and done, after which it has no more work.
 */
#include "gameplay/ChildSwitchEffects.h"

#include "core/StateDump.h"
#include "gameplay/Switch.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/SkinnedMesh.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

namespace
{
const char* const kActivate = "switch_Activate";
}

const PropertyTable<ChildSwitchEffects>& ChildSwitchEffects::Properties()
{
    static const PropertyTable<ChildSwitchEffects> table{"ChildSwitchEffects", {}};
    return table;
}

void ChildSwitchEffects::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void ChildSwitchEffects::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    // Without a grandparent the lookup ends here, switchMesh stays null and Update returns at
    // once.
    if (!transform || !transform->parent || !transform->parent->parent) return;
    parent = transform->parent->owner;
    GameObject* switchObject = transform->parent->parent->owner;
    sourceSwitch = switchObject ? switchObject->GetComponent<Switch>() : nullptr;
    renderable = owner->renderable.Get();
    parentRenderable = parent ? parent->renderable.Get() : nullptr;
    // The activated model is there from the start, only transparent.
    if (renderable)
    {
        renderable->renderAlpha = 0.0f;
        if (renderable->mesh) renderable->mesh->visible = true;
    }
    switchMesh = parentRenderable ? parentRenderable->GetSkinnedMesh() : nullptr;
}

void ChildSwitchEffects::Update()
{
    if (!switchMesh || done) return;
    // Tested before the switch, so the swap comes one Update after the animation began at the
    // earliest, and turning the switch off again does not undo it.
    if (started)
    {
        // A mesh that has moved on to another animation counts as finished too; otherwise the swap
        // could wait forever for an end that is no longer coming.
        if (switchMesh->currentSet != switchMesh->AnimationIndex(kActivate) ||
            switchMesh->IsFinished(switchMesh->currentTrack))
        {
            if (parentRenderable) parentRenderable->renderAlpha = 0.0f;
            if (renderable) renderable->renderAlpha = 1.0f;
            // A missing renderable counts as already swapped, so it cannot keep the component
            // busy.
            done = (!parentRenderable || parentRenderable->renderAlpha < 0.01f) &&
                   (!renderable || renderable->renderAlpha > 0.99f);
        }
        return;
    }
    if (sourceSwitch && sourceSwitch->activated)
    {
        switchMesh->PlayAnimationOnce(kActivate, 1.0f, 0.5f, 0.5f, 0.5f);
        started = true;
    }
}

Component* ChildSwitchEffects::Clone(GameObject* newOwner)
{
    ChildSwitchEffects* copy = ComponentFactory::Instance()->CreateByType<ChildSwitchEffects>();
    if (!copy) return nullptr;
    // Only the active flag and the transform are set; the other links and the progress flags are
    // not carried over, as they belong to the original's place in the hierarchy.
    copy->Component::active = Component::active;
    copy->transform = newOwner ? newOwner->transform.Get() : nullptr;
    return copy;
}

void ChildSwitchEffects::DumpFields(JsonWriter& json) const
{
    json.BeginObject("ChildSwitchEffects");
    json.Field("started", started);
    json.Field("done", done);
    json.EndObject();
}
