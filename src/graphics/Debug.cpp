/*
 * Queues marker spheres and line segments during a frame and draws them when a render mode asks
 * for them. Markers borrow sphere meshes from a pool that ClearMarkers refills, while lines are
 * packed into one vertex buffer that grows on demand. The gizmo keeps its state between frames:
 * Select places it, Update grabs an arrow and drags the object, and PlaceArrows rebuilds the
 * matrices that both drawing and hit testing read. Update runs after drawing, because it empties
 * both queues.
 */
#include "graphics/Debug.h"
#include "graphics/Text.h"

#include "core/Globals.h"
#include "graphics/TextureManager.h"
#include "objects/GameObject.h"
#include "platform/gfx/Device.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float ArrowScale = 2.5f;
constexpr float ArrowReach = 40.0f; // how far each arrow stands from the gizmo's origin
constexpr float ArrowLift = 0.5f;   // the x and z arrows sit a little above the origin
const char* const ArrowTextures[3] = {"DefaultRedTex", "DefaultGreenTex", "DefaultBlueTex"};

// Clamping comes before scaling, so a value above 1 cannot spill into the neighbouring channel:
// 2.0 gives 255, and 0.5 gives 127.5, rounded to 128.
DWORD ChannelByte(float value)
{
    return static_cast<DWORD>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

D3DCOLOR LineColour(float r, float g, float b, float a)
{
    return D3DCOLOR_ARGB(ChannelByte(a), ChannelByte(r), ChannelByte(g), ChannelByte(b));
}

Debug::Debug() = default;
Debug::~Debug() = default;

void Debug::LoadArrows()
{
    for (Arrow& arrow : arrows)
    {
        arrow.mesh = std::make_unique<StaticMesh>();
        arrow.mesh->Load(ArrowFile, "");
        arrow.transform.scale = D3DXVECTOR3(ArrowScale, ArrowScale, ArrowScale);
        arrow.transform.position = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        arrow.grabbed = false;
    }
    // The model points up its y axis: turn copies of it onto x and z.
    arrows[0].transform.RotateZ(-90.0f);
    arrows[2].transform.RotateX(90.0f);
    // Comes last, because it builds the world matrices from the scale and turns set above.
    PlaceArrows();
}

void Debug::CreateLineBuffer()
{
    // Room for one segment of two vertices; DrawLines replaces the buffer when a longer list
    // arrives.
    lineBuffer = gfx::VertexBuffer::Create(2 * sizeof(LineVertex), gfx::VertexFormat::PositionDiffuse);
}

void Debug::AddMarker(float radius, const D3DXVECTOR3& position, float r, float g, float b, float a)
{
    if (!debugMode) return;
    Marker marker{D3DXCOLOR(r, g, b, a), nullptr, radius, position};
    if (spareSpheres.empty())
        marker.sphere = std::make_unique<PrimitivesMesh>();
    else
    {
        marker.sphere = std::move(spareSpheres.back());
        spareSpheres.pop_back();
    }
    // Built again even for a reused sphere, which still carries the colour of its earlier marker.
    // The radius is left to the world matrix in DrawMarkers.
    marker.sphere->MakeSphere(r, g, b, a);
    markers.push_back(std::move(marker));
}

// The spheres are moved out before the list is cleared, since clearing would destroy them with
// their markers.
void Debug::ClearMarkers()
{
    for (Marker& marker : markers)
        spareSpheres.push_back(std::move(marker.sphere));
    markers.clear();
}

void Debug::AddLine(const DebugLine& line)
{
    lines.push_back(line);
}

void Debug::DrawMarkers()
{
    gfx::Device* device = gfx::GetDevice();
    if (device)
    {
        device->SetRenderState(gfx::RenderState::FillMode, gfx::FILL_WIREFRAME);
        for (Marker& marker : markers)
        {
            D3DXMATRIX scaling, translation, world;
            D3DXMatrixScaling(&scaling, marker.radius, marker.radius, marker.radius);
            D3DXMatrixTranslation(&translation, marker.position.x, marker.position.y, marker.position.z);
            // Scaling comes first. The other way round the position would be scaled too: radius 2
            // at x = 10 would be drawn at x = 20.
            D3DXMatrixMultiply(&world, &scaling, &translation);
            device->SetTransform(gfx::TransformState::World, &world);
            marker.sphere->Draw();
        }
        device->SetRenderState(gfx::RenderState::FillMode, gfx::FILL_SOLID);
    }
    // Outside the device test, so the queue is emptied even when nothing could be drawn.
    ClearMarkers();
}

void Debug::DrawLines()
{
    gfx::Device* device = gfx::GetDevice();
    if (!device || lines.empty()) return;
    lineVertices.clear();
    for (const DebugLine& line : lines)
    {
        const D3DCOLOR colour = LineColour(line.r, line.g, line.b, line.a);
        lineVertices.push_back({line.startX, line.startY, line.startZ, colour});
        lineVertices.push_back({line.endX, line.endY, line.endZ, colour});
    }
    // One draw for the whole list: the buffer grows to the longest list seen.
    const UINT bytes = static_cast<UINT>(lineVertices.size() * sizeof(LineVertex));
    // Growth at least doubles the old size, so a slowly growing list does not reallocate each
    // frame. At 16 bytes a vertex, 3 lines need 96 bytes; a fourth needs 128, and the buffer then
    // becomes 192.
    if (!lineBuffer || lineBuffer->GetLength() < bytes)
        lineBuffer =
            gfx::VertexBuffer::Create(std::max(bytes, 2 * (lineBuffer ? lineBuffer->GetLength() : 0u)),
                                      gfx::VertexFormat::PositionDiffuse);
    void* data = nullptr;
    if (!lineBuffer || !lineBuffer->Lock(0, bytes, &data)) return;
    std::copy_n(reinterpret_cast<const unsigned char*>(lineVertices.data()), bytes,
                static_cast<unsigned char*>(data));
    lineBuffer->Unlock();
    device->SetFVF(gfx::VertexFormat::PositionDiffuse);
    device->SetStreamSource(0, lineBuffer.get(), 0, sizeof(LineVertex));
    // The count is in segments, not vertices: one for each queued line.
    device->DrawPrimitive(gfx::PrimitiveType::LineList, 0, static_cast<UINT>(lines.size()));
}

void Debug::DrawArrows()
{
    gfx::Device* device = gfx::GetDevice();
    if (!device) return;
    for (int axis = 0; axis < 3; ++axis)
    {
        Arrow& arrow = arrows[axis];
        if (!arrow.mesh) continue;
        device->SetTexture(0, TextureManager::Instance()->Get(ArrowTextures[axis]));
        device->SetTransform(gfx::TransformState::World, &arrow.transform.world);
        arrow.mesh->Draw();
    }
}

void Debug::Select(GameObject* object)
{
    selected = object;
    // With no object the gizmo keeps its last position, and Update skips grabbing and dragging.
    if (!object) return;
    gizmoPosition = object->transform->position;
    PlaceArrows();
}

void Debug::PlaceArrows()
{
    const D3DXVECTOR3& at = gizmoPosition;
    arrows[0].transform.position = D3DXVECTOR3(at.x + ArrowReach, at.y + ArrowLift, at.z);
    arrows[1].transform.position = D3DXVECTOR3(at.x, at.y + ArrowReach, at.z);
    arrows[2].transform.position = D3DXVECTOR3(at.x, at.y + ArrowLift, at.z + ArrowReach);
    // Built right away, so the arrows are drawn and hit where they now stand.
    for (Arrow& arrow : arrows)
        arrow.transform.BuildMatrices();
}

// Brings the picking ray into the arrow's model space, so the mesh is tested untransformed. A
// missing mesh or a world matrix without an inverse counts as a miss.
bool Debug::ArrowHit(const Arrow& arrow, const GizmoMouse& mouse) const
{
    if (!arrow.mesh || !arrow.mesh->d3dxMesh) return false;
    D3DXMATRIX toModel;
    if (!D3DXMatrixInverse(&toModel, nullptr, &arrow.transform.world)) return false;
    D3DXVECTOR3 origin, direction;
    D3DXVec3TransformCoord(&origin, &mouse.rayOrigin, &toModel);
    D3DXVec3TransformNormal(&direction, &mouse.rayDirection, &toModel);
    // The inverse world matrix also undoes the arrow's scale of 2.5, so the direction changes
    // length and has to be made unit length here.
    D3DXVec3Normalize(&direction, &direction);
    BOOL hit = FALSE;
    DWORD face = 0;
    float u = 0.0f, v = 0.0f, distance = 0.0f;
    D3DXIntersect(arrow.mesh->d3dxMesh, &origin, &direction, &hit, &face, &u, &v, &distance);
    return hit != FALSE;
}

void Debug::Update(const GizmoMouse& mouse)
{
    // 1. Letting go of the button lets go of every arrow.
    if (!mouse.leftHeld)
        for (Arrow& arrow : arrows)
            arrow.grabbed = false;

    // 2. With nothing grabbed, a held button over an arrow grabs it.
    const bool anyGrabbed = arrows[0].grabbed || arrows[1].grabbed || arrows[2].grabbed;
    // Skipped while an arrow is held, so a drag goes on when the cursor slips off the arrow.
    if (selected && !anyGrabbed)
        for (Arrow& arrow : arrows)
            arrow.grabbed = ArrowHit(arrow, mouse) && mouse.leftHeld;

    // 3. The first grabbed arrow drags the gizmo along its own axis, and the object with it.
    if (selected)
    {
        // Overlapping arrows can be grabbed together; the break lets the lowest axis win, so x
        // goes before y and y before z.
        for (int axis = 0; axis < 3; ++axis)
        {
            if (!arrows[axis].grabbed) continue;
            gizmoPosition[axis] += mouse.movement[axis];
            break;
        }
        Transform& transform = *selected->transform;
        // Taken before the position is overwritten, as it would be zero afterwards. The assignment
        // runs while an object is selected, dragged or not, so the gizmo's position overrides
        // other moves of the object.
        const D3DXVECTOR3 displacement = gizmoPosition - transform.position;
        transform.position = gizmoPosition;
        if (!transform.children.empty()) transform.MoveChildren(displacement);
    }

    // 4.
    PlaceArrows();

    ClearMarkers();
    lines.clear();
}

IDebugSink& GraphicsDebugSink()
{
    class Sink final : public IDebugSink
    {
      public:
        void AddLine(const DebugLine& line) override { Debug::Instance()->AddLine(line); }
        void AddMarker(float radius, const D3DXVECTOR3& position, float r, float g, float b, float a) override
        {
            Debug::Instance()->AddMarker(radius, position, r, g, b, a);
        }
        void Print(const char* text, float x, float y) override
        {
            Text::Instance()->Print(text, x, y, TEXT_AT_X);
        }
        void PrintNumber(float x, float y, double value) override
        {
            Text::Instance()->PrintNumber(x, y, value);
        }
    };
    // Created on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static Sink sink;
    return sink;
}
