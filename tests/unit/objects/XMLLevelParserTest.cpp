/*
 * Drives the level parser through real files: small scenes are written to disk, loaded, and the
 * resulting objects, parent links, component values, saved text and printed lines are checked. The
 * test components record what they saw while being read, which makes the order of the parser's
 * steps visible afterwards. Parser, object manager and component factory are singletons, so state
 * outlives a single test; the fixture registers the component types once per suite and empties the
 * manager after each test. Round-trip tests copy the loaded state into plain records first, then
 * save, free the objects, load again and compare.
 */
#include "objects/XMLLevelParser.h"

#include "ScratchFolder.h"
#include "app/ComponentRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A component of a given kind that keeps one text property and remembers what it saw while its
// properties were read.
template <typename Self, ComponentKind K> class Part : public MonoBehaviour
{
  public:
    ComponentKind Kind() const override { return K; }
    void Deserialize(const tinyxml2::XMLElement* first) override
    {
        // A null result leaves value untouched, so a component without a Value element keeps its
        // empty string.
        if (const char* text = prop::ReadText(first, "Value", "value")) value = text;
        // Sampled during the read on purpose: once loading has finished, the owner and parent
        // links would look complete whatever order the parser used.
        attachedWhenRead = owner != nullptr;
        const Transform* parent = owner ? owner->transform->parent : nullptr;
        // An empty string covers three cases: no owner, no parent, or a parent transform without
        // an owner. A root object therefore records "".
        parentWhenRead = parent && parent->owner ? parent->owner->name : "";
    }
    void Serialize(tinyxml2::XMLElement*& element) override
    {
        // Self is still incomplete while this base class is instantiated, but the function body is
        // instantiated later, so it can use the derived type's kType.
        tinyxml2::XMLElement* component = BeginComponentElement(element, Self::kType);
        // An empty value writes no child element, so a component that was read without one is
        // saved without one too.
        if (!value.empty()) WriteText(component, "Value", "value", value);
    }
    // Returns no copy; a test that clones objects holding these components would need a real
    // implementation here.
    Component* Clone(GameObject*) override { return nullptr; }

    std::string value;
    bool attachedWhenRead = false;
    std::string parentWhenRead;
};

// Each generated struct passes itself to Part as Self and takes its own name as kType. That text
// is what saving writes as the type, so it must equal the name registered with the factory in
// SetUpTestSuite, or a saved file could not be loaded back.
#define LEVEL_TEST_PART(Name, Kind)                                                                          \
    struct Name : Part<Name, ComponentKind::Kind>                                                            \
    {                                                                                                        \
        static constexpr const char* kType = #Name;                                                          \
    }
LEVEL_TEST_PART(LvCamera, Camera);
LEVEL_TEST_PART(LvBody, RigidBody);
LEVEL_TEST_PART(LvLook, Renderable);
// Colliders, lights and behaviours get two types each, so that tests can also check the order of
// components within one kind.
LEVEL_TEST_PART(LvBox, Collider);
LEVEL_TEST_PART(LvBall, Collider);
LEVEL_TEST_PART(LvLamp, Light);
LEVEL_TEST_PART(LvSpot, Light);
LEVEL_TEST_PART(LvWalk, Behaviour);
LEVEL_TEST_PART(LvJump, Behaviour);
#undef LEVEL_TEST_PART

// Fixture for all the tests here. Two tests compare the complete listing of the Data folder, which
// holds only if no files from another test are in it.
class LevelFiles : public ::testing::Test
{
  protected:
    // Runs once before the first test of the suite, since the factory is a singleton and keeps its
    // registrations between tests.
    static void SetUpTestSuite()
    {
        RegisterComponents();
        ComponentFactory& factory = *ComponentFactory::Instance();
        factory.Register<LvCamera>("LvCamera");
        factory.Register<LvBody>("LvBody");
        factory.Register<LvLook>("LvLook");
        factory.Register<LvBox>("LvBox");
        factory.Register<LvBall>("LvBall");
        factory.Register<LvLamp>("LvLamp");
        factory.Register<LvSpot>("LvSpot");
        factory.Register<LvWalk>("LvWalk");
        factory.Register<LvJump>("LvJump");
    }
    // The manager outlives the fixture, so objects left in it would appear in the next test's name
    // list. GoogleTest calls this even when an ASSERT ended the test early.
    void TearDown() override { manager.Free(); }

