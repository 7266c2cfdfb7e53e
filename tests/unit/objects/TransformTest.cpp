#include "objects/Transform.h"

#include "core/Globals.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <string>

namespace
{
// The angle in degrees and unit axis of a rotation quaternion, sign-normalised so w >= 0.
void AxisAngle(const D3DXQUATERNION& q, D3DXVECTOR3& axis, float& degrees)
{
    D3DXQUATERNION u = q;
    if (u.w < 0) u = D3DXQUATERNION(-u.x, -u.y, -u.z, -u.w);
    const float s = std::sqrt(std::max(0.0f, 1.0f - u.w * u.w));
    degrees = 2.0f * std::acos(std::min(1.0f, u.w)) * 180.0f / 3.14159265f;
    axis = s > 1e-6f ? D3DXVECTOR3(u.x / s, u.y / s, u.z / s) : D3DXVECTOR3(0, 0, 0);
}

D3DXVECTOR3 Apply(const D3DXMATRIX& m, D3DXVECTOR3 p)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

void ExpectNear(const D3DXVECTOR3& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
    EXPECT_NEAR(actual.z, z, 1e-4f);
}

// Parses <Component> with the given children and returns its first child element.
struct ComponentXml
{
    explicit ComponentXml(const std::string& children)
    {
        document.Parse(("<Component type=\"Transform\">" + children + "</Component>").c_str());
    }
    const tinyxml2::XMLElement* First() const { return document.FirstChildElement()->FirstChildElement(); }
    tinyxml2::XMLDocument document;
};
} // namespace

TEST(Transform, IncrementalRotationWrapsOnce)
{
    struct Case
    {
        float start, delta, expected;
    } cases[] = {
        {350, 30, 20}, {340, 30, 10}, {5, -10, 355}, {330, 30, 360}, // exactly 360 stays 360
        {10, -10, 0},                                                // exactly 0 stays 0
        {0, 720, 360},                                               // one correction only
    };
    for (const Case& c : cases)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            Transform t;
            float* angle[] = {&t.angleX, &t.angleY, &t.angleZ};
            *angle[axis] = c.start;
            if (axis == 0)
                t.RotateX(c.delta);
            else if (axis == 1)
                t.RotateY(c.delta);
            else
                t.RotateZ(c.delta);
            EXPECT_FLOAT_EQ(*angle[axis], c.expected)
                << "axis " << axis << ": " << c.start << " + " << c.delta;
        }
    }
}

TEST(Transform, RotationsTurnAboutRightUpAndForward)
{
    Transform t;
    t.RotateY(90);
    t.BuildMatrices();
    ExpectNear(t.forward, 1, 0, 0); // left-handed: +z turns to +x
    ExpectNear(t.up, 0, 1, 0);
    ExpectNear(t.right, 1, 0, 0);

    Transform tilted;
    tilted.RotateX(90);
    tilted.BuildMatrices();
    ExpectNear(tilted.forward, 0, -1, 0);
    ExpectNear(tilted.up, 0, 0, 1);
}

TEST(Transform, SetRotationReplacesTheWholeOrientation)
{
    Transform t;
    t.RotateX(45);
    t.SetRotationY(90);
    D3DXVECTOR3 axis;
    float degrees = 0;
    AxisAngle(t.orientation, axis, degrees);
    EXPECT_NEAR(degrees, 90, 1e-3);
    ExpectNear(axis, 0, 1, 0);
    EXPECT_FLOAT_EQ(t.angleX, 45);
    EXPECT_FLOAT_EQ(t.angleY, 90);

    t.SetRotationZ(370);
    EXPECT_FLOAT_EQ(t.angleZ, 10);
}

TEST(Transform, TheAxesFollowOnlyAtTheNextRebuild)
{
    Transform t;
    t.RotateY(90);
    t.RotateZ(90); // still about the old forward (0, 0, 1)
    D3DXQUATERNION expected, y, z;
    const D3DXVECTOR3 yAxis(0, 1, 0), zAxis(0, 0, 1);
    D3DXQuaternionRotationAxis(&y, &yAxis, D3DXToRadian(90));
    D3DXQuaternionRotationAxis(&z, &zAxis, D3DXToRadian(90));
    D3DXQuaternionMultiply(&expected, &y, &z);
    EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&t.orientation, &expected)), 1.0f, 1e-5f);
}

TEST(Transform, WorldIsScaleRotationAboutThePivotThenTranslation)
{
    Transform t;
    t.pivot = D3DXVECTOR3(0, 1, 0);
    t.position = D3DXVECTOR3(5, 0, 0);
    t.BuildMatrices();
    // Unrotated: the pivot changes nothing.
    ExpectNear(Apply(t.world, {0, 0, 0}), 5, 0, 0);
    ExpectNear(Apply(t.world, {1, 2, 3}), 6, 2, 3);

    t.RotateX(180);
    t.BuildMatrices();
    // Turning about the point one unit up: that point stays, the origin swings over it.
    ExpectNear(Apply(t.world, {0, 1, 0}), 5, 1, 0);
    ExpectNear(Apply(t.world, {0, 0, 0}), 5, 2, 0);

    ExpectNear(Apply(t.worldInverse, Apply(t.world, {0.3f, 0.7f, -2})), 0.3f, 0.7f, -2);
}

