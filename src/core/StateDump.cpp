#include "core/StateDump.h"

#include "core/Globals.h"
#include "platform/os/Platform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
std::vector<DumpSection>& Sections()
{
    static std::vector<DumpSection> sections;
    return sections;
}
} // namespace

// The tree being written and the path of containers still open in it. A container's address
// stays put while it is open: only its own children are added until it closes.
struct JsonWriter::Document
{
    nlohmann::ordered_json root;
    std::vector<nlohmann::ordered_json*> open;
    std::string key;
    bool haveKey = false;

    // Places a value at the current position and returns where it landed.
    nlohmann::ordered_json& Place(nlohmann::ordered_json value)
    {
        if (open.empty())
        {
            root = std::move(value);
            return root;
        }
        nlohmann::ordered_json& container = *open.back();
        if (container.is_array())
        {
            haveKey = false;
            container.push_back(std::move(value));
            return container.back();
        }
        // An object member written without a key goes under "" rather than vanishing.
        nlohmann::ordered_json& member = container[haveKey ? key : std::string()];
        haveKey = false;
        member = std::move(value);
        return member;
    }

    void Open(const char* name, nlohmann::ordered_json empty)
    {
        if (name)
            SetKey(name);
        open.push_back(&Place(std::move(empty)));
    }

    void Close()
    {
        if (!open.empty())
            open.pop_back();
        haveKey = false;
    }

    void SetKey(const char* name)
    {
        key = name ? name : "";
        haveKey = true;
    }
};

JsonWriter::JsonWriter() : document(std::make_unique<Document>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::BeginObject(const char* key) { document->Open(key, nlohmann::ordered_json::object()); }
void JsonWriter::EndObject() { document->Close(); }
void JsonWriter::BeginArray(const char* key) { document->Open(key, nlohmann::ordered_json::array()); }
void JsonWriter::EndArray() { document->Close(); }
void JsonWriter::Key(const char* key) { document->SetKey(key); }

void JsonWriter::Value(double value)
{
    if (!std::isfinite(value))
    {
        Null();
        return;
    }
    // Nine significant digits: the dump shows what a float holds, not the noise of widening it.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    const double rounded = std::strtod(buffer, nullptr);
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15)
        document->Place(static_cast<long long>(rounded));
    else
        document->Place(rounded);
}

void JsonWriter::Value(int value) { document->Place(value); }
void JsonWriter::Integer(long long value) { document->Place(value); }
void JsonWriter::Unsigned(unsigned long long value) { document->Place(value); }
void JsonWriter::Value(bool value) { document->Place(value); }
void JsonWriter::Value(const char* value) { document->Place(value ? value : ""); }
void JsonWriter::Value(const std::string& value) { document->Place(value); }
void JsonWriter::Null() { document->Place(nullptr); }

void JsonWriter::Vec3(const char* key, float x, float y, float z)
{
    BeginArray(key);
    Value(static_cast<double>(x));
    Value(static_cast<double>(y));
    Value(static_cast<double>(z));
    EndArray();
}

const std::string& JsonWriter::Text() const
{
    // Names come from files and players; bytes that are not UTF-8 print as U+FFFD, never throw.
    text = document->root.is_null() && document->open.empty()
               ? std::string()
               : document->root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return text;
}

void AddDumpSection(DumpSection section) { Sections().push_back(std::move(section)); }
void ClearDumpSections() { Sections().clear(); }

std::string BuildStateDump(int pass)
{
    JsonWriter json;
    json.BeginObject();
    json.Field("pass", pass);
    json.Field("frameTime", frameTime);
    json.Field("debugMode", debugMode);
    json.Field("fullscreen", fullscreen);
    json.Field("presentationInterval", os::RequestedSwapInterval()); // asked of the driver
    json.Field("swapInterval", os::SwapInterval());                   // in force
    json.BeginArray("screen");
    json.Value(screenWidth);
    json.Value(screenHeight);
    json.EndArray();
    for (const DumpSection& section : Sections())
        section(json);
    json.EndObject();
    return json.Text() + "\n";
}

bool WriteStateDump(const std::string& path, int pass)
{
    const std::string text = BuildStateDump(pass);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::printf("State dump: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}