    // Writes text to file and loads it in normal mode.
    void Load(const std::string& text, const std::string& file = "Data/level.xml")
    {
        // The source file stays in the folder, which is why later listings expect level.xml beside
        // the saved file.
        ScratchFolder::Write(file, text);
        parser.LoadLevel(file);
    }
    // Names in the manager's own order. Comparing the whole list checks the order and also that no
    // extra object was made.
    std::vector<std::string> ObjectNames() const
    {
        std::vector<std::string> names;
        for (const auto& object : manager.objects)
            names.push_back(object->name);
        return names;
    }
    static std::string ParentName(const GameObject* object)
    {
        const Transform* parent = object->transform->parent;
        return parent && parent->owner ? parent->owner->name : "-";
    }
    GameObject* Find(const std::string& name) const { return manager.FindGameObject(name); }

    ScratchFolder folder;
    GameObjectManager& manager = *GameObjectManager::Instance();
    XMLLevelParser& parser = *XMLLevelParser::Instance();
};

using Names = std::vector<std::string>;

// Chosen to cover several cases at once: Flag has its light before its transform, World has no
// Rotate and Sky no components, so defaults are compared too. Tower's 360 is added to itself on
// reading, 360 + 360 = 720, and a single wrap brings it back to 360.
const char* const kNestedScene = R"(<Level>
  <GameObject name="World">
    <Component type="Transform">
      <Position x="1.5" y="-2" z="0.25"/>
      <Scale x="2" y="2" z="2"/>
    </Component>
    <Component type="LvWalk"><Value value="walker"/></Component>
    <GameObject name="Tower">
      <Component type="Transform"><Position x="10" y="0" z="3"/><Rotate x="0" y="360" z="0"/></Component>
      <GameObject name="Flag">
        <Component type="LvLamp"/>
        <Component type="Transform"><Position x="10" y="5" z="3"/><Scale x="0.5" y="1" z="0.1"/></Component>
      </GameObject>
    </GameObject>
    <GameObject name="Gate">
      <Component type="Transform"><Position x="-4" y="0" z="1e-05"/></Component>
    </GameObject>
  </GameObject>
  <GameObject name="Sky"/>
</Level>
)";

// Holds copies, not pointers, because the objects are freed before the second load is compared
// with the first.
struct ObjectRecord
{
    std::string name, parent;
    D3DXVECTOR3 position, scale, angles;
    std::vector<std::string> children;
};

// Records follow the manager's order, so two loads can be compared index by index. Each parent or
// child transform reached here must have an owner, as its name is read through it.
std::vector<ObjectRecord> Record(const GameObjectManager& manager)
{
    std::vector<ObjectRecord> records;
    for (const auto& object : manager.objects)
    {
        const Transform& t = *object->transform;
        // The trailing empty braces are the children list, filled by the loop below.
        ObjectRecord record{object->name, t.parent ? t.parent->owner->name : "-",    t.position,
                            t.scale,      D3DXVECTOR3(t.angleX, t.angleY, t.angleZ), {}};
        for (const Transform* child : t.children)
            record.children.push_back(child->owner->name);
        records.push_back(record);
    }
    return records;
}

// The what text identifies the vector in a failure message, since a failure here reports the same
// source lines for every caller. The comparison tolerates float rounding of a few units in the
// last place.
void ExpectSameVector(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const std::string& what)
{
    EXPECT_FLOAT_EQ(a.x, b.x) << what;
    EXPECT_FLOAT_EQ(a.y, b.y) << what;
    EXPECT_FLOAT_EQ(a.z, b.z) << what;
}