TEST(Transform, ThePivotIsScaledByThePreviousRebuildsScale)
{
    Transform t;
    t.pivot = D3DXVECTOR3(0, 1, 0);
    t.scale = D3DXVECTOR3(2, 2, 2);
    t.RotateX(180);
    t.BuildMatrices(); // pivot still scaled by identity: turns about (0, 1, 0) after scaling
    ExpectNear(Apply(t.world, {0, 0.5f, 0}), 0, 1, 0);
    t.BuildMatrices(); // now by the kept scale: about (0, 2, 0), the scaled pivot
    ExpectNear(Apply(t.world, {0, 1, 0}), 0, 2, 0);
    ExpectNear(Apply(t.world, {0, 0, 0}), 0, 4, 0);
}

TEST(Transform, VelocityMovesTheObjectAndEveryDescendant)
{
    Transform root, child, grandchild, other;
    root.AddChild(&child);
    child.AddChild(&grandchild);
    child.position = D3DXVECTOR3(0, 3, 0);
    grandchild.velocity = D3DXVECTOR3(0, 0, 2); // its own velocity only counts in its own update
    root.velocity = D3DXVECTOR3(1, 0, 0);
    const double saved = frameTime;
    frameTime = 0.5;
    root.Update();
    frameTime = saved;
    ExpectNear(root.position, 0.5f, 0, 0);
    ExpectNear(child.position, 0.5f, 3, 0);
    ExpectNear(grandchild.position, 0.5f, 0, 0);
    ExpectNear(other.position, 0, 0, 0);
    ExpectNear(Apply(root.world, {0, 0, 0}), 0.5f, 0, 0);
}

TEST(Transform, TranslateMovesChildrenButRotationDoesNot)
{
    Transform root, child;
    root.AddChild(&child);
    root.Translate(D3DXVECTOR3(1, 2, 3));
    ExpectNear(child.position, 1, 2, 3);
    root.RotateY(90);
    root.BuildMatrices();
    child.BuildMatrices();
    ExpectNear(child.forward, 0, 0, 1);
}

TEST(Transform, ReadingRotatesOnceByEachAngleRead)
{
    struct Case
    {
        const char* rotate;
        float x, y, z;
    } cases[] = {
        {"<Rotate x=\"0\" y=\"90\" z=\"0\"/>", 0, 180, 0},
        {"<Rotate x=\"0\" y=\"200\" z=\"0\"/>", 0, 40, 0},
        {"<Rotate x=\"0\" y=\"180\" z=\"0\"/>", 0, 360, 0},
        {"<Rotate x=\"30\" y=\"0\"/>", 60, 0, 50}, // z missing: the kept 25 still turns
        {"<Rotate x=\"oops\" y=\"10\" z=\"5\"/>", 0, 20, 10},
    };
    for (const Case& c : cases)
    {
        Transform t;
        t.angleZ = 25; // a value the file may leave alone
        const ComponentXml xml(c.rotate);
        t.Deserialize(xml.First());
        EXPECT_FLOAT_EQ(t.angleX, c.x) << c.rotate;
        EXPECT_FLOAT_EQ(t.angleY, c.y) << c.rotate;
        EXPECT_FLOAT_EQ(t.angleZ, c.z) << c.rotate;
    }

    // The orientation turned by the value read, not by the doubled angle.
    Transform t;
    const ComponentXml xml("<Rotate x=\"0\" y=\"90\" z=\"0\"/>");
    t.Deserialize(xml.First());
    D3DXVECTOR3 axis;
    float degrees = 0;
    AxisAngle(t.orientation, axis, degrees);
    EXPECT_NEAR(degrees, 90, 1e-3);
    ExpectNear(axis, 0, 1, 0);
}

TEST(Transform, ReadingPositionAndScale)
{
    Transform t;
    t.position = D3DXVECTOR3(7, 7, 7);
    // A later element of the same name is tried when an earlier one lacks the attribute.
    const ComponentXml xml(
        "<Scale x=\"2\" y=\"3\" z=\"4\"/><Position x=\"1.5\"/><Position y=\"-2\" z=\"1e2\"/>");
    t.Deserialize(xml.First());
    ExpectNear(t.position, 1.5f, -2, 100);
    ExpectNear(t.scale, 2, 3, 4);

    Transform untouched;
    untouched.Deserialize(nullptr);
    ExpectNear(untouched.position, 0, 0, 0);
    ExpectNear(untouched.scale, 1, 1, 1);
}

