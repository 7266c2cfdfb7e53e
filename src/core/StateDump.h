// The state dump of --dump-at: one JSON object describing the game after a pass. Each
// subsystem adds its own members through a section, so the dump grows with the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A small streaming JSON writer: Begin/End objects and arrays, keys, values.
class JsonWriter
{
  public:
    void BeginObject(const char* key = nullptr);
    void EndObject();
    void BeginArray(const char* key = nullptr);
    void EndArray();
    void Key(const char* key);
    void Value(double value);
    void Value(int value);
    void Value(bool value);
    void Value(const std::string& value);
    void Value(const char* value);
    void Null();
    void Vec3(const char* key, float x, float y, float z);
    template <typename T> void Field(const char* key, const T& value)
    {
        Key(key);
        Value(value);
    }
    const std::string& Text() const { return out; }

  private:
    void Separate();
    void Quote(const std::string& value);
    std::string out;
    std::vector<bool> first; // per open container: nothing written in it yet
    bool afterKey = false;
};

using DumpSection = std::function<void(JsonWriter&)>;

// Sections write members into the top-level object, in the order they were added.
void AddDumpSection(DumpSection section);
void ClearDumpSections();
std::string BuildStateDump(int pass);
bool WriteStateDump(const std::string& path, int pass);
