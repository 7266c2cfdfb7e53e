/*
 * Checks the exact text JsonWriter builds, and where BuildStateDump puts a section registered by
 * the test.
 */
#include "core/StateDump.h"

#include <gtest/gtest.h>

TEST(StateDump, MembersAndElementsAreSeparatedOnce)
{
    JsonWriter json;
    json.BeginObject();
    json.Field("pass", 3);
    json.Vec3("at", 1, 2.5f, 0);
    json.BeginArray("names");
    json.Value("a\"b");
    json.Null();
    json.EndArray();
    json.BeginObject("empty");
    json.EndObject();
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\"pass\":3,\"at\":[1,2.5,0],\"names\":[\"a\\\"b\",null],\"empty\":{}}");
}

TEST(StateDump, SectionsAddTheirMembersAfterTheCommonOnes)
{
    // Registered sections outlast a single test, so the list is emptied before and after.
    ClearDumpSections();
    AddDumpSection([](JsonWriter& json) { json.Field("answer", 42); });
    const std::string dump = BuildStateDump(7);
    ClearDumpSections();
    // With position 0, rfind can match only at the very start.
    EXPECT_EQ(dump.rfind("{\"pass\":7,", 0), 0u) << dump;
    EXPECT_NE(dump.find(",\"answer\":42}"), std::string::npos) << dump;
}
