/*
 * Runs the opening of a door as a sequence spread over many updates, started by the parent's
 * doorUnlocked flag. The first unlocked update remembers the camera's target and stops its
 * tracking; the following ones fade the door while its own CameraMovement tracks. Once the alpha
 * is below 0.01, a single update removes shadows and collision, returns the camera, clears the
 * dialog's running flag and deactivates this component.
 */
#include "gameplay/UnlockableDoor.h"

#include "core/StateDump.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/CharacterRequests.h"
#include "gameplay/DialogFlags.h"
#include "graphics/CameraBase.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"

namespace
{
CameraMovement* CameraMovementOf(const GameObject* object)
{
    return object ? object->GetComponent<CameraMovement>() : nullptr;
}
} // namespace

const PropertyTable<UnlockableDoor>& UnlockableDoor::Properties()
{
    static const PropertyTable<UnlockableDoor> table{"UnlockableDoor", {}};
    return table;
}

void UnlockableDoor::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void UnlockableDoor::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    renderable = owner ? owner->renderable.Get() : nullptr;
    // The flags live on the parent object; with no parent or no DialogFlags there, Update returns
    // at once and the door stays shut.
    dialog = transform && transform->parent ? transform->parent->owner->GetComponent<DialogFlags>() : nullptr;
    savedCameraTarget = nullptr;
}

void UnlockableDoor::Update()
{
    if (!dialog || !dialog->doorUnlocked) return;
    CameraMovement* ownCamera = CameraMovementOf(owner);

    // 1. Take the camera from whatever it follows.
    if (!savedCameraTarget)
    {
        CameraBase* camera = CurrentCamera();
        // A null result is not remembered as done, so the lookup repeats each update until a
        // target is found.
        savedCameraTarget = camera && camera->target ? camera->target->owner : nullptr;
        if (CameraMovement* followed = CameraMovementOf(savedCameraTarget)) followed->tracking = false;
    }

    // 2. and 3. Show the gate fading.
    if (renderable && renderable->renderAlpha > 0.0f && ownCamera) ownCamera->tracking = true;
    // The fade comes before the test below, so the update that brings the alpha under 0.01 also
    // opens the door. With no renderable, it opens in the first unlocked update.
    if (renderable) renderable->FadeAlpha(fadeRate, 0.0f);

    // 4. Gone: open the way, hand the camera and the characters back. The gate stops updating
    // even without a camera of its own, or it would take the camera again the next frame.
    if (renderable && renderable->renderAlpha >= 0.01f) return;
    if (renderable) renderable->castShadow = renderable->receiveShadow = 0;
    if (ownCamera)
    {
        ownCamera->tracking = false;
        ownCamera->active = false;
    }
    active = false;
    if (obb) obb->active = false;
    // Must precede clearing savedCameraTarget, the only record here of whose tracking was switched
    // off.
    if (CameraMovement* followed = CameraMovementOf(savedCameraTarget)) followed->tracking = true;
    dialog->running = false;
    savedCameraTarget = nullptr;
}

Component* UnlockableDoor::Clone(GameObject* newOwner)
{
    UnlockableDoor* copy = ComponentFactory::Instance()->CreateByType<UnlockableDoor>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    // The collider, renderable and dialog pointers are not copied; Initialize looks them up from
    // the copy's own owner.
    copy->transform = newOwner ? newOwner->transform.Get() : nullptr;
    return copy;
}

void UnlockableDoor::DumpFields(JsonWriter& json) const
{
    json.BeginObject("UnlockableDoor");
    json.Field("unlocked", dialog && dialog->doorUnlocked);
    // Judged by the collider being off, so a door without an OBB reports false even after it has
    // faded.
    json.Field("open", obb && !obb->active);
    json.EndObject();
}
