// The state dump of --dump-at: one JSON object describing the game after a pass. Each
// subsystem adds its own members through a section, so the dump grows with the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// A streaming front end over nlohmann::json: Begin/End objects and arrays, keys, values. Members
// keep the order they were written in; the text is compact JSON. Numbers keep nine significant
// digits (a float's worth), and whole numbers print without a fraction.
class JsonWriter
{
  public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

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
    // Any other whole number type (sizes, counts, unsigned ids).
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void Value(T value)
    {
        if constexpr (std::is_signed_v<T>)
            Integer(static_cast<long long>(value));
        else
            Unsigned(static_cast<unsigned long long>(value));
    }
    void Null();
    void Vec3(const char* key, float x, float y, float z);
    template <typename T> void Field(const char* key, const T& value)
    {
        Key(key);
        Value(value);
    }
    // The document written so far, as compact JSON.
    const std::string& Text() const;

  private:
    void Integer(long long value);
    void Unsigned(unsigned long long value);
    struct Document;
    std::unique_ptr<Document> document;
    mutable std::string text;
};

using DumpSection = std::function<void(JsonWriter&)>;

// Sections write members into the top-level object, in the order they were added.
void AddDumpSection(DumpSection section);
void ClearDumpSections();
std::string BuildStateDump(int pass);
bool WriteStateDump(const std::string& path, int pass);
