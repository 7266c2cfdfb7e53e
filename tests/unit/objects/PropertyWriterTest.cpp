/*
 * Checks the functions that write single properties as XML. BeginComponentElement adds a Component
 * and moves the caller's pointer to it, and the Write functions then add one child each, in call
 * order. Given a null parent, the functions tried here return null.
 */
#include "objects/PropertyWriter.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

TEST(PropertyWriter, WritesOneElementPerPropertyUnderTheComponent)
{
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* object = document.NewElement("GameObject");
    // Linked into the document first, because the whole document is printed at the end.
    document.InsertEndChild(object);
    tinyxml2::XMLElement* element = object;
    tinyxml2::XMLElement* component = BeginComponentElement(element, "Door");
    ASSERT_EQ(element, component);
    WriteFloat(component, "Speed", "value", 0.1f);
    // Numbers come out in short form: 1e7 turns into "1e+07", while 100000 below stays in plain
    // digits.
    WriteFloat(component, "Far", "value", 1e7);
    WriteInt(component, "drawLayer", "value", -3);
    WriteText(component, "MeshName", "value", "static_door.x");
    WriteFlag(component, "Locked", "flag", true);
    WriteFlag(component, "Open", "flag", false);
    WriteVector(component, "Offset", D3DXVECTOR3(0.5f, -2, 100000));

    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    EXPECT_STREQ(printer.CStr(),
                 "<GameObject><Component type=\"Door\">"
                 "<Speed value=\"0.1\"/><Far value=\"1e+07\"/><drawLayer value=\"-3\"/>"
                 "<MeshName value=\"static_door.x\"/><Locked flag=\"true\"/><Open flag=\"false\"/>"
                 "<Offset x=\"0.5\" y=\"-2\" z=\"100000\"/>"
                 "</Component></GameObject>");
}

TEST(PropertyWriter, NothingToWriteIntoIsNoCrash)
{
    tinyxml2::XMLElement* none = nullptr;
    EXPECT_EQ(BeginComponentElement(none, "Door"), nullptr);
    // The caller's pointer stays null as well, so later writes through it also do nothing.
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(WriteFloat(nullptr, "Speed", "value", 1), nullptr);
    EXPECT_EQ(WriteVector(nullptr, "Offset", D3DXVECTOR3(0, 0, 0)), nullptr);
}
