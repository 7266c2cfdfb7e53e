/*
 * Tests how the component factory registers, creates and forgets classes, both by name and by
 * type. The first test uses the game's shared factory after RegisterComponents; the others build a
 * local one, so their registrations stay out of the game's. Creators that count their own
 * deletions show when the factory lets go of them.
 */
#include "objects/ObjectFactory.h"

#include "ProbeComponents.h"
#include "app/ComponentRegistry.h"
#include "objects/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A creator that counts how often creators of its kind are deleted.
template <typename T> class CountingMaker : public FactoryMaker<T, Component>
{
  public:
    // Keeps a reference, so the counter must outlive every factory that may still own this
    // creator.
    explicit CountingMaker(int& deletions) : deletions(deletions) {}
    ~CountingMaker() override { ++deletions; }

  private:
    int& deletions;
};

template <typename T> std::unique_ptr<FactoryMakerBase<Component>> Counting(int& deletions)
{
    return std::make_unique<CountingMaker<T>>(deletions);
}
} // namespace

TEST(ComponentFactory, TheGameRegistersTransformUnderItsName)
{
    RegisterComponents();
    ComponentFactory& factory = *ComponentFactory::Instance();

    // Create hands back a raw pointer that the caller owns, hence the unique_ptr around each
    // object made.
    std::unique_ptr<Component> byName(factory.Create("Transform"));
    std::unique_ptr<Transform> byType(factory.CreateByType<Transform>());
    ASSERT_NE(dynamic_cast<Transform*>(byName.get()), nullptr);
    ASSERT_NE(byType, nullptr);
    for (const Transform* t : {static_cast<Transform*>(byName.get()), byType.get()})
    {
        EXPECT_EQ(t->label, "Transform");
        EXPECT_EQ(t->position, D3DXVECTOR3(0, 0, 0));
        EXPECT_EQ(t->scale, D3DXVECTOR3(1, 1, 1));
        EXPECT_FLOAT_EQ(t->orientation.w, 1);
        EXPECT_TRUE(t->active);
    }

    EXPECT_EQ(factory.Create("transform"), nullptr);       // names are case-sensitive
    EXPECT_EQ(factory.Create("ParticleEmitter"), nullptr); // made directly, never from a file
    EXPECT_EQ(factory.Create(""), nullptr);
    EXPECT_FALSE(factory.Register<Transform>("Transform")); // start-up registers once; again is refused
}

TEST(ComponentFactory, ASecondRegistrationOfAClassIsRefused)
{
    ComponentFactory factory;
    int deletions = 0;
    EXPECT_TRUE(factory.Register<probe::Alpha>("Alpha", Counting<probe::Alpha>(deletions)));
    // The class decides, not the name: Alpha is already registered, so a new name does not help,
    // and "AlsoAlpha" stays unknown.
    EXPECT_FALSE(factory.Register<probe::Alpha>("AlsoAlpha", Counting<probe::Alpha>(deletions)));
    EXPECT_EQ(deletions, 1); // the refused creator is not kept
    EXPECT_EQ(factory.Create("AlsoAlpha"), nullptr);
    // A null creator is refused too, and leaves the class unknown by type.
    EXPECT_FALSE(factory.Register<probe::Beta>("Beta", nullptr));
    EXPECT_EQ(factory.CreateByType<probe::Beta>(), nullptr);

    std::unique_ptr<Component> alpha(factory.Create("Alpha"));
    EXPECT_NE(dynamic_cast<probe::Alpha*>(alpha.get()), nullptr);
    std::unique_ptr<probe::Alpha> typed(factory.CreateByType<probe::Alpha>());
    EXPECT_NE(typed, nullptr);
}

TEST(ComponentFactory, ANameRegisteredAgainNamesTheNewClass)
{
    ComponentFactory factory;
    factory.Register<probe::Alpha>("Shared");
    factory.Register<probe::Beta>("Shared");
    std::unique_ptr<Component> made(factory.Create("Shared"));
    EXPECT_NE(dynamic_cast<probe::Beta*>(made.get()), nullptr);
    // Only the name moved to Beta; Alpha's creator is still held under its type.
    std::unique_ptr<probe::Alpha> stillByType(factory.CreateByType<probe::Alpha>());
    EXPECT_NE(stillByType, nullptr);
}

TEST(ComponentFactory, ClearDeletesEachCreatorOnce)
{
    // Declared outside the block because the factory's destructor still deletes a creator that
    // counts here.
    int deletions = 0;
    {
        ComponentFactory factory;
        factory.Register<probe::Alpha>("Alpha", Counting<probe::Alpha>(deletions));
        factory.Register<probe::Beta>("Beta", Counting<probe::Beta>(deletions));
        factory.Register<probe::Gamma>("Alpha", Counting<probe::Gamma>(deletions)); // takes over the name
        factory.Clear();
        // Alpha's creator lost its name to Gamma's but was still held by type, so all three are
        // deleted, each once although Beta's and Gamma's can be found by both name and type.
        EXPECT_EQ(deletions, 3);
        EXPECT_EQ(factory.Create("Beta"), nullptr);
        EXPECT_EQ(factory.CreateByType<probe::Beta>(), nullptr);

        // After Clear the class counts as new, so it is accepted again; this fourth creator is
        // left for the destructor.
        EXPECT_TRUE(factory.Register<probe::Beta>("Beta", Counting<probe::Beta>(deletions)));
    }
    EXPECT_EQ(deletions, 4); // the factory's end clears it too
}