TEST_F(LevelFiles, LoadSaveLoadKeepsObjectsOrderParentsAndTransforms)
{
    Load(kNestedScene);
    // Pre-order: each object before its children, in document order.
    ASSERT_EQ(ObjectNames(), (Names{"World", "Tower", "Flag", "Gate", "Sky"}));
    const std::vector<ObjectRecord> first = Record(manager);
    // The order asserted above makes these indices meaningful: 0 is World and 2 is Flag.
    EXPECT_EQ(first[2].parent, "Tower");
    EXPECT_EQ(first[0].children, (Names{"Tower", "Gate"}));
    ExpectSameVector(first[2].scale, D3DXVECTOR3(0.5f, 1, 0.1f), "Flag scale");
    for (const auto& object : manager.objects)
        EXPECT_TRUE(object->enabled) << object->name;

    // Saving must come before Free, which removes the objects that are to be written.
    ASSERT_TRUE(parser.SaveLevel("Data/saved.xml"));
    manager.Free();
    parser.LoadLevel("Data/saved.xml");
    const std::vector<ObjectRecord> second = Record(manager);

    // Must stop the test on a mismatch, because the loop indexes second by the size of first.
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(second[i].name, first[i].name);
        EXPECT_EQ(second[i].parent, first[i].parent) << first[i].name;
        EXPECT_EQ(second[i].children, first[i].children) << first[i].name;
        ExpectSameVector(second[i].position, first[i].position, first[i].name + " position");
        ExpectSameVector(second[i].scale, first[i].scale, first[i].name + " scale");
        // A read angle is applied on top of itself; 360 is where that settles.
        ExpectSameVector(second[i].angles, first[i].angles, first[i].name + " angles");
    }
    // These objects come from the second load, so the text value and the light have both been
    // through the saved file.
    EXPECT_EQ(Find("World")->GetComponent<LvWalk>()->value, "walker");
    EXPECT_NE(Find("Flag")->lights.Find<LvLamp>(), nullptr);

    // Saving what was read back gives the same file.
    ASSERT_TRUE(parser.SaveLevel("Data/again.xml"));
    // Comparing whole files also catches changes the records do not hold, such as component order
    // or number formatting.
    EXPECT_EQ(ScratchFolder::Read("Data/again.xml"), ScratchFolder::Read("Data/saved.xml"));
}

TEST_F(LevelFiles, SavedFileHasNoDeclarationAndWritesNumbersShort)
{
    Load(kNestedScene);
    ASSERT_TRUE(parser.SaveLevel("Data/saved.xml"));
    const std::string text = ScratchFolder::Read("Data/saved.xml");
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with" and rules out an XML declaration.
    EXPECT_EQ(text.rfind("<Level>", 0), 0u) << text;
    EXPECT_NE(text.find(R"(<Position x="1.5" y="-2" z="0.25"/>)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(<Position x="-4" y="0" z="1e-05"/>)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(<Scale x="0.5" y="1" z="0.1"/>)"), std::string::npos) << text;
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(ScratchFolder::List("Data"), (Names{"level.xml", "saved.xml"}));
}

