// The per-frame interface of the managers that take part in the frame.
#pragma once

class IManager
{
  public:
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void Free() = 0;
    virtual ~IManager() = default;
};
