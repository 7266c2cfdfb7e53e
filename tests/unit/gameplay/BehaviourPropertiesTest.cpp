// The character behaviours read their level-file properties and write them back in the same form.
#include "app/ComponentRegistry.h"
#include "objects/Component.h"
#include "objects/ObjectFactory.h"
#include "unit/objects/WrittenElement.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace
{
// One row of a table: a component type and the markup of its properties, without the Component
// element around them.
struct PropertyCase
{
    const char* type;
    const char* properties; // as read; written back unchanged
};

} // namespace

// Each row is parsed, read by a fresh component, written out and compared as text, then the same
// is done with a clone. A changed name, order or number format therefore fails, not just a lost
// value.
TEST(BehaviourProperties, ReadAndWrittenBackInTheSameForm)
{
    // The texts must already be in the form the component writes: Switch uses true and false where
    // Dwarf uses 1 and 0, and 9.5 must not come back as 9.500000. A type may have several rows to
    // cover different values or numbers of properties.
    const PropertyCase cases[] = {
        {"PlayerInput", "<Active flag=\"0\"/>"},
        {"Run", "<MoveForce force=\"9.5\"/>"},
        {"Jump", "<JumpForce force=\"150\"/>"},
        {"DoubleJump", "<DoubleJumpForce force=\"140\"/>"},
        {"Floating", "<FloatingForce force=\"5\"/><MinDropVelocity force=\"20\"/>"},
        {"PlayerAI", "<SpringJump value=\"230\"/>"},
        {"PlayerIdentifier", "<Player value=\"1\"/>"},
        {"CharacterSwitch", ""},
        {"ControlManager", ""},
        {"Health", "<HP value=\"3\"/>"},
        {"PlayerDamageEffects", ""},
        {"Timer", ""},
        {"Pickable", "<RotateYCW speed=\"-6\"/>"},
        {"AbleToPickUp", ""},
        {"Pushable", ""},
        // Rows missing from the file are never reached, and not written.
        {"ComboManager", "<Bonus time=\"1.5\"/><NotBad min=\"2\" bonus=\"1\"/><Good min=\"4\" bonus=\"3\"/>"},
        {"ComboManager", "<Bonus time=\"2\"/><NotBad min=\"2\" bonus=\"1\"/><Good min=\"4\" bonus=\"3\"/>"
                         "<Excellent min=\"7\" bonus=\"5\"/><Awesome min=\"10\" bonus=\"10\"/>"},
        {"RidazCombo", "<Float multiplier=\"2\"/>"},
        {"ZarudCombo", "<Thrown multiplier=\"3\"/>"},
        {"CoinUI", ""},
        {"CharacterArrowIndicator", ""},
        {"Throw", "<Direction x=\"100\" y=\"230\" z=\"-1.5\"/>"},
        {"Switch", "<IsActivated value=\"true\"/>"},
        {"Switch", "<IsActivated value=\"false\"/>"},
        {"Door", ""},
        {"UnlockableDoor", ""},
        {"ChildSwitchEffects", ""},
        {"DeathBoundary", "<Position y=\"-50\"/>"},
        {"SpawnLocation", "<Position x=\"30\" y=\"60.5\" z=\"2\"/><OffSet y=\"12\"/>"},
        {"MovingPlatform", "<MovementForce x=\"2\" y=\"0\" z=\"5\"/><MoveByDistance value=\"1\"/>"
                           "<Distance x=\"3\" y=\"3\" z=\"3\"/>"},
        {"RotatingPlatform", "<Center x=\"10\" y=\"60\" z=\"0\"/><Velocity speed=\"40\"/>"},
        {"VanishingPlatform", "<VanishingSpeed speed=\"0.8\"/><Alpha value=\"0\"/>"
                              "<VanishedTimeInSeconds value=\"1.5\"/><AppearTimeInSeconds value=\"2\"/>"},
        {"DroppingPlatform", "<DroppingSpeed Speed=\"60\"/>"},
        {"PlatformPhysics", ""},
        {"SlipperyFloor", ""},
        {"TileDamage", "<Damage DamageValue=\"1\"/>"},
        {"Dwarf", "<IsActivated value=\"1\"/>"},
        {"Dwarf", "<IsActivated value=\"0\"/>"},
        {"Dialog",
         "<Dialogue no0=\"Art Assets\\Textures\\first.png\" no1=\"Art Assets\\Textures\\second.png\"/>"},
        // A picture alone keeps its name, and pictures beyond the two shown are kept too.
        {"Dialog", "<Dialogue no0=\"only.png\"/>"},
        {"Dialog", "<Dialogue no-1=\"third.png\" no0=\"second.png\" no1=\"first.png\"/>"},
        {"ParentSpawnLocation", "<Position x=\"-40\" y=\"2.5\" z=\"0\"/>"},
        {"ChildOffSetSpawnLocation", "<OffSet x=\"-24\" y=\"1.5\"/>"},
        {"CheckPoints", ""},
        {"RespawnCharacters", ""},
        {"EnemyRespawnCharacters", ""},
        {"RespawnChildren", ""},
        {"CheckpointMovement", "<EndPos x=\"100\" y=\"50\" z=\"0\"/><MovementForce x=\"10\" y=\"0\" "
                               "z=\"0\"/><GravityONorOFF bool=\"1\"/>"},
        {"CheckpointLantern", ""},
    };
    // The factory is asked for components by type name below, so the types have to be registered
    // first.
    RegisterComponents();
    for (const PropertyCase& c : cases)
    {
        // The Run row, for example, becomes a Component element of type Run with one MoveForce
        // child whose force is 9.5.
        const std::string element =
            std::string("<Component type=\"") + c.type + "\">" + c.properties + "</Component>";
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(element.c_str()), tinyxml2::XML_SUCCESS);
        // Create returns a raw pointer that the caller owns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<Component> component(ComponentFactory::Instance()->Create(c.type));
        ASSERT_NE(component, nullptr) << c.type << " is registered";
        // Deserialize gets the first property, not the Component element. For rows without
        // properties FirstChildElement returns null, so those components must accept null.
        component->Deserialize(document.RootElement()->FirstChildElement());
        // An element without children is written in the short self-closing form, so for an empty
        // row the text that was parsed is not the text to expect.
        const std::string expected =
            *c.properties ? element : std::string("<Component type=\"") + c.type + "\"/>";
        EXPECT_EQ(Written(*component), expected);

        // A copy carries the same properties.
        std::unique_ptr<Component> copy(component->Clone(nullptr));
        // The clone is held to the same text as the original, so a property that Clone leaves out
        // shows up as a different value or a missing element.
        ASSERT_NE(copy, nullptr) << c.type;
        EXPECT_EQ(Written(*copy), expected) << "copy of " << c.type;
    }
}

