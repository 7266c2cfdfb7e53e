/*
 * Keeps one borrowed pointer to the debug controls in use, which falls back to an all-off object
 * so that callers need no null test.
 */
#include "core/DebugControls.h"

namespace
{
class NoControls final : public IDebugControls
{
  public:
    bool On(DebugControl) const override { return false; }
    void Cursor(float& x, float& y) const override { x = y = 0.0f; }
};

const NoControls none;
const IDebugControls* current = &none;
} // namespace

const IDebugControls& DebugControls()
{
    return *current;
}

void SetDebugControls(const IDebugControls* controls)
{
    current = controls ? controls : &none;
}
