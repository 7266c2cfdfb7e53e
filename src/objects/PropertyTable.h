// A component's properties in the level XML, listed once. Each row names an element, an attribute,
// the member it fills, a default and when it is written; reading (Deserialize), writing
// (Serialize), copying (Clone) and the information block (PrintDebugInfo) all walk the same rows:
//
//   const PropertyTable<Jump>& Jump::Properties()
//   {
//       static const PropertyTable<Jump> table{"Jump", {
//           prop::Float("JumpForce", "force", &Jump::jumpForce),
//       }};
//       return table;
//   }
//   void Jump::Deserialize(const tinyxml2::XMLElement* first) { Properties().Read(*this, first); }
//
// Rows that name the same element one after another are one element with several attributes
// (<BoundaryLimit left="-10" right="90"/>): the first of them decides whether the element is
// written, the others add their attributes to it. The odd property that is neither a plain value
// nor a vector is a prop::Custom row with its own read and write functions, so it keeps its place
// in the written order.
//
// The readers below are the one way to read a property by hand; objects/PropertyWriter.h is the
// one way to write one. Both take the element's name first, then the attribute's.
#pragma once

#include "objects/InfoPrinter.h"
#include "objects/PropertyWriter.h"
#include "platform/math/D3DXMath.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace prop
{
// The readers walk first and its following siblings, as the level loader hands them to
// Deserialize. A property that is absent or unreadable gives false and leaves out as it was.

// The first element named element whose attribute parses ("%lf", "%d"); a failed one is passed
// over for a later element of the same name.
bool ReadFloat(const tinyxml2::XMLElement* first, const char* element, const char* attribute, float& out);
bool ReadInt(const tinyxml2::XMLElement* first, const char* element, const char* attribute, int& out);
// An integer attribute read as ReadInt, non-zero meaning true.
bool ReadFlag(const tinyxml2::XMLElement* first, const char* element, const char* attribute, bool& out);
// The attribute of the first element named element, or nullptr (also when that element lacks it).
const char* ReadText(const tinyxml2::XMLElement* first, const char* element, const char* attribute);
// A "true"/"false" attribute read as ReadText: true exactly when the text is "true".
bool ReadBool(const tinyxml2::XMLElement* first, const char* element, const char* attribute, bool& out);
// The x, y and z attributes, each read as ReadFloat; true when any of them was read.
bool ReadVector(const tinyxml2::XMLElement* first, const char* element, D3DXVECTOR3& out);
// element's own name (element is not null), for the rows read from the first element.
const char* ElementName(const tinyxml2::XMLElement* element);

enum class Kind
{
    Float,  // "%g"
    Int,    // "%d"
    Flag,   // an int, written 1 or 0, read non-zero as true
    Bool,   // "true" / "false"
    Text,   // as it stands
    Vector, // x, y and z attributes
    Custom, // the row's own functions
};

// A row with WhenRead is also written whenever the file had it.
enum class Written
{
    Always,
    WhenNotDefault,
    Never, // read only
};

// One row of a table for component class T. Made by the functions below, which take a member of
// T or of one of its bases.
template <typename T> struct Row
{
    using Field =
        std::variant<std::monostate, float T::*, int T::*, bool T::*, std::string T::*, D3DXVECTOR3 T::*>;
    using ReadHook = std::function<void(T&, const tinyxml2::XMLElement* first)>;
    using WriteHook = std::function<void(const T&, tinyxml2::XMLElement* component)>;

    Kind kind = Kind::Float;
    const char* element = "";
    const char* attribute = ""; // unused by vectors
    Field field;
    Written written = Written::Always;
    double numberDefault = 0.0; // Float, Int, Flag, Bool
    std::string textDefault;
    D3DXVECTOR3 vectorDefault{0.0f, 0.0f, 0.0f};
    bool T::*readMark = nullptr; // set when the row was read from the file
    bool fromFirst = false;      // read from the first property element, whatever it is called
    ReadHook read;               // Custom rows
    WriteHook write;

    Row() = default;
    // A row of a base class's table or member, for the derived class.
    template <typename Base,
              typename = std::enable_if_t<std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>>>
    Row(const Row<Base>& base)
        : kind(base.kind), element(base.element), attribute(base.attribute), written(base.written),
          numberDefault(base.numberDefault), textDefault(base.textDefault), vectorDefault(base.vectorDefault),
          readMark(base.readMark), fromFirst(base.fromFirst)
    {
        std::visit(
            [this](auto member)
            {
                if constexpr (!std::is_same_v<decltype(member), std::monostate>) field = Widen(member);
            },
            base.field);
        if (base.read)
            read = [hook = base.read](T& object, const tinyxml2::XMLElement* first) { hook(object, first); };
        if (base.write)
            write = [hook = base.write](const T& object, tinyxml2::XMLElement* component)
            { hook(object, component); };
    }

    // Written only when the value differs from value.
    template <typename Value> Row WhenNotDefault(const Value& value) const
    {
        Row row = *this;
        row.written = Written::WhenNotDefault;
        if constexpr (std::is_arithmetic_v<Value>)
            row.numberDefault = static_cast<double>(value);
        else if constexpr (std::is_same_v<Value, D3DXVECTOR3>)
            row.vectorDefault = value;
        else
            row.textDefault = value;
        return row;
    }
    // Read, copied and printed, never written.
    Row Never() const
    {
        Row row = *this;
        row.written = Written::Never;
        return row;
    }
    // Read from the first property element whatever its name (written under element as usual).
    Row FromFirstElement() const
    {
        Row row = *this;
        row.fromFirst = true;
        return row;
    }
    // mark is set when the file had the property, and the row is then written whatever its value;
    // otherwise only as WhenNotDefault says, if given, else not at all.
    template <typename Owner> Row WhenRead(bool Owner::*mark) const
    {
        Row row = *this;
        row.readMark = mark;
        if (row.written == Written::Always) row.written = Written::Never;
        return row;
    }

  private:
    template <typename Member, typename Base> static Member T::*Widen(Member Base::*member) { return member; }
};

template <typename Owner, typename Member>
Row<Owner> MakeRow(Kind kind, const char* element, const char* attribute, Member Owner::*field)
{
    Row<Owner> row;
    row.kind = kind;
    row.element = element;
    row.attribute = attribute;
    row.field = field;
    return row;
}

template <typename Owner> Row<Owner> Float(const char* element, const char* attribute, float Owner::*field)
{
    return MakeRow(Kind::Float, element, attribute, field);
}
template <typename Owner> Row<Owner> Int(const char* element, const char* attribute, int Owner::*field)
{
    return MakeRow(Kind::Int, element, attribute, field);
}
template <typename Owner> Row<Owner> Flag(const char* element, const char* attribute, bool Owner::*field)
{
    return MakeRow(Kind::Flag, element, attribute, field);
}
template <typename Owner> Row<Owner> Bool(const char* element, const char* attribute, bool Owner::*field)
{
    return MakeRow(Kind::Bool, element, attribute, field);
}
template <typename Owner>
Row<Owner> Text(const char* element, const char* attribute, std::string Owner::*field)
{
    return MakeRow(Kind::Text, element, attribute, field);
}
template <typename Owner> Row<Owner> Vector(const char* element, D3DXVECTOR3 Owner::*field)
{
    return MakeRow(Kind::Vector, element, "", field);
}
// Either function may be empty: read by hand elsewhere, or never written. Neither is copied or
// printed by the table.
template <typename Owner>
Row<Owner> Custom(const char* element, typename Row<Owner>::ReadHook read,
                  typename Row<Owner>::WriteHook write)
{
    Row<Owner> row;
    row.kind = Kind::Custom;
    row.element = element;
    row.read = std::move(read);
    row.write = std::move(write);
    return row;
}
} // namespace prop