// The components are listed out of order on purpose. Within the kinds, the lights show that
// document order is not kept: LvSpot is read before LvLamp but saved after it.
TEST_F(LevelFiles, SaveListsComponentsInFixedOrderThenChildren)
{
    Load(R"(<Level><GameObject name="Mixed">
        <Component type="LvJump"/>
        <Component type="LvSpot"/>
        <Component type="LvBall"/>
        <Component type="LvLook"/>
        <Component type="LvWalk"/>
        <Component type="LvBody"/>
        <Component type="Transform"><Position x="1" y="2" z="3"/></Component>
        <Component type="LvLamp"/>
        <Component type="LvBox"/>
        <Component type="LvCamera"/>
        <GameObject name="Kid"/>
      </GameObject></Level>)");
    ASSERT_TRUE(parser.SaveLevel("Data/saved.xml"));

    // The saved file is read with tinyxml2 directly, because loading it through the parser would
    // hide the order of the elements.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile("Data/saved.xml"), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* object = document.RootElement()->FirstChildElement();
    ASSERT_NE(object, nullptr);
    Names order;
    // Components are labelled by type and child objects by name, giving entries such as
    // "Component:LvCamera" and "GameObject:Kid" in one list.
    for (const tinyxml2::XMLElement* e = object->FirstChildElement(); e; e = e->NextSiblingElement())
        order.push_back(std::string(e->Name()) + ":" +
                        (e->Attribute("type") ? e->Attribute("type") : e->Attribute("name")));
    // Camera, transform, rigid body, renderable, colliders, lights, behaviours (each map in its
    // own fixed order), then the children.
    EXPECT_EQ(order, (Names{"Component:LvCamera", "Component:Transform", "Component:LvBody",
                            "Component:LvLook", "Component:LvBall", "Component:LvBox", "Component:LvLamp",
                            "Component:LvSpot", "Component:LvJump", "Component:LvWalk", "GameObject:Kid"}));
}

TEST_F(LevelFiles, FirstAttributeIsTheNameWhateverItIsCalled)
{
    // The id attribute comes first, so the object is called Crate even though a name attribute
    // follows. The root is called Scene here, so its name does not matter either.
    Load(R"(<Scene><GameObject id="Crate" name="NotThis"/><GameObject name="Plain"/></Scene>)");
    EXPECT_EQ(ObjectNames(), (Names{"Crate", "Plain"}));
}

TEST_F(LevelFiles, ComponentAfterNestedObjectEndsTheChildRunAndBelongsToNoOne)
{
    // LvJump ends Parent's run of children: Unread is never made, and the component goes to
    // neither Parent nor Child. The outer run is unaffected, so Next still loads.
    Load(R"(<Level>
      <GameObject name="Parent">
        <Component type="LvWalk"/>
        <GameObject name="Child"/>
        <Component type="LvJump"/>
        <GameObject name="Unread"/>
      </GameObject>
      <GameObject name="Next"/>
    </Level>)");
    EXPECT_EQ(ObjectNames(), (Names{"Parent", "Child", "Next"}));
    EXPECT_NE(Find("Parent")->GetComponent<LvWalk>(), nullptr);
    EXPECT_EQ(Find("Parent")->GetComponent<LvJump>(), nullptr);
    EXPECT_EQ(Find("Child")->GetComponent<LvJump>(), nullptr);
}

TEST_F(LevelFiles, FirstTransformIsReadAndASecondIsSkipped)
{
    Load(R"(<Level><GameObject name="Twice">
        <Component type="Transform"><Position x="1" y="2" z="3"/></Component>
        <Component type="Transform"><Position x="7" y="8" z="9"/><Scale x="5" y="5" z="5"/></Component>
      </GameObject></Level>)");
    const Transform& t = *Find("Twice")->transform;
    ExpectSameVector(t.position, D3DXVECTOR3(1, 2, 3), "position");
    // The first transform has no Scale, and the default of 1 shows that the second one does not
    // fill the gap.
    ExpectSameVector(t.scale, D3DXVECTOR3(1, 1, 1), "scale");
}

