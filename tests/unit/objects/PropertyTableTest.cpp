/*
 * Tests the property tables that describe a class's XML properties once and drive reading,
 * writing, copying and printing from that description. Sample carries the different kinds of row,
 * Pose and Lever cover two special rules, and Beacon shows a component that gets its passes from
 * its table alone. The last tests call the prop::Read functions directly. The fixture parses each
 * snippet into one document that owns the elements, so a snippet has to be used before the next is
 * parsed.
 */
#include "objects/PropertyTable.h"

#include "RecordingPrinter.h"
#include "ScratchFolder.h"
#include "WrittenElement.h"
#include "objects/PropertyComponent.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Holds one field so that Sample has an inherited property: &Sample::trigger has the type bool
// Base::*, and a row of Sample's table has to accept it.
struct Base
{
    bool trigger = false;
};

// Every kind of row, on a plain class: the table needs no component.
struct Sample : Base
{
    float speed = 1.0f;
    int count = 0;
    bool solid = true;
    bool shown = false;
    std::string mesh = "box";
    std::string texture;
    D3DXVECTOR3 offset{0.0f, 0.0f, 0.0f};
    // Set by reading an Offset element. It lets the writer tell an offset given as zero from one
    // that was not given.
    bool offsetRead = false;
    float left = 0.0f, right = 0.0f;
    float alpha = 1.0f;
    int hidden = 0; // written by the custom row, read by hand

    static const PropertyTable<Sample>& Properties()
    {
        // Built once, on the first call, and shared by all samples, since the rows hold member
        // pointers and not values. Row order is the order of writing and printing. The two Limit
        // rows stand together and end up as two attributes of one element.
        static const PropertyTable<Sample> table{
            "Sample",
            {
                prop::Bool("IsTrigger", "value", &Sample::trigger),
                prop::Float("Speed", "value", &Sample::speed),
                prop::Int("Count", "value", &Sample::count),
                prop::Flag("Solid", "flag", &Sample::solid),
                prop::Bool("Shown", "value", &Sample::shown),
                prop::Text("Mesh", "name", &Sample::mesh),
                prop::Text("Texture", "name", &Sample::texture).Never(),
                prop::Vector("Offset", &Sample::offset).WhenRead(&Sample::offsetRead),
                prop::Float("Limit", "left", &Sample::left),
                prop::Float("Limit", "right", &Sample::right),
                prop::Float("Alpha", "value", &Sample::alpha).WhenNotDefault(1.0f),
                prop::Custom<Sample>("Hidden", nullptr,
                                     [](const Sample& s, tinyxml2::XMLElement* component)
                                     {
                                         // The row decides for itself whether to write: at 0 no
                                         // Hidden element appears. Its read function is null, so
                                         // Read leaves the field alone.
                                         if (s.hidden) WriteInt(component, "Hidden", "value", s.hidden);
                                     }),
            }};
        return table;
    }
};

class PropertyTables : public ::testing::Test
{
  protected:
    const tinyxml2::XMLElement* First(const std::string& properties) { return First(properties.c_str()); }
    // Wraps the snippet in a Component root, because a document needs a single root, and returns
    // the first property. Parsing clears the document, so pointers from an earlier call are dead
    // after the next one.
    const tinyxml2::XMLElement* First(const char* properties)
    {
        document.Parse((std::string("<Component>") + properties + "</Component>").c_str());
        return document.RootElement()->FirstChildElement();
    }
    // The text of the component element that the table writes for sample. Comparing two such texts
    // compares only what is written: a Never row such as Texture does not show up in it.
    static std::string Written(const Sample& sample)
    {
        return WrittenBy([&](tinyxml2::XMLElement*& element)
                         { Sample::Properties().Write(sample, element); });
    }
    // Owns the elements that First returns; the fixture is made anew for each test, so nothing
    // carries over.
    tinyxml2::XMLDocument document;
};

