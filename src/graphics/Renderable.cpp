/*
 * Turns a mesh name from a level file into a loaded mesh and keeps it updated, drawable and listed
 * for its layer. Deserialize works in a fixed order: the property table fills the fields,
 * CreateMesh uses the names among them, visibility and the starting animation are applied to the
 * new mesh, and the component then joins the draw lists. Clone follows much the same path with
 * fields copied from another instance. A name of no known kind leaves the mesh null, so the
 * methods test for it before use.
 */
#include "graphics/Renderable.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "graphics/PrimitivesMesh.h"
#include "graphics/Quad2D.h"
#include "graphics/RenderManager.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/StaticMesh.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "platform/gfx/Device.h"
#include "platform/os/Win32.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

namespace
{
const char* const ModelsFolder = "Art Assets\\Models\\";
// Below zero, so a renderable faded down to this floor fails the alpha test in Draw.
constexpr float LowestAlpha = -0.1f;

const char* MeshTypeName(const Mesh* mesh)
{
    if (!mesh) return "None";
    switch (mesh->meshType)
    {
    case MESH_STATIC:
        return "Static";
    case MESH_SKINNED:
        return "Skinned";
    case MESH_PRIMITIVE:
        return "Primitive";
    case MESH_QUAD:
        return "Quad2D";
    default:
        return "Unknown";
    }
}
} // namespace

std::unique_ptr<Mesh> MeshForName(const std::string& meshName, std::string* loadPath)
{
    // The marker may stand anywhere in the name and whatever precedes it is dropped:
    // "old/static_box" loads "Art Assets\Models\static_box". This test comes first, so a name that
    // also contains "skin_" is still static.
    if (const std::size_t at = meshName.find("static_"); at != std::string::npos)
    {
        *loadPath = ModelsFolder + meshName.substr(at);
        return std::make_unique<StaticMesh>();
    }
    if (const std::size_t at = meshName.find("skin_"); at != std::string::npos)
    {
        *loadPath = ModelsFolder + meshName.substr(at);
        return std::make_unique<SkinnedMesh>();
    }
    *loadPath = meshName;
    // These two names must match exactly, while "Quad2D" may be part of a longer name. For both
    // kinds the path handed back is the whole name, without the models folder.
    if (meshName == "D3DXSphere" || meshName == "D3DXCube") return std::make_unique<PrimitivesMesh>();
    if (meshName.find("Quad2D") != std::string::npos) return std::make_unique<Quad2D>();
    loadPath->clear();
    return nullptr;
}

Renderable::Renderable() : device(gfx::GetDevice())
{
    label = "Renderable";
}

Renderable::~Renderable()
{
    // A renderable deleted without Free must not stay behind in a draw list.
    if (RenderManager::Exists()) RenderManager::Instance()->RemoveRenderable(this);
}

// Keeps the texture name even when no mesh results, so Serialize can still write it. The mesh name
// is not stored here; callers set meshName themselves.
void Renderable::CreateMesh(const std::string& texture, const std::string& name, GameObject* boundsOwner)
{
    std::string path;
    mesh = MeshForName(name, &path);
    textureName = texture;
    if (!mesh)
    {
        // A name without its kind ("static_", "skin_", "Quad2D", "D3DXSphere", "D3DXCube") draws
        // nothing; say so instead of leaving the object silently invisible.
        if (!name.empty())
            std::printf("Renderable of %s: mesh name \"%s\" names no kind of mesh (static_..., skin_..., Quad2D, "
                        "D3DXSphere, D3DXCube), nothing drawn\n",
                        boundsOwner ? boundsOwner->name.c_str() : "an object", name.c_str());
        return;
    }
    mesh->inWorld = true;
    mesh->Load(path, texture);
    // Bounds come after Load because they are computed from the loaded mesh. Without an owner or a
    // transform this step is skipped.
    if (boundsOwner && boundsOwner->transform) mesh->ComputeBounds(boundsOwner->transform.Get());
}

