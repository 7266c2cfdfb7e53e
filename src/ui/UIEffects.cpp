#include "ui/UIEffects.h"

#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "ui/UIComponent.h"

#include <algorithm>

namespace
{
// Float sizes grown by whole steps land a hair below a target such as 50 x 1.2; this slack
// stops the pulse at the target instead of one step past it.
constexpr float PulseSlack = 1e-4f;
} // namespace

UIEffects::UIEffects(UIComponent* owner)
    : owner(owner), firstTimer(TinyTimeManager::Instance()->CreateTimer()),
      secondTimer(TinyTimeManager::Instance()->CreateTimer())
{
}

void UIEffects::SetFrameSize(int w, int h)
{
    Quad2D& quad = *owner->quad;
    quad.SetFrameSize(w, h);
    frameColumns = w > 0 ? quad.textureWidth / w : 1;
    frameRows = h > 0 ? quad.textureHeight / h : 1;
    owner->relativeWidth = w / UIComponent::ReferenceWidth;
    owner->relativeHeight = h / UIComponent::ReferenceHeight;
}

void UIEffects::NextFrame()
{
    Quad2D& quad = *owner->quad;
    frameMoved = quad.frameColumn < frameColumns - 1;
    if (frameMoved) quad.SetFrame(quad.frameRow, quad.frameColumn + 1, quad.frameWidth, quad.frameHeight);
}

void UIEffects::PrevFrame()
{
    Quad2D& quad = *owner->quad;
    frameMoved = quad.frameColumn > 0;
    if (frameMoved) quad.SetFrame(quad.frameRow, quad.frameColumn - 1, quad.frameWidth, quad.frameHeight);
}

void UIEffects::Pulse(float step, float factor)
{
    UIComponent& widget = *owner;
    // Each side moves until it reaches its end; the direction turns once both have, so the
    // widget keeps its proportions at both ends of the pulse.
    if (pulseState == PulseGrowing)
    {
        const float tallest = widget.initialHeight * factor, widest = widget.initialWidth * factor;
        bool moved = false;
        if (widget.height < tallest - tallest * PulseSlack)
        {
            widget.height += step;
            moved = true;
        }
        if (widget.width < widest - widest * PulseSlack)
        {
            widget.width += step;
            moved = true;
        }
        if (!moved) pulseState = PulseShrinking;
    }
    else
    {
        bool moved = false;
        if (widget.height > widget.initialHeight + widget.initialHeight * PulseSlack)
        {
            widget.height -= step;
            moved = true;
        }
        if (widget.width > widget.initialWidth + widget.initialWidth * PulseSlack)
        {
            widget.width -= step;
            moved = true;
        }
        if (!moved) pulseState = PulseGrowing;
    }
    widget.UpdateBounds();
}

void UIEffects::FadeToBlack(float rate)
{
    D3DXCOLOR& colour = owner->quad->colour;
    const float fall = static_cast<float>(frameTime) * rate;
    const float r = std::max(0.0f, colour.r - fall), g = std::max(0.0f, colour.g - fall),
                b = std::max(0.0f, colour.b - fall);
    // The end colour is stored too, so a finished fade shows true black (or the full colour).
    colour.r = r;
    colour.g = g;
    colour.b = b;
    if (r == 0.0f && g == 0.0f && b == 0.0f) fadeDone = true;
}

void UIEffects::FadeFromBlack(float rate)
{
    D3DXCOLOR& colour = owner->quad->colour;
    const float rise = static_cast<float>(frameTime) * rate;
    const float r = std::min(1.0f, colour.r + rise), g = std::min(1.0f, colour.g + rise),
                b = std::min(1.0f, colour.b + rise);
    colour.r = r;
    colour.g = g;
    colour.b = b;
    if (r == 1.0f && g == 1.0f && b == 1.0f) fadeDone = true;
}

void UIEffects::FadeOutQuad()
{
    D3DXCOLOR& colour = owner->quad->colour;
    if (colour.a >= 0.0f) colour.a -= 3.0f * static_cast<float>(frameTime);
}
