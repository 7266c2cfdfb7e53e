// The small creator objects the factory keeps per registered class.
#pragma once

// Creates default-constructed objects of one class, returned through the base class.
template <typename Base> class FactoryMakerBase
{
  public:
    virtual Base* Create() = 0;
    // The factory deletes its creators through this base.
    virtual ~FactoryMakerBase() = default;
};

template <typename T, typename Base> class FactoryMaker : public FactoryMakerBase<Base>
{
  public:
    Base* Create() override { return new T(); }
};