namespace
{
// The Transform element t writes, printed compactly.
std::string Written(Transform& t)
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* object = document.NewElement("GameObject");
    document.InsertEndChild(object);
    tinyxml2::XMLElement* element = object;
    t.Serialize(element);
    EXPECT_NE(element, object);
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    return printer.CStr();
}

void ExpectSameOrientation(const Transform& a, const Transform& b)
{
    // q and -q are the same orientation.
    const float dot = a.orientation.x * b.orientation.x + a.orientation.y * b.orientation.y +
                      a.orientation.z * b.orientation.z + a.orientation.w * b.orientation.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}
} // namespace

// Rotate is written as the turn that reading needs for the same orientation: what was read plus
// what was turned since, not the stored angle (which reading makes twice the angle read, so
// writing it would double the turn on every save and reload).
TEST(Transform, WritingUsesShortNumbersAndReadsBack)
{
    Transform t;
    t.position = D3DXVECTOR3(1.5f, -0.1f, 1234567.0f);
    t.scale = D3DXVECTOR3(2, 2, 2);
    t.RotateY(90);
    const std::string text = Written(t);
    EXPECT_EQ(text, "<GameObject><Component type=\"Transform\">"
                    "<Position x=\"1.5\" y=\"-0.1\" z=\"1.23457e+06\"/>"
                    "<Scale x=\"2\" y=\"2\" z=\"2\"/>"
                    "<Rotate x=\"0\" y=\"90\" z=\"0\"/>"
                    "</Component></GameObject>");

    tinyxml2::XMLDocument document;
    document.Parse(text.c_str());
    Transform read;
    read.Deserialize(document.FirstChildElement()->FirstChildElement()->FirstChildElement());
    ExpectNear(read.position, 1.5f, -0.1f, 1234570.0f);
    ExpectSameOrientation(read, t);
    EXPECT_FLOAT_EQ(read.angleY, 180); // the stored angle as reading has always left it
    EXPECT_EQ(Written(read), text);
}

// Read, turned as the level editor turns (adding to the angles) or faced, written and read again:
// the same orientation each time, also past a wrap of the stored angle.
TEST(Transform, WrittenRotationRebuildsTheOrientationAfterTurns)
{
    struct Case
    {
        const char* why;
        const char* rotate;
        float turnY;    // RotateY by this after reading, when faceY is negative
        float faceY;    // else SetRotationY to this
        const char* written;
    } cases[] = {
        {"untouched", "<Rotate x=\"10\" y=\"200\" z=\"-30\"/>", 0, -1, "<Rotate x=\"10\" y=\"200\" z=\"-30\"/>"},
        {"turned", "<Rotate x=\"0\" y=\"200\" z=\"0\"/>", 30, -1, "<Rotate x=\"0\" y=\"230\" z=\"0\"/>"},
        {"turned past a whole turn", "<Rotate x=\"0\" y=\"350\" z=\"0\"/>", 20, -1,
         "<Rotate x=\"0\" y=\"10\" z=\"0\"/>"},
        {"faced about one axis", "<Rotate x=\"45\" y=\"200\" z=\"0\"/>", 0, 270,
         "<Rotate x=\"0\" y=\"270\" z=\"0\"/>"},
    };
    for (const Case& c : cases)
    {
        ComponentXml xml(c.rotate);
        Transform t;
        t.Deserialize(xml.First());
        if (c.faceY >= 0)
            t.SetRotationY(c.faceY);
        else if (c.turnY != 0)
            t.RotateY(c.turnY);
        const std::string text = Written(t);
        EXPECT_NE(text.find(c.written), std::string::npos) << c.why << ": " << text;

        tinyxml2::XMLDocument document;
        document.Parse(text.c_str());
        Transform again;
        again.Deserialize(document.FirstChildElement()->FirstChildElement()->FirstChildElement());
        ExpectSameOrientation(again, t);
        EXPECT_EQ(Written(again), text) << c.why;
    }
}

TEST(Transform, FreeingUnlinksBothSides)
{
    auto parent = std::make_unique<Transform>();
    Transform child, grandchild;
    parent->AddChild(&child);
    child.AddChild(&grandchild);
    EXPECT_EQ(grandchild.parent, &child);

    child.Free();
    EXPECT_TRUE(parent->children.empty());
    EXPECT_EQ(child.parent, nullptr);
    EXPECT_EQ(grandchild.parent, nullptr);

    // A child outliving its parent keeps no dangling link.
    Transform orphan;
    parent->AddChild(&orphan);
    parent.reset();
    EXPECT_EQ(orphan.parent, nullptr);
    orphan.Translate(D3DXVECTOR3(1, 0, 0));

    // Moving a child to another parent takes it out of the first one's list.
    Transform first, second, moved;
    first.AddChild(&moved);
    second.AddChild(&moved);
    EXPECT_TRUE(first.children.empty());
    EXPECT_EQ(second.children, std::vector<Transform*>{&moved});
    EXPECT_EQ(moved.parent, &second);
}