// Built once, on the first call, and shared by reading, writing and the debug print. It holds
// member pointers rather than values, so one table serves every instance.
const PropertyTable<Renderable>& Renderable::Properties()
{
    static const PropertyTable<Renderable> table{
        "Renderable",
        {
            prop::Text("Mesh", "name", &Renderable::meshName),
            prop::Text("Texture", "name", &Renderable::textureName).WhenNotDefault(""),
            prop::Text("DrawLayer", "drawLayer", &Renderable::drawLayer),
            // Always written: a flag that is off must stay off, and reading defaults to on.
            prop::Int("MeshCastShadowFlag", "meshCastShadowFlag", &Renderable::castShadow),
            prop::Int("MeshReceiveShadowFlag", "meshReceiveShadowFlag", &Renderable::receiveShadow),
            prop::Int("CellShadeFlag", "value", &Renderable::cellShade).WhenNotDefault(0),
            prop::Int("EmissiveFlag", "value", &Renderable::emissive).WhenNotDefault(0),
            prop::Float("RenderAlpha", "value", &Renderable::renderAlpha).WhenNotDefault(1.0f),
            // Read by hand once the mesh exists.
            prop::Custom<Renderable>("InitialVisible", nullptr,
                                     [](const Renderable& r, tinyxml2::XMLElement* component)
                                     {
                                         // Only a hidden mesh is written, since Deserialize takes
                                         // a missing element as visible.
                                         if (r.mesh && !r.mesh->visible)
                                             WriteInt(component, "InitialVisible", "value", 0);
                                     }),
            prop::Text("InitialAnimation", "name", &Renderable::initialAnimation).WhenNotDefault(""),
            prop::Float("InitialAnimation", "time", &Renderable::initialAnimationTime),
            prop::Float("InitialAnimation", "speed", &Renderable::initialAnimationSpeed),
        }};
    return table;
}

void Renderable::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
    CreateMesh(textureName, meshName, owner);
    // Starts at 1 so that a level without the element leaves the mesh's own flag alone.
    int initialVisible = 1;
    if (prop::ReadInt(first, "InitialVisible", "value", initialVisible) && initialVisible == 0 && mesh)
        mesh->visible = false;
    StartInitialAnimation();
    RenderManager::Instance()->AddRenderable(this);
}

void Renderable::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Renderable::StartInitialAnimation()
{
    if (initialAnimation.empty() || !mesh || mesh->meshType != MESH_SKINNED) return;
    auto* skinned = static_cast<SkinnedMesh*>(mesh.get());
    if (!skinned->controller) return;
    // Tested before AnimationIndex is called, so that call only gets names the mesh has.
    if (!skinned->setIndexByName.count(initialAnimation))
    {
        std::printf("Renderable: %s has no animation set \"%s\"\n", meshName.c_str(),
                    initialAnimation.c_str());
        return;
    }
    skinned->playMode = PLAY_LOOP;
    skinned->SetAnimationDirect(skinned->AnimationIndex(initialAnimation), initialAnimationSpeed);
    // Set last, so nothing done while choosing the set can overwrite the starting time. With time
    // 1.5 and speed 0 the mesh is posed at 1.5.
    skinned->controller->SetTrackPosition(0, initialAnimationTime);
}

void Renderable::Update()
{
    if (mesh) mesh->Update();
}

void Renderable::Initialize()
{
    if (mesh) mesh->Initialize();
}

// The mesh's own Free has to run before reset destroys the object. The component stays usable
// afterwards: with a null mesh, Update and Draw do nothing.
void Renderable::Free()
{
    if (mesh) mesh->Free();
    mesh.reset();
    if (RenderManager::Exists()) RenderManager::Instance()->RemoveRenderable(this);
}

void Renderable::Draw()
{
    if (active && mesh && mesh->visible && renderAlpha > 0.0f) mesh->Draw();
}

// A cell of 0 or less goes through the virtual Draw. A positive cell repeats Draw's tests here
// instead, so an override of Draw is not reached and a new condition must be added in both places.
void Renderable::DrawCaster(float cell)
{
    if (cell <= 0.0f)
        Draw();
    else if (active && mesh && mesh->visible && renderAlpha > 0.0f)
        mesh->DrawCaster(cell);
}

