// The developer views: coloured marker spheres and line segments collected during the frame and
// drawn by the collision-lines render modes, and the three-arrow gizmo with which the world
// builder drags the selected object along one axis.
#pragma once

#include "core/DebugSink.h"
#include "core/Singleton.h"
#include "graphics/PrimitivesMesh.h"
#include "graphics/StaticMesh.h"
#include "objects/Transform.h"
#include "platform/math/D3DXMath.h"

#include <memory>
#include <vector>

namespace gfx
{
class VertexBuffer;
}
class GameObject;

// What the gizmo reads of the mouse each frame.
struct GizmoMouse
{
    D3DXVECTOR3 rayOrigin{0.0f, 0.0f, 0.0f};    // the picking ray through the cursor
    D3DXVECTOR3 rayDirection{0.0f, 0.0f, 1.0f}; // not normalised
    D3DXVECTOR3 movement{0.0f, 0.0f, 0.0f};     // world-space movement of the cursor this frame
    bool leftHeld = false;                      // down this frame and the last
};

class Debug : public Singleton<Debug>
{
  public:
    struct Arrow
    {
        std::unique_ptr<StaticMesh> mesh; // none until LoadArrows
        Transform transform;
        bool grabbed = false;
    };

    struct Marker
    {
        D3DXCOLOR colour;
        std::unique_ptr<PrimitivesMesh> sphere;
        float radius;
        // Copied when queued: the marked object may be gone before the frame draws.
        D3DXVECTOR3 position;
    };

    Debug();
    ~Debug() override;

    static constexpr const char* ArrowFile = "Art Assets\\Models\\static_arrow.x";

    // The three arrows and the line buffer, at start-up (the device must exist for drawing).
    void LoadArrows();
    void CreateLineBuffer();

    // Only while the debug display is on.
    void AddMarker(float radius, const D3DXVECTOR3& position, float r, float g, float b, float a);
    void AddLine(const DebugLine& line);

    // The collision-lines view's three batches, in this order.
    void DrawMarkers();
    void DrawLines();
    void DrawArrows();

    // With an object the gizmo jumps to it; with none it lets go. Clear the selection before the
    // selected object is freed.
    void Select(GameObject* object);
    // Once per frame after the states have drawn: the gizmo step, then the frame's markers and
    // lines are discarded, drawn or not.
    void Update(const GizmoMouse& mouse);

    Arrow arrows[3]; // x, y, z
    GameObject* selected = nullptr;
    D3DXVECTOR3 gizmoPosition{0.0f, 0.0f, 0.0f};
    std::vector<Marker> markers;
    std::vector<DebugLine> lines;
    std::unique_ptr<gfx::VertexBuffer> lineBuffer;

  private:
    void PlaceArrows();
    // Keeps the spheres of the discarded markers, so a steady debug view allocates none.
    void ClearMarkers();
    bool ArrowHit(const Arrow& arrow, const GizmoMouse& mouse) const;
    // Line vertices of the frame, kept between frames.
    struct LineVertex
    {
        float x, y, z;
        D3DCOLOR colour;
    };
    std::vector<LineVertex> lineVertices;
    std::vector<std::unique_ptr<PrimitivesMesh>> spareSpheres;
};

// A colour channel 0..1 as a byte, clamped and rounded to nearest; four of them as ARGB.
D3DCOLOR LineColour(float r, float g, float b, float a);

// The debug sink the layers below draw through: lines and markers to the debug drawer, text to
// the text manager's overlay.
IDebugSink& GraphicsDebugSink();
