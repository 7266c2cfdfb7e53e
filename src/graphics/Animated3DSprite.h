// Steps a Quad2D renderable through the frames of one row of its sprite sheet.
#pragma once

#include "objects/MonoBehaviour.h"

class Quad2D;
template <typename T> class PropertyTable;

class Animated3DSprite : public MonoBehaviour
{
  public:
    static const PropertyTable<Animated3DSprite>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Update() override;
    void Initialize() override;
    void Free() override {}
    void Load() override {}
    void PrintDebugInfo() override {}
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    Quad2D* quad = nullptr; // the owner renderable's mesh when it is a Quad2D; not owned
    int gridWidth = 0;      // frame size in pixels
    int gridHeight = 0;
    int row = 0;
    int column = 0;
    int frameCount = 0;
    int setCount = 0;
    float playSpeed = 0.0f; // frames per second as read; the frame period in seconds after Initialize
    float timer = 0.0f;

  private:
    // "PlaySpeed" as read, kept so that a copy or a saved level plays at the same speed.
    float framesPerSecond = 0.0f;
};