// Unlike an object's name, which is whatever the first attribute holds, the type is looked up by
// attribute name, so the leading note="x" does no harm.
TEST_F(LevelFiles, TransformIsFoundByItsTypeAttributeAndReadBeforeOtherComponents)
{
    // The transform's element need not come first, and is found by "type" even when another
    // attribute comes before it.
    Load(R"(<Level><GameObject name="Late">
        <Component type="LvWalk"/>
        <Component note="x" type="Transform"><Position x="4" y="5" z="6"/></Component>
      </GameObject><GameObject name="Bare"><Component type="LvWalk"/></GameObject></Level>)");
    ExpectSameVector(Find("Late")->transform->position, D3DXVECTOR3(4, 5, 6), "found by type");
    ExpectSameVector(Find("Bare")->transform->position, D3DXVECTOR3(0, 0, 0), "defaults");
    ExpectSameVector(Find("Bare")->transform->scale, D3DXVECTOR3(1, 1, 1), "defaults");
}

TEST_F(LevelFiles, ComponentsAreAttachedBeforeReadAndChildrenLinkedToTheirParentFirst)
{
    Load(R"(<Level><GameObject name="Root">
        <Component type="LvWalk"/>
        <GameObject name="Child"><Component type="LvWalk"/>
          <GameObject name="Grandchild"><Component type="LvWalk"/></GameObject>
        </GameObject>
      </GameObject></Level>)");
    // Pairs of object and the parent name its component must have seen while being read.
    // Grandchild seeing Child means links are made on the way down, not after the whole tree is
    // built.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Root", ""}, {"Child", "Root"}, {"Grandchild", "Child"}};
    for (const auto& [name, parent] : expected)
    {
        const LvWalk* walk = Find(name)->GetComponent<LvWalk>();
        ASSERT_NE(walk, nullptr) << name;
        EXPECT_TRUE(walk->attachedWhenRead) << name;
        EXPECT_EQ(walk->parentWhenRead, parent) << name;
        EXPECT_EQ(walk->ownerName, name);
    }
}

// The rule holds at both levels: Note stops the reading of A, losing LvJump and B, and Other stops
// the top level, losing C.
TEST_F(LevelFiles, ElementsAfterTheFirstForeignOneAreIgnored)
{
    Load(R"(<Level>
      <GameObject name="A"><Component type="LvWalk"/><Note/><Component type="LvJump"/><GameObject name="B"/></GameObject>
      <Other/>
      <GameObject name="C"/>
    </Level>)");
    EXPECT_EQ(ObjectNames(), (Names{"A"}));
    EXPECT_EQ(Find("A")->GetComponent<LvJump>(), nullptr);
}

TEST_F(LevelFiles, MissingOrMalformedFileGivesAnEmptyScene)
{
    // The unclosed case contains a readable object A, yet must give nothing: a parse error
    // discards the whole file, not just the part after it.
    const struct
    {
        const char* what;
        const char* text; // nullptr: no file at all
    } cases[] = {
        {"missing", nullptr},          {"unclosed", R"(<Level><GameObject name="A">)"},
        {"not xml", "GameObject A\n"}, {"empty", ""},
        {"root only", "<Level/>"},
    };
    for (const auto& c : cases)
    {
        if (c.text)
            Load(c.text, "Data/case.xml");
        else
            parser.LoadLevel("Data/none.xml");
        EXPECT_TRUE(manager.objects.empty()) << c.what;
        // Keeps objects from a failing case out of the next case's check.
        manager.Free();
    }
}