void Renderable::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("\t\t\t\t\t", true);
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(label, true);
    printer.AddInfoText("=============================", true);
    printer.AddInfoText(std::string("Mesh Type : ") + MeshTypeName(mesh.get()), true);
    Properties().Print(*this, printer);
}

// The copy builds a mesh of its own from the names, so the two never share one. It starts its
// initial animation afresh and does not take over the set the original is playing.
Component* Renderable::Clone(GameObject* newOwner)
{
    Renderable* copy = ComponentFactory::Instance()->CreateByType<Renderable>();
    if (!copy) return nullptr;
    copy->meshName = meshName;
    copy->drawLayer = drawLayer;
    copy->CreateMesh(textureName, meshName, newOwner);
    // The flag lives on the mesh, so it can be copied only after CreateMesh.
    if (copy->mesh && mesh) copy->mesh->visible = mesh->visible;
    copy->initialAnimation = initialAnimation;
    copy->initialAnimationTime = initialAnimationTime;
    copy->initialAnimationSpeed = initialAnimationSpeed;
    // The look of the original, so a copy saved to a level file reads back the same.
    copy->castShadow = castShadow;
    copy->receiveShadow = receiveShadow;
    copy->cellShade = cellShade;
    copy->emissive = emissive;
    copy->renderAlpha = renderAlpha;
    // Needs both the mesh and the three animation fields copied above.
    copy->StartInitialAnimation();
    // A copy on the screen-space world layer joins no list.
    if (drawLayer != "UIWorld") RenderManager::Instance()->AddRenderable(copy);
    return copy;
}

// Callers must be ready for nullptr, which follows once the message box is closed.
SkinnedMesh* Renderable::GetSkinnedMesh()
{
    if (mesh && mesh->meshType == MESH_SKINNED) return static_cast<SkinnedMesh*>(mesh.get());
    MessageBoxA(nullptr, "This renderable component has no skinned Mesh", "Renderable Error", MB_OK);
    return nullptr;
}

void Renderable::FadeAlpha(float rate, float target)
{
    // Only ever lowers the alpha, and a step may pass the target: from 0.05 with target 0, rate 2
    // and a frame time of 0.05 it reaches -0.05, after which the test fails and the value rests. A
    // target below the floor keeps passing the test, but max holds the result at -0.1.
    if (target < renderAlpha)
        renderAlpha = std::max(LowestAlpha, renderAlpha - static_cast<float>(frameTime) * rate);
}

void Renderable::DumpSlot(JsonWriter& json) const
{
    json.Value(static_cast<double>(renderAlpha));
}

void Renderable::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Renderable");
    json.Field("meshName", meshName);
    json.Field("drawLayer", drawLayer);
    json.Field("visible", mesh ? mesh->visible : false);
    json.Field("culled", culled);
    if (mesh && mesh->meshType == MESH_SKINNED)
    {
        const auto* skinned = static_cast<const SkinnedMesh*>(mesh.get());
        std::string setName;
        // The map runs from name to index, so the playing set is found by searching the values. If
        // two names share the index the later one wins; if none matches, the name stays empty.
        for (const auto& [name, index] : skinned->setIndexByName)
            if (index == skinned->currentSet) setName = name;
        json.Field("animation", setName);
        json.Field("playMode", skinned->playMode);
    }
    json.EndObject();
}

bool Renderable::GetMeshBounds(MeshBounds& out) const
{
    // A zero radius together with a zero box counts as having no bounds, and out is left
    // untouched. Either one being non-zero is enough: radius 0 with half extents (1, 0, 1) is
    // reported.
    if (!mesh || (mesh->boundingRadius == 0.0f && mesh->boxHalfExtents == D3DXVECTOR3(0.0f, 0.0f, 0.0f)))
        return false;
    out.boundingRadius = mesh->boundingRadius;
    out.boundingCentre = mesh->boundingCentre;
    out.boxCentre = mesh->boxCentre;
    out.boxHalfExtents = mesh->boxHalfExtents;
    out.meshType = mesh->meshType;
    return true;
}
