#include "core/StateDump.h"

#include "core/Globals.h"

#include <cmath>
#include <cstdio>

namespace
{
std::vector<DumpSection>& Sections()
{
    static std::vector<DumpSection> sections;
    return sections;
}
} // namespace

void JsonWriter::Separate()
{
    if (afterKey)
    {
        afterKey = false;
        return;
    }
    if (!first.empty())
    {
        if (!first.back())
            out += ',';
        first.back() = false;
    }
}

void JsonWriter::BeginObject(const char* key)
{
    if (key)
        Key(key);
    Separate();
    out += '{';
    first.push_back(true);
}

void JsonWriter::EndObject()
{
    out += '}';
    first.pop_back();
}

void JsonWriter::BeginArray(const char* key)
{
    if (key)
        Key(key);
    Separate();
    out += '[';
    first.push_back(true);
}

void JsonWriter::EndArray()
{
    out += ']';
    first.pop_back();
}

void JsonWriter::Key(const char* key)
{
    Separate();
    Quote(key ? key : "");
    out += ':';
    afterKey = true;
}

void JsonWriter::Value(double value)
{
    Separate();
    if (!std::isfinite(value))
    {
        out += "null";
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    out += buffer;
}

void JsonWriter::Value(int value)
{
    Separate();
    out += std::to_string(value);
}

void JsonWriter::Value(bool value)
{
    Separate();
    out += value ? "true" : "false";
}

void JsonWriter::Value(const char* value) { Value(std::string(value ? value : "")); }

void JsonWriter::Value(const std::string& value)
{
    Separate();
    Quote(value);
}

void JsonWriter::Quote(const std::string& value)
{
    out += '"';
    for (const unsigned char c : value)
    {
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
            {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            }
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}

void JsonWriter::Null()
{
    Separate();
    out += "null";
}

void JsonWriter::Vec3(const char* key, float x, float y, float z)
{
    BeginArray(key);
    Value(static_cast<double>(x));
    Value(static_cast<double>(y));
    Value(static_cast<double>(z));
    EndArray();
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