// A skipped element does not end the run as a foreign one does: LvWalk and After are still loaded.
// Orphan goes with its nameless parent and gets no line of its own, which leaves four lines.
TEST_F(LevelFiles, UnknownComponentsAndNamelessObjectsAreSkippedWithALine)
{
    // Has to exist before Load so that the parser's lines are captured.
    CapturedOutput output;
    Load(R"(<Level>
      <GameObject name="Crate">
        <Component type="Frobnicator"/>
        <Component type="LvWalk"><Value value="kept"/></Component>
        <Component/>
      </GameObject>
      <GameObject>
        <GameObject name="Orphan"/>
      </GameObject>
      <GameObject name="Holder"><GameObject/></GameObject>
      <GameObject name="After"/>
    </Level>)");
    const std::vector<std::string> lines = output.Lines();

    EXPECT_EQ(ObjectNames(), (Names{"Crate", "Holder", "After"}));
    ASSERT_NE(Find("Crate")->GetComponent<LvWalk>(), nullptr);
    EXPECT_EQ(Find("Crate")->GetComponent<LvWalk>()->value, "kept");
    ASSERT_EQ(lines.size(), 4u) << output.Text();
    EXPECT_EQ(lines[0],
              "XMLLevelParser: Data/level.xml line 3: unknown component type \"Frobnicator\" on \"Crate\" "
              "skipped");
    EXPECT_EQ(lines[1],
              "XMLLevelParser: Data/level.xml line 5: Component without a type on \"Crate\" skipped");
    EXPECT_EQ(lines[2], "XMLLevelParser: Data/level.xml line 7: GameObject without a name skipped");
    EXPECT_EQ(lines[3],
              "XMLLevelParser: Data/level.xml line 10: GameObject without a name inside \"Holder\" skipped");
}

TEST_F(LevelFiles, PaletteModeMakesFreeStandingObjectsChildrenFirst)
{
    ScratchFolder::Write("Data/palette.xml", R"(<Level>
      <GameObject name="Platform"><GameObject name="Spring"><GameObject name="Coil"/></GameObject>
        <GameObject name="Rail"/></GameObject>
      <GameObject name="Coin"/>
    </Level>)");
    std::vector<GameObject*> palette;
    // In this mode the objects go into the given list instead of the manager, so the test has to
    // free and delete them itself.
    parser.LoadLevel("Data/palette.xml", &palette, true);
    EXPECT_TRUE(manager.objects.empty());
    Names names;
    for (GameObject* object : palette)
        names.push_back(object->name + "<" + ParentName(object));
    // Each entry reads "object<parent", with "-" for none. Children come before their parent and
    // siblings keep document order, so Coil precedes Spring, and Platform follows both Spring and
    // Rail.
    EXPECT_EQ(names, (Names{"Coil<Spring", "Spring<Platform", "Rail<Platform", "Platform<-", "Coin<-"}));
    // Components of all objects are freed before any object is deleted, so freeing never meets a
    // linked object that is already gone.
    for (GameObject* object : palette)
        object->FreeComponents();
    for (GameObject* object : palette)
        delete object;

    // Without a list to put them in, nothing is made.
    parser.LoadLevel("Data/palette.xml", nullptr, true);
    EXPECT_TRUE(manager.objects.empty());
}

TEST_F(LevelFiles, SaveIntoAMissingFolderFailsWithALineAndKeepsNothing)
{
    Load(kNestedScene);
    CapturedOutput output;
    EXPECT_FALSE(parser.SaveLevel("Nowhere/level.xml"));
    // Only the start of the line is compared, because the reason in the brackets can differ
    // between systems.
    EXPECT_EQ(output.Text().rfind("XMLLevelParser: cannot write Nowhere/level.xml (", 0), 0u)
        << output.Text();
    // A failed save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists("Nowhere"));
}

TEST_F(LevelFiles, SaveReplacesAnExistingFile)
{
    ScratchFolder::Write("Data/out.xml",
                         "old contents that are much longer than the new ones will be .........");
    Load(R"(<Level><GameObject name="Only"/></Level>)");
    ASSERT_TRUE(parser.SaveLevel("Data/out.xml"));
    const std::string text = ScratchFolder::Read("Data/out.xml");
    EXPECT_EQ(text.find("old"), std::string::npos);
    // The expected tag is not self-closing: the saved object has content even though the loaded
    // one was written without any.
    EXPECT_NE(text.find(R"(<GameObject name="Only">)"), std::string::npos) << text;
    EXPECT_EQ(ScratchFolder::List("Data"), (Names{"level.xml", "out.xml"}));
}

} // namespace
