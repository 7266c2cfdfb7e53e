// Copying an object for a new owner without knowing its concrete class.
#pragma once

template <typename T, typename Owner> class ICloneable
{
  public:
    // A new object of the same concrete class with the same properties, or nullptr for classes
    // that cannot be copied. The caller attaches the copy to newOwner.
    virtual T* Clone(Owner* newOwner) = 0;
    virtual ~ICloneable() = default;
};
