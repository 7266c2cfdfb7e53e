// What the layers below graphics show on the debug display without knowing who draws it: lines
// and marker spheres in the world, and overlay text. Graphics puts in its own at start-up; until
// then nothing shows.
#pragma once

#include "platform/math/D3DXMath.h"

struct DebugLine
{
    float startX, startY, startZ;
    float endX, endY, endZ;
    float r, g, b, a;
};

class IDebugSink
{
  public:
    virtual ~IDebugSink() = default;
    virtual void AddLine(const DebugLine& line) = 0;
    virtual void AddMarker(float radius, const D3DXVECTOR3& position, float r, float g, float b, float a) = 0;
    // Overlay text and numbers at the given screen position, in debug mode only.
    virtual void Print(const char* text, float x, float y) = 0;
    virtual void PrintNumber(float x, float y, double value) = 0;
};

// The sink in use; one that drops everything while none is set.
IDebugSink& DebugSink();
// nullptr puts back the one that drops everything.
void SetDebugSink(IDebugSink* sink);
