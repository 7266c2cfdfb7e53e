/*
 * Routes debug drawing to one replaceable, borrowed sink; the silent default takes every call and
 * drops it, so callers can draw without testing for null.
 */
#include "core/DebugSink.h"

namespace
{
class SilentSink final : public IDebugSink
{
  public:
    void AddLine(const DebugLine&) override {}
    void AddMarker(float, const D3DXVECTOR3&, float, float, float, float) override {}
    void Print(const char*, float, float) override {}
    void PrintNumber(float, float, double) override {}
};

SilentSink silent;
IDebugSink* current = &silent;
} // namespace

IDebugSink& DebugSink()
{
    return *current;
}

void SetDebugSink(IDebugSink* sink)
{
    current = sink ? sink : &silent;
}