template <typename T> class PropertyTable
{
  public:
    // type: the "Component" element's type attribute when written.
    PropertyTable(const char* type, std::initializer_list<prop::Row<T>> rows) : type(type), rows(rows)
    {
        for (const prop::Row<T>& row : this->rows)
            labelWidth = std::max(labelWidth, Label(row).size());
    }

    const char* Type() const { return type; }
    const std::vector<prop::Row<T>>& Rows() const { return rows; }

    // Every row from the property elements from first on; absent ones leave their member as it was.
    void Read(T& object, const tinyxml2::XMLElement* first) const
    {
        for (const prop::Row<T>& row : rows)
        {
            const bool read = ReadRow(object, row, first);
            if (read && row.readMark) object.*row.readMark = true;
        }
    }

    // Appends the "Component" element to element and makes element refer to it (see
    // ISerializable::Serialize); returns it, or nullptr when element is null.
    tinyxml2::XMLElement* Write(const T& object, tinyxml2::XMLElement*& element) const
    {
        tinyxml2::XMLElement* component = BeginComponentElement(element, type);
        if (component) WriteRows(object, component);
        return component;
    }

    // The rows' elements only, into an existing "Component" element.
    void WriteRows(const T& object, tinyxml2::XMLElement* component) const
    {
        tinyxml2::XMLElement* current = nullptr; // the element the rows before wrote
        bool currentWritten = false;
        const char* currentName = nullptr;
        for (const prop::Row<T>& row : rows)
        {
            const bool continues =
                currentName && row.kind != prop::Kind::Custom && std::strcmp(currentName, row.element) == 0;
            if (continues)
            {
                if (currentWritten && Wanted(object, row)) SetAttribute(current, row, object);
                continue;
            }
            currentName = row.kind == prop::Kind::Custom ? nullptr : row.element;
            current = nullptr;
            currentWritten = Wanted(object, row);
            if (!currentWritten) continue;
            if (row.kind == prop::Kind::Custom)
            {
                if (row.write) row.write(object, component);
                continue;
            }
            current = WriteElement(component, row.element);
            if (current) SetAttribute(current, row, object);
        }
    }

    // Copies every row's member, and whether it was read, from one object to another (Custom rows
    // excepted).
    void Copy(const T& from, T& to) const
    {
        for (const prop::Row<T>& row : rows)
        {
            if (row.readMark) to.*row.readMark = from.*row.readMark;
            std::visit(
                [&](auto member)
                {
                    if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                        to.*member = from.*member;
                },
                row.field);
        }
    }

    // One labelled line per row (Custom rows excepted): "JumpForce : 150"; the labels of one table
    // are padded to the same width.
    void Print(const T& object, IInfoPrinter& printer) const
    {
        for (const prop::Row<T>& row : rows)
        {
            if (row.kind == prop::Kind::Custom) continue;
            std::string label = Label(row);
            label.resize(labelWidth, ' ');
            label += " : ";
            switch (row.kind)
            {
            case prop::Kind::Float:
                printer.AddInfoFloat(label, object.*std::get<float T::*>(row.field), true);
                break;
            case prop::Kind::Int:
                printer.AddInfoInt(label, object.*std::get<int T::*>(row.field), true);
                break;
            case prop::Kind::Flag:
            case prop::Kind::Bool:
                printer.AddInfoBool(label, object.*std::get<bool T::*>(row.field), true);
                break;
            case prop::Kind::Text:
                printer.AddInfoText(label + object.*std::get<std::string T::*>(row.field), true);
                break;
            case prop::Kind::Vector:
            {
                const D3DXVECTOR3& v = object.*std::get<D3DXVECTOR3 T::*>(row.field);
                printer.AddInfoVector(label, v.x, v.y, v.z, true);
                break;
            }
            case prop::Kind::Custom:
                break;
            }
        }
    }

  private:
    // The element's name, with the attribute's when the element carries several.
    std::string Label(const prop::Row<T>& row) const
    {
        if (row.kind == prop::Kind::Vector || row.kind == prop::Kind::Custom) return row.element;
        int sameElement = 0;
        for (const prop::Row<T>& other : rows)
            if (other.kind != prop::Kind::Custom && std::strcmp(other.element, row.element) == 0)
                ++sameElement;
        return sameElement > 1 ? std::string(row.element) + " " + row.attribute : std::string(row.element);
    }

    // GCC 12 follows the text branch into tables without text rows (a row's kind and its member
    // pointer always agree) and warns about the string it would write there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    static bool ReadRow(T& object, const prop::Row<T>& row, const tinyxml2::XMLElement* first)
    {
        if (row.fromFirst && !first) return false;
        // The first element named as the first element is that one.
        const char* element = row.fromFirst ? prop::ElementName(first) : row.element;
        switch (row.kind)
        {
        case prop::Kind::Float:
            return prop::ReadFloat(first, element, row.attribute, object.*std::get<float T::*>(row.field));
        case prop::Kind::Int:
            return prop::ReadInt(first, element, row.attribute, object.*std::get<int T::*>(row.field));
        case prop::Kind::Flag:
            return prop::ReadFlag(first, element, row.attribute, object.*std::get<bool T::*>(row.field));
        case prop::Kind::Bool:
            return prop::ReadBool(first, element, row.attribute, object.*std::get<bool T::*>(row.field));
        case prop::Kind::Text:
            if (const char* text = prop::ReadText(first, element, row.attribute))
            {
                object.*std::get<std::string T::*>(row.field) = text;
                return true;
            }
            return false;
        case prop::Kind::Vector:
            return prop::ReadVector(first, element, object.*std::get<D3DXVECTOR3 T::*>(row.field));
        case prop::Kind::Custom:
            if (row.read) row.read(object, first);
            return false;
        }
        return false;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    static bool Wanted(const T& object, const prop::Row<T>& row)
    {
        if (row.readMark && object.*row.readMark) return true;
        switch (row.written)
        {
        case prop::Written::Always:
            return true;
        case prop::Written::Never:
            return false;
        case prop::Written::WhenNotDefault:
            break;
        }
        switch (row.kind)
        {
        case prop::Kind::Float:
            return object.*std::get<float T::*>(row.field) != static_cast<float>(row.numberDefault);
        case prop::Kind::Int:
            return object.*std::get<int T::*>(row.field) != static_cast<int>(row.numberDefault);
        case prop::Kind::Flag:
        case prop::Kind::Bool:
            return object.*std::get<bool T::*>(row.field) != (row.numberDefault != 0.0);
        case prop::Kind::Text:
            return object.*std::get<std::string T::*>(row.field) != row.textDefault;
        case prop::Kind::Vector:
            return object.*std::get<D3DXVECTOR3 T::*>(row.field) != row.vectorDefault;
        case prop::Kind::Custom:
            return true;
        }
        return true;
    }

    static void SetAttribute(tinyxml2::XMLElement* element, const prop::Row<T>& row, const T& object)
    {
        switch (row.kind)
        {
        case prop::Kind::Float:
            WriteFloatAttribute(element, row.attribute, object.*std::get<float T::*>(row.field));
            break;
        case prop::Kind::Int:
            WriteIntAttribute(element, row.attribute, object.*std::get<int T::*>(row.field));
            break;
        case prop::Kind::Flag:
            WriteIntAttribute(element, row.attribute, object.*std::get<bool T::*>(row.field) ? 1 : 0);
            break;
        case prop::Kind::Bool:
            WriteTextAttribute(element, row.attribute,
                               object.*std::get<bool T::*>(row.field) ? "true" : "false");
            break;
        case prop::Kind::Text:
            WriteTextAttribute(element, row.attribute, object.*std::get<std::string T::*>(row.field));
            break;
        case prop::Kind::Vector:
        {
            const D3DXVECTOR3& v = object.*std::get<D3DXVECTOR3 T::*>(row.field);
            WriteFloatAttribute(element, "x", v.x);
            WriteFloatAttribute(element, "y", v.y);
            WriteFloatAttribute(element, "z", v.z);
            break;
        }
        case prop::Kind::Custom:
            break;
        }
    }

    const char* type;
    std::vector<prop::Row<T>> rows;
    std::size_t labelWidth = 0;
};