// Here the expected text differs from the input: the properties in a row are what the component
// should write after reading nothing usable.
TEST(BehaviourProperties, MissingOrUnreadablePropertiesKeepTheDefaults)
{
    // Read from an element with an unknown property and an unreadable "JumpForce": every property
    // is written with its default, and nothing else is.
    const PropertyCase cases[] = {
        {"Run", "<MoveForce force=\"0\"/>"},
        {"Jump", "<JumpForce force=\"0\"/>"},
        {"DoubleJump", "<DoubleJumpForce force=\"0\"/>"},
        {"Floating", "<FloatingForce force=\"0\"/><MinDropVelocity force=\"0\"/>"},
        {"PlayerAI", "<SpringJump value=\"0\"/>"},
        {"PlayerIdentifier", "<Player value=\"0\"/>"},
    };
    RegisterComponents();
    for (const PropertyCase& c : cases)
    {
        tinyxml2::XMLDocument document;
        // One input serves all rows. For Jump the element name matches but "high" is not a number;
        // for the others both elements are unknown names.
        ASSERT_EQ(document.Parse("<Component><Other value=\"x\"/><JumpForce force=\"high\"/></Component>"),
                  tinyxml2::XML_SUCCESS);
        std::unique_ptr<Component> component(ComponentFactory::Instance()->Create(c.type));
        ASSERT_NE(component, nullptr) << c.type;
        component->Deserialize(document.RootElement()->FirstChildElement());
        EXPECT_EQ(Written(*component),
                  std::string("<Component type=\"") + c.type + "\">" + c.properties + "</Component>");
    }
}

// Life comes first, so its 5 is taken and the 2 under HP is not; the result is still written under
// the name HP.
TEST(BehaviourProperties, HitPointsComeFromTheFirstPropertyWhateverItsName)
{
    RegisterComponents();
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse("<Component><Life value=\"5\"/><HP value=\"2\"/></Component>"),
              tinyxml2::XML_SUCCESS);
    std::unique_ptr<Component> health(ComponentFactory::Instance()->Create("Health"));
    ASSERT_NE(health, nullptr);
    health->Deserialize(document.RootElement()->FirstChildElement());
    EXPECT_EQ(Written(*health), "<Component type=\"Health\"><HP value=\"5\"/></Component>");
}

// "Player" picks one of the two characters; -2147483648 overflowed the switch's "the other one"
// (1 - number). A number other than 0 or 1 is refused with a line and the character stays 0.
TEST(BehaviourProperties, PlayerNumberIsZeroOrOne)
{
    RegisterComponents();
    // The two ends of a 32-bit int, the nearest numbers outside 0 and 1, and one too large for an
    // int at all.
    for (const char* value : {"-2147483648", "2147483647", "2", "-1", "99999999999"})
    {
        const std::string text = std::string("<Component><Player value=\"") + value + "\"/></Component>";
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        std::unique_ptr<Component> component(ComponentFactory::Instance()->Create("PlayerIdentifier"));
        // The capture surrounds only the read, so the text checked below can come from nothing but
        // Deserialize. It ends before the expectations, whose own failure messages would otherwise
        // be swallowed.
        testing::internal::CaptureStdout();
        component->Deserialize(document.RootElement()->FirstChildElement());
        const std::string said = testing::internal::GetCapturedStdout();
        // The value alone could not tell a refusal from a property that was never looked at, since
        // 0 is also the default; the printed line checked next makes the difference.
        EXPECT_EQ(Written(*component), "<Component type=\"PlayerIdentifier\"><Player value=\"0\"/></Component>")
            << value;
        EXPECT_FALSE(said.empty()) << value;
    }
}