// Numbers pass over an element they cannot parse: Speed skips "fast" and takes 2.5, while "12abc"
// counts as 12 by its leading digits. Offset gives only y, so x and z keep their 0 and the offset
// still counts as read. Mesh and Alpha are missing and keep their defaults.
TEST_F(PropertyTables, ReadsEveryKindAndLeavesWhatIsMissingAlone)
{
    Sample sample;
    Sample::Properties().Read(sample,
                              First(R"(<IsTrigger value="true"/><Speed value="fast"/><Speed value="2.5"/>
        <Count value="12abc"/><Solid flag="0"/><Shown value="True"/><Texture name="wood.png"/>
        <Offset y="3"/><Limit right="90" left="-10"/>)"));
    EXPECT_TRUE(sample.trigger); // a member of the base class
    EXPECT_FLOAT_EQ(sample.speed, 2.5f);
    EXPECT_EQ(sample.count, 12);
    EXPECT_FALSE(sample.solid);
    EXPECT_FALSE(sample.shown); // only exactly "true" is true
    EXPECT_EQ(sample.mesh, "box");
    EXPECT_EQ(sample.texture, "wood.png");
    EXPECT_EQ(sample.offset, D3DXVECTOR3(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(sample.offsetRead);
    EXPECT_FLOAT_EQ(sample.left, -10.0f);
    EXPECT_FLOAT_EQ(sample.right, 90.0f);
    EXPECT_FLOAT_EQ(sample.alpha, 1.0f);

    Sample untouched;
    // A component without properties has no first element; null must read as an empty list and
    // change nothing.
    Sample::Properties().Read(untouched, nullptr);
    EXPECT_FALSE(untouched.offsetRead);
    EXPECT_EQ(Written(untouched), Written(Sample()));
}

TEST_F(PropertyTables, WritesInTableOrderWithTheRowsConditions)
{
    Sample sample;
    // Four rows are left out for four reasons: Texture is never written, Offset was not read,
    // Alpha is at its default and Hidden is 0. Speed is also at its default but has no condition,
    // so it is written.
    EXPECT_EQ(Written(sample), "<Component type=\"Sample\"><IsTrigger value=\"false\"/><Speed value=\"1\"/>"
                               "<Count value=\"0\"/><Solid flag=\"1\"/><Shown value=\"false\"/>"
                               "<Mesh name=\"box\"/><Limit left=\"0\" right=\"0\"/></Component>");

    sample.texture = "never.png";
    sample.offsetRead = true; // written although zero, as the file had it
    sample.alpha = 0.5f;
    sample.hidden = 1;
    sample.speed = 0.125f;
    EXPECT_EQ(Written(sample),
              "<Component type=\"Sample\"><IsTrigger value=\"false\"/><Speed value=\"0.125\"/>"
              "<Count value=\"0\"/><Solid flag=\"1\"/><Shown value=\"false\"/>"
              "<Mesh name=\"box\"/><Offset x=\"0\" y=\"0\" z=\"0\"/>"
              "<Limit left=\"0\" right=\"0\"/><Alpha value=\"0.5\"/><Hidden value=\"1\"/>"
              "</Component>");

    // Without an element to write into, Write returns null instead of creating one.
    tinyxml2::XMLElement* none = nullptr;
    EXPECT_EQ(Sample::Properties().Write(sample, none), nullptr);
}

// All three rows share the Animation element, and the condition of the name row covers them all.
// With an empty name even a time of 2 is not written; with "Idle" time and speed follow, speed
// even at its default of 1.
TEST_F(PropertyTables, TheFirstRowOfAnElementDecidesForItsAttributes)
{
    struct Pose
    {
        std::string name;
        float time = 0.0f;
        float speed = 1.0f;
    };
    static const PropertyTable<Pose> table{
        "Pose",
        {
            prop::Text("Animation", "name", &Pose::name).WhenNotDefault(""),
            prop::Float("Animation", "time", &Pose::time),
            prop::Float("Animation", "speed", &Pose::speed),
        }};
    // Write takes the pointer by reference and moves it to the new Component element, so what is
    // printed afterwards is the component and not the GameObject around it. The text is copied
    // into a string because the printer's buffer ends with the printer.
    auto written = [](const Pose& pose)
    {
        tinyxml2::XMLDocument out;
        tinyxml2::XMLElement* element = out.NewElement("GameObject");
        out.InsertEndChild(element);
        table.Write(pose, element);
        tinyxml2::XMLPrinter printer(nullptr, true);
        element->Accept(&printer);
        return std::string(printer.CStr());
    };
    Pose pose;
    pose.time = 2.0f;
    EXPECT_EQ(written(pose), "<Component type=\"Pose\"/>");
    pose.name = "Idle";
    EXPECT_EQ(written(pose),
              "<Component type=\"Pose\"><Animation name=\"Idle\" time=\"2\" speed=\"1\"/></Component>");
}

TEST_F(PropertyTables, CopiesAndPrintsEveryValueRow)
{
    Sample from;
    Sample::Properties().Read(from, First(R"(<IsTrigger value="true"/><Speed value="7"/><Count value="3"/>
        <Solid flag="0"/><Mesh name="crate"/><Texture name="wood.png"/><Offset x="1" y="2" z="3"/>
        <Limit left="-10" right="90"/><Alpha value="0.5"/>)"));
    from.hidden = 1; // the custom row's state is the component's own to copy
    Sample to;
    Sample::Properties().Copy(from, to);
    // Copy does not carry the custom row, so the field is set by hand; otherwise the Hidden
    // element would be missing from one of the two texts.
    to.hidden = 1;
    EXPECT_EQ(Written(to), Written(from));
    // Texture is never written, so the comparison of texts above cannot see it and it is checked
    // on its own.
    EXPECT_EQ(to.texture, "wood.png");
    EXPECT_TRUE(to.offsetRead);

    RecordingPrinter printer;
    Sample::Properties().Print(from, printer);
    // Labels are padded to the longest, "Limit right", and a row that shares its element adds its
    // attribute name. Texture is printed although it is never written, and the custom row is not
    // printed. Alpha shows 1 because the recording printer rounds 0.5 up.
    const std::vector<std::string> expected{
        "IsTrigger   : 1",   "Speed       : 7",     "Count       : 3",        "Solid       : 0",
        "Shown       : 0",   "Mesh        : crate", "Texture     : wood.png", "Offset      : 1,2,3",
        "Limit left  : -10", "Limit right : 90",    "Alpha       : 1",
    };
    EXPECT_EQ(printer.lines, expected);
}

TEST_F(PropertyTables, AFirstElementRowReadsTheFirstElementWhateverItsName)
{
    struct Lever
    {
        bool on = false;
    };
    static const PropertyTable<Lever> table{"Lever",
                                            {prop::Bool("On", "value", &Lever::on).FromFirstElement()}};
    Lever lever;
    // Other comes first, so its "true" is taken and the later On, which has the row's own name, is
    // ignored.
    table.Read(lever, First(R"(<Other value="true"/><On value="false"/>)"));
    EXPECT_TRUE(lever.on);
    // Only the first element is looked at: when it lacks the attribute, the search does not go on
    // to Other, whose "false" would have switched the lever off.
    table.Read(lever, First(R"(<On/><Other value="false"/>)")); // the first has no value: unchanged
    EXPECT_TRUE(lever.on);
    table.Read(lever, nullptr);
    EXPECT_TRUE(lever.on);
}

// A component with nothing but its table.
class Beacon : public PropertyComponent<Beacon>
{
  public:
    // The base class finds the table through this static function. The component itself writes no
    // code for Deserialize, Clone, Serialize or PrintDebugInfo.
    static const PropertyTable<Beacon>& Properties()
    {
        static const PropertyTable<Beacon> table{"Beacon",
                                                 {
                                                     prop::Float("Range", "value", &Beacon::range),
                                                     prop::Flag("Lit", "flag", &Beacon::lit),
                                                 }};
        return table;
    }
    float range = 10.0f;
    bool lit = false;
};

TEST_F(PropertyTables, AComponentGetsItsFourPropertyPassesFromItsTable)
{
    ComponentFactory::Instance()->Register<Beacon>("Beacon");
    Beacon beacon;
    beacon.Deserialize(First(R"(<Range value="25"/><Lit flag="1"/>)"));
    // Not a row of the table, yet the clone must have it too: Clone carries more than the listed
    // properties.
    beacon.active = false;

    std::unique_ptr<Component> copy(beacon.Clone(nullptr));
    ASSERT_NE(copy, nullptr);
    auto& clone = static_cast<Beacon&>(*copy);
    EXPECT_FLOAT_EQ(clone.range, 25.0f);
    EXPECT_TRUE(clone.lit);
    EXPECT_FALSE(clone.active);

    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* element = out.NewElement("GameObject");
    out.InsertEndChild(element);
    // Writes the clone and not the original, so the text also proves that the copied values
    // arrived.
    clone.Serialize(element);
    tinyxml2::XMLPrinter text(nullptr, true);
    element->Accept(&text);
    EXPECT_STREQ(text.CStr(),
                 "<Component type=\"Beacon\"><Range value=\"25\"/><Lit flag=\"1\"/></Component>");

    RecordingPrinter printer;
    // The printer is a local object behind a global setting, so it has to be unset before the test
    // ends, or later output would go to a dead object.
    SetInfoPrinter(&printer);
    clone.PrintDebugInfo();
    SetInfoPrinter(nullptr);
    EXPECT_EQ(printer.lines,
              (std::vector<std::string>{"=============================", "Range : 25", "Lit   : 1"}));
}

// The readers on their own.
using PropertyReaders = PropertyTables;

TEST_F(PropertyReaders, NumbersComeFromTheFirstParsableElementOfThatName)
{
    const tinyxml2::XMLElement* first =
        First(R"(<Speed value="fast"/><speed value="9"/><Speed/><Speed value="2.5"/><Speed value="7"/>
                 <Count flag="12abc"/><Mass value="x"/>)");
    float speed = -1;
    EXPECT_TRUE(prop::ReadFloat(first, "Speed", "value", speed));
    EXPECT_FLOAT_EQ(speed, 2.5f); // "fast" and the missing attribute are passed over; "speed" is another name
    int count = -1;
    EXPECT_TRUE(prop::ReadInt(first, "Count", "flag", count));
    EXPECT_EQ(count, 12);

    // Preset to values that the input does not contain, so the checks below show that a failed
    // read leaves its target alone.
    float mass = 3;
    int missing = 4;
    EXPECT_FALSE(prop::ReadFloat(first, "Mass", "value", mass));
    EXPECT_FALSE(prop::ReadInt(first, "Nothing", "value", missing));
    EXPECT_FALSE(prop::ReadFloat(nullptr, "Speed", "value", mass));
    EXPECT_FLOAT_EQ(mass, 3.0f);
    EXPECT_EQ(missing, 4);
}

// Unlike numbers, text does not search on: the first Tag has no name, so the result is null
// although a later Tag has one.
TEST_F(PropertyReaders, TextAndFlagsStopAtTheFirstElementOfThatName)
{
    const tinyxml2::XMLElement* first = First(
        R"(<Mesh file="a.x"/><Mesh file="b.x"/><Tag/><Tag name="late"/><On value="true"/><Off value="True"/>)");
    ASSERT_NE(prop::ReadText(first, "Mesh", "file"), nullptr);
    EXPECT_STREQ(prop::ReadText(first, "Mesh", "file"), "a.x");
    EXPECT_EQ(prop::ReadText(first, "Tag", "name"), nullptr);
    EXPECT_EQ(prop::ReadText(first, "Absent", "file"), nullptr);

    // Each variable starts at the opposite of what a successful read should store, so a read that
    // stored nothing would be noticed.
    bool on = false, off = true, untouched = true;
    EXPECT_TRUE(prop::ReadBool(first, "On", "value", on));
    // "True" still counts as read: the result says that the attribute was found, and the value
    // stored is false.
    EXPECT_TRUE(prop::ReadBool(first, "Off", "value", off));
    EXPECT_FALSE(prop::ReadBool(first, "Absent", "value", untouched));
    EXPECT_TRUE(on);
    EXPECT_FALSE(off); // only exactly "true" is true
    EXPECT_TRUE(untouched);
}
// A flag goes by its number, so 2 is true. "x" is no number: the read fails and off keeps its
// true, whereas ReadBool stores false for a text it does not know.
TEST_F(PropertyTables, FlagsAndVectorsAreReadLikeNumbers)
{
    const tinyxml2::XMLElement* first = First(R"(<On flag="2"/><Off flag="x"/>)");
    bool on = false, off = true;
    EXPECT_TRUE(prop::ReadFlag(first, "On", "flag", on));
    EXPECT_FALSE(prop::ReadFlag(first, "Off", "flag", off));
    EXPECT_TRUE(on);
    EXPECT_TRUE(off);
    D3DXVECTOR3 v{4.0f, 5.0f, 6.0f};
    EXPECT_FALSE(prop::ReadVector(first, "Position", v));
    EXPECT_EQ(v, D3DXVECTOR3(4.0f, 5.0f, 6.0f));
}

// A number that does not fit its field is passed over like an unparsable one, with a line: NaN
// and infinity never reach a position, and an integer past int never wraps. A later element of
// the same name that fits is still read.
TEST_F(PropertyTables, NumbersThatDoNotFitTheirFieldAreNotRead)
{
    // 1e39 is past the largest float, about 3.4e38, and is refused. 1e-50 is too small for a float
    // but still counts as fitting, so only the large end and the non-finite values are turned
    // away.
    const struct
    {
        const char* text;
        bool read;
    } floats[] = {{"nan", false}, {"-nan", false}, {"inf", false}, {"-infinity", false}, {"1e39", false},
                  {"-1e300", false}, {"3.5", true},  {"-2e5", true},  {"1e-50", true}};
    for (const auto& c : floats)
    {
        const tinyxml2::XMLElement* first =
            First(std::string(R"(<Position x=")") + c.text + R"(" y="1" z="2"/>)");
        // 7 is the value of none of the texts, so an x that is still 7 means it was not read.
        D3DXVECTOR3 v{7.0f, 7.0f, 7.0f};
        // Made anew for each case, so that the message looked for below belongs to this text
        // alone. Only one capture of standard output can be active at a time, and the destructor
        // ends it.
        CapturedOutput output;
        // True even when x is refused, because y and z are read from the same element.
        EXPECT_TRUE(prop::ReadVector(first, "Position", v));
        EXPECT_EQ(v.x == 7.0f, !c.read) << c.text;
        EXPECT_TRUE(std::isfinite(v.x)) << c.text;
        EXPECT_EQ(output.Text().find("is out of range, not read") != std::string::npos, !c.read) << c.text;
    }
    // The limits of int and their neighbours: 2147483647 is read, 2147483648 is refused and leaves
    // the starting 5.
    const struct
    {
        const char* text;
        bool read;
        int value;
    } ints[] = {{"-2147483648", true, INT_MIN}, {"2147483647", true, INT_MAX}, {"2147483648", false, 5},
                {"-2147483649", false, 5},      {"99999999999", false, 5},     {"12abc", true, 12}};
    for (const auto& c : ints)
    {
        int value = 5;
        // Here the capture only keeps the messages out of the test's own output; its text is not
        // checked.
        CapturedOutput output;
        EXPECT_EQ(prop::ReadInt(First(std::string(R"(<Count value=")") + c.text + R"("/>)"), "Count", "value", value),
                  c.read)
            << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float speed = 0.0f;
    EXPECT_TRUE(prop::ReadFloat(First(R"(<Speed value="inf"/><Speed value="2.5"/>)"), "Speed", "value", speed));
    EXPECT_FLOAT_EQ(speed, 2.5f);
}
} // namespace
