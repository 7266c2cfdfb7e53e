// The base of every screen widget: a textured rectangle placed by its centre in screen pixels
// (origin top-left, y down), ordered by z, sized in pixels and, for Rescale, relative to the
// 1280 x 720 screen the art was drawn for.
#pragma once

#include "graphics/Quad2D.h"
#include "platform/math/D3DXMath.h"
#include "ui/UIEffects.h"

#include <memory>

class UIComponent
{
  public:
    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 720.0f;

    UIComponent();
    virtual ~UIComponent();
    UIComponent(const UIComponent&) = delete;
    UIComponent& operator=(const UIComponent&) = delete;

    virtual void UpdateInput() = 0;
    virtual void UpdateBounds() = 0;
    // remember: the relative size is taken from the present size first. Then the widget is
    // sized from its relative size on this screen, which also becomes its initial size.
    virtual void Rescale(bool remember);
    virtual void SetSize(float w, float h);
    virtual void SetSize(const D3DXVECTOR2& size);
    virtual void SetPosition(float x, float y, float z);
    virtual void SetPosition(const D3DXVECTOR3& position);
    virtual void SetPositionAndSize(const D3DXVECTOR3& position, const D3DXVECTOR2& size);

    D3DXMATRIX world;
    float width = 0.0f, height = 0.0f;                 // drawn size in pixels
    float initialWidth = 0.0f, initialHeight = 0.0f;   // what Pulse grows and shrinks around
    float relativeWidth = 1.0f, relativeHeight = 1.0f; // size / 1280 x 720
    float x = 0.0f, y = 0.0f, z = 0.0f;                // centre; smaller z is drawn first
    UIEffects effects;
    std::unique_ptr<Quad2D> quad;
    bool visible = true; // drawn and tested for input
};
