/*
 * Plays a sprite sheet by counting frame time and moving one column on whenever a frame's duration
 * has passed. Deserialize reads the speed as a rate, and Initialize has to follow it, since it
 * turns that rate into the duration Update compares against and finds the quad to draw on. Update
 * then pushes each new column's rectangle to the quad.
 */
#include "graphics/Animated3DSprite.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "graphics/Quad2D.h"
#include "graphics/Renderable.h"
#include "graphics/ScreenSprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

#include <tinyxml2.h>

#include <cmath>

const PropertyTable<Animated3DSprite>& Animated3DSprite::Properties()
{
    static const PropertyTable<Animated3DSprite> table{
        "Animated3DSprite",
        {
            prop::Int("GridWidth", "value", &Animated3DSprite::gridWidth),
            prop::Int("GridHeight", "value", &Animated3DSprite::gridHeight),
            prop::Int("NumOfAnimFrame", "value", &Animated3DSprite::frameCount),
            prop::Int("NumOfAnimSet", "value", &Animated3DSprite::setCount),
            prop::Float("PlaySpeed", "value", &Animated3DSprite::framesPerSecond),
        }};
    return table;
}

void Animated3DSprite::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
    // Holds the rate only until Initialize replaces it with the period.
    playSpeed = framesPerSecond;
}

void Animated3DSprite::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Animated3DSprite::Initialize()
{
    // Cleared first, so a second Initialize cannot keep a pointer to an earlier mesh.
    quad = nullptr;
    Renderable* renderable = owner ? owner->renderable.Get() : nullptr;
    // The type check is what makes the static cast below valid. With another kind of mesh quad
    // stays null, and Update still counts columns without drawing them.
    if (renderable && renderable->mesh && renderable->mesh->meshType == MESH_QUAD)
    {
        quad = static_cast<Quad2D*>(renderable->mesh.get());
        quad->frameRow = row;
        quad->frameColumn = column;
        quad->frameWidth = gridWidth;
        quad->frameHeight = gridHeight;
        ReadImageSize(renderable->textureName, &quad->textureWidth, &quad->textureHeight);
        quad->SetFrame(row, column, gridWidth, gridHeight);
    }
    // No speed means an endless frame: the sprite never advances.
    playSpeed = framesPerSecond != 0.0f ? 1.0f / framesPerSecond : INFINITY;
}

void Animated3DSprite::Update()
{
    // At 10 frames per second playSpeed is 0.1. With Updates of 0.06 seconds the timer goes 0,
    // 0.06, 0.12, and the third Update steps. It restarts from 0 and adds no time in that Update.
    // An infinite playSpeed is never reached.
    if (playSpeed <= timer)
    {
        timer = 0.0f;
        if (frameCount < column)
            column = 0;
        else
        {
            ++column;
            if (quad) quad->SetFrame(row, column, gridWidth, gridHeight);
        }
    }
    else
        timer += static_cast<float>(frameTime);
}

Component* Animated3DSprite::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Animated3DSprite* copy = ComponentFactory::Instance()->CreateByType<Animated3DSprite>();
    if (!copy) return nullptr;
    Properties().Copy(*this, *copy);
    copy->row = row;
    copy->column = column;
    // Copied as it stands: a rate if the source has not been initialized, a period if it has. The
    // quad is not copied, because the clone's Initialize must find the one on its own owner.
    copy->playSpeed = playSpeed;
    copy->timer = timer;
    return copy;
}

void Animated3DSprite::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Animated3DSprite");
    json.Field("row", row);
    json.Field("column", column);
    json.EndObject();
}
