// Effect files: the reader of our text format, GLSL compilation with file-and-line messages,
// and the runtime of techniques, passes and parameters.
#include "platform/gfx/Effect.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/GlFormats.h"
#include "platform/gfx/Texture.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

namespace gfx
{
namespace
{
// Goes in front of both stages. GLSL wants #version ahead of everything but blanks and comments,
// so StageSource adds the device's defines after this text, never before it.
const char* kCommonPrelude = "#version 330 core\n"
                             "#define ATTR_POSITION 0\n#define ATTR_NORMAL 1\n#define ATTR_TEXCOORD0 2\n"
                             "#define ATTR_DIFFUSE 3\n#define ATTR_TEXCOORD1 4\n#define ATTR_TEXCOORD2 5\n"
                             "#define ATTR_TEXCOORD3 6\n#define ATTR_TEXCOORD4 7\n#define ATTR_TEXCOORD5 8\n";

// ScreenToClip undoes the viewport transform for vertices given in pixels, with 1/w in p.w. In a
// viewport of (0, 0, 800, 600), p = (399.5, 299.5, 0.5, 0.5) gives ndc (0, 0) and w = 2, so it
// returns (0, 0, 1, 2), and the divide by w brings the depth back to 0.5. The half pixel added
// follows Direct3D 9, where pixel centres lie on whole coordinates. A p.w of zero or less counts
// as w = 1. Upload fills dev_ViewportRect with x, y, width and height.
const char* kVertexPrelude =
    "uniform vec4 dev_ViewportRect;\n"
    "vec4 ScreenToClip(vec4 p)\n"
    "{\n"
    "    float w = p.w > 0.0 ? 1.0 / p.w : 1.0;\n"
    "    vec2 ndc = vec2((p.x + 0.5 - dev_ViewportRect.x) / dev_ViewportRect.z * 2.0 - 1.0,\n"
    "                    1.0 - (p.y + 0.5 - dev_ViewportRect.y) / dev_ViewportRect.w * 2.0);\n"
    "    return vec4(ndc * w, p.z * w, w);\n"
    "}\n";

// A named piece of GLSL without its outer braces. The name stays empty for shared blocks; line is
// where the opening brace stood, which StageSource needs for its #line directives.
struct Block
{
    std::string name, body;
    int line = 0;
};

// The initial values also serve every texture parameter that no sampler block names: linear
// filtering with mip levels, and wrapping.
struct SamplerDesc
{
    std::string name;
    DWORD minFilter = FILTER_LINEAR, magFilter = FILTER_LINEAR, mipFilter = FILTER_LINEAR;
    DWORD addressU = ADDRESS_WRAP, addressV = ADDRESS_WRAP;
    float border[4] = {0, 0, 0, 0};
};

// One pass as written: vertex and fragment are names of blocks, looked up only in Build, so a
// misspelt name passes the reader and fails there.
struct PassDesc
{
    std::string name, vertex, fragment;
    std::vector<std::pair<RenderState, DWORD>> states;
    int line = 0;
};

// Passes keep the order of the file, which is the order BeginPass numbers them in.
struct TechniqueDesc
{
    std::string name;
    std::vector<PassDesc> passes;
};

// Specialised flags that cannot change a program's result in some combination, set to 0 there so
// equal programs are built once. Without a trigger: when any of the flags is 0, all of them are.
// With one: in programs of that fragment block, while the trigger is not 0 the flags are.
struct FoldDesc
{
    // Read leaves these two either both empty or both set, because a block name must be followed
    // by 'when' and a flag. With both empty the fold applies to every program that reads its
    // flags.
    std::string fragment, trigger;
    std::vector<std::string> flags;
    int line = 0;
};

// What Reader hands to Build. It is needed only while the effect is built; the programs copy the
// sources they need later for their variants.
struct Document
{
    std::vector<Block> shared, vertex, fragment;
    std::vector<SamplerDesc> samplers;
    std::vector<TechniqueDesc> techniques;
    std::vector<std::string> specialized; // int uniforms compiled in as constants
    std::vector<FoldDesc> folds;
};

// Reads the file's blocks; messages name the file and line.
class Reader
{
  public:
    // Keeps references to both strings, so they must outlive the reader.
    Reader(const std::string& text, const std::string& path) : text(text), path(path) {}

    // Takes one block per turn, chosen by its first word. The first error ends the reading, so
    // errors then holds a single message, and doc may be partly filled.
    bool Read(Document& doc)
    {
        while (SkipSpace())
        {
            // Hides the member of the same name on purpose of the messages: this is the line the
            // block starts on, while this->line moves on as the block is read.
            const int line = this->line;
            const std::string kind = Word();
            if (kind.empty())
                return Fail(line, "expected a block, found '" + std::string(1, text[pos]) + "'");
            if (kind == "shared")
            {
                Block block;
                if (!Glsl(block)) return false;
                doc.shared.push_back(block);
            }
            else if (kind == "vertex" || kind == "fragment")
            {
                Block block;
                SkipSpace();
                block.name = Word();
                if (block.name.empty()) return Fail(this->line, "a " + kind + " block needs a name");
                if (!Glsl(block)) return false;
                (kind == "vertex" ? doc.vertex : doc.fragment).push_back(block);
            }
            else if (kind == "sampler")
            {
                SamplerDesc sampler;
                if (!Sampler(sampler)) return false;
                doc.samplers.push_back(sampler);
            }
            else if (kind == "specialize")
            {
                // Glsl serves as a plain reader of a braced list here. The names are then split at
                // blanks alone, so a comma would become part of a name.
                Block block;
                if (!Glsl(block)) return false;
                std::istringstream names(block.body);
                for (std::string name; names >> name;)
                    doc.specialized.push_back(name);
            }
            else if (kind == "fold")
            {
                FoldDesc fold;
                // Kept because the check of the fold's names comes after the whole file is read,
                // when the current line is the last one.
                fold.line = line;
                SkipSpace();
                fold.fragment = Word();
                // Two forms are accepted: 'fold { A B }' and 'fold Block when T { A B }'. In the
                // first, Word meets the brace and returns an empty string.
                if (!fold.fragment.empty())
                {
                    SkipSpace();
                    if (Word() != "when") return Fail(this->line, "expected 'when' after the fold's block");
                    SkipSpace();
                    fold.trigger = Word();
                    if (fold.trigger.empty()) return Fail(this->line, "a fold needs a flag after 'when'");
                }
                Block block;
                if (!Glsl(block)) return false;
                std::istringstream names(block.body);
                for (std::string name; names >> name;)
                    fold.flags.push_back(name);
                doc.folds.push_back(fold);
            }
            else if (kind == "technique")
            {
                TechniqueDesc technique;
                if (!Technique(technique)) return false;
                doc.techniques.push_back(technique);
            }
            else
                return Fail(line, "unknown block '" + kind + "'");
        }
        if (doc.techniques.empty()) return Fail(line, "no technique");
        // Checked only now so that a fold may stand before the specialize block that lists its
        // flags. The trigger must be specialised too, since Resolve reads it from the same list of
        // values.
        for (const FoldDesc& fold : doc.folds)
        {
            std::vector<std::string> named = fold.flags;
            if (!fold.trigger.empty()) named.push_back(fold.trigger);
            for (const std::string& name : named)
                if (std::find(doc.specialized.begin(), doc.specialized.end(), name) == doc.specialized.end())
                    return Fail(fold.line, "fold names '" + name + "', which is not specialised");
        }
        return true;
    }

    std::string errors;

  private:
    // Returns false so that a caller can report and give up in one statement.
    bool Fail(int atLine, const std::string& message)
    {
        errors += path + "(" + std::to_string(atLine) + "): error: " + message + "\n";
        return false;
    }

    // Every character that may be a newline has to be passed through here, or the line numbers of
    // later messages and #line directives fall behind. Places that move pos directly step over
    // characters known not to be newlines.
    void Advance()
    {
        if (text[pos] == '\n') ++line;
        ++pos;
    }

    // Skips blanks and comments; false at the end of the text.
    bool SkipSpace()
    {
        while (pos < text.size())
        {
            if (std::isspace(static_cast<unsigned char>(text[pos])))
                Advance();
            else if (text.compare(pos, 2, "//") == 0)
                while (pos < text.size() && text[pos] != '\n')
                    Advance();
            else if (text.compare(pos, 2, "/*") == 0)
            {
                pos += 2;
                while (pos < text.size() && text.compare(pos, 2, "*/") != 0)
                    Advance();
                // An unclosed comment leaves pos at the end of the text; without the limit the
                // next substr or compare would start beyond it and throw.
                pos = std::min(text.size(), pos + 2);
            }
            else
                return true;
        }
        return false;
    }

    // Reads letters, digits and underscores from exactly the current position. It does not skip
    // blanks first, so callers do, and an empty result means another character stands there, with
    // nothing consumed.
    std::string Word()
    {
        const size_t start = pos;
        while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_'))
            ++pos;
        return text.substr(start, pos - start);
    }

    // Skips blanks and comments before looking, so an error names the line of the character found
    // instead, not the line where the missing one was due.
    bool Expect(char c)
    {
        SkipSpace();
        if (pos >= text.size() || text[pos] != c) return Fail(line, std::string("expected '") + c + "'");
        Advance();
        return true;
    }

    // The raw GLSL between balanced braces.
    bool Glsl(Block& block)
    {
        // The body starts right behind this brace, so line is still the brace's line when it is
        // stored for #line. The brace also accounts for the starting depth of 1.
        if (!Expect('{')) return false;
        const int startLine = line;
        block.line = line;
        const size_t start = pos;
        int depth = 1;
        while (pos < text.size())
        {
            // Comments are stepped over so that a brace inside one does not count. They stay in
            // the body, which keeps its line count equal to the file's.
            if (text.compare(pos, 2, "//") == 0)
                while (pos < text.size() && text[pos] != '\n')
                    Advance();
            else if (text.compare(pos, 2, "/*") == 0)
            {
                while (pos < text.size() && text.compare(pos, 2, "*/") != 0)
                    Advance();
            }
            else if (text[pos] == '{')
                ++depth;
            else if (text[pos] == '}' && --depth == 0)
            {
                // Reached only at the brace that brings depth to 0. For '{ if (a) { b; } }' depth
                // goes 1, 2, 1, 0, and the inner closing brace falls through to the Advance below
                // as ordinary text.
                block.body = text.substr(start, pos - start);
                Advance();
                return true;
            }
            // The line comment loop above may have run to the end of the text, where there is no
            // character left to pass.
            if (pos < text.size()) Advance();
        }
        // Names the opening line, since by now the reader stands at the end of the file.
        return Fail(startLine, "block '" + block.name + "' is not closed");
    }

    // Name = value; statements up to the closing brace.
    bool Statements(std::vector<std::tuple<std::string, std::string, int>>& out)
    {
        // Each statement becomes a tuple of name, trimmed value and line. Nothing is checked
        // against known names here; Sampler and PassState do that, with the line kept for their
        // messages.
        if (!Expect('{')) return false;
        while (true)
        {
            if (!SkipSpace()) return Fail(line, "missing '}'");
            if (text[pos] == '}')
            {
                Advance();
                return true;
            }
            if (text.compare(pos, 4, "pass") == 0) return true; // the technique reader takes it from here
            const int at = line;
            const std::string key = Word();
            if (key.empty()) return Fail(at, "expected a state name");
            if (!Expect('=')) return false;
            // The value is all text up to the semicolon, blanks included, which is what lets
            // BorderColor hold four numbers.
            const size_t start = pos;
            while (pos < text.size() && text[pos] != ';' && text[pos] != '}')
                Advance();
            // Meeting a closing brace or the end first means the semicolon is missing; the message
            // gives the line of the name, as the scan may have run over several lines.
            if (pos >= text.size() || text[pos] != ';') return Fail(at, "missing ';' after " + key);
            std::string value = text.substr(start, pos - start);
            Advance();
            // A value of blanks alone ends up empty: the first search finds nothing and erases
            // all, then the second returns npos, and npos + 1 is 0, a valid position in the empty
            // string.
            value.erase(0, value.find_first_not_of(" \t\r\n"));
            value.erase(value.find_last_not_of(" \t\r\n") + 1);
            out.emplace_back(key, value, at);
        }
    }

    bool Sampler(SamplerDesc& sampler)
    {
        SkipSpace();
        sampler.name = Word();
        if (sampler.name.empty()) return Fail(line, "a sampler needs the name of its texture parameter");
        std::vector<std::tuple<std::string, std::string, int>> statements;
        if (!Statements(statements)) return false;
        for (const auto& [key, value, at] : statements)
        {
            // Values are compared in lower case, so 'Linear' and 'LINEAR' both work. The state
            // names themselves must match exactly.
            const std::string v = Lower(value);
            if (key == "MinFilter" || key == "MagFilter" || key == "MipFilter")
            {
                static const std::map<std::string, DWORD> filters = {{"none", FILTER_NONE},
                                                                     {"point", FILTER_POINT},
                                                                     {"linear", FILTER_LINEAR},
                                                                     {"anisotropic", FILTER_ANISOTROPIC}};
                const auto found = filters.find(v);
                if (found == filters.end()) return Fail(at, "unknown filter '" + value + "'");
                const DWORD filter = found->second;
                (key == "MinFilter"   ? sampler.minFilter
                 : key == "MagFilter" ? sampler.magFilter
                                      : sampler.mipFilter) = filter;
            }
            else if (key == "AddressU" || key == "AddressV")
            {
                static const std::map<std::string, DWORD> addresses = {{"wrap", ADDRESS_WRAP},
                                                                       {"mirror", ADDRESS_MIRROR},
                                                                       {"clamp", ADDRESS_CLAMP},
                                                                       {"border", ADDRESS_BORDER}};
                const auto found = addresses.find(v);
                // Zero stands for an unknown word, which relies on no ADDRESS_ constant being 0.
                const DWORD address = found == addresses.end() ? 0 : found->second;
                if (!address) return Fail(at, "unknown address mode '" + value + "'");
                (key == "AddressU" ? sampler.addressU : sampler.addressV) = address;
            }
            else if (key == "BorderColor")
            {
                // The numbers are separated by blanks; a comma or a missing number sets the
                // stream's fail bit. Text after the fourth number is not looked at.
                std::istringstream in(value);
                for (float& c : sampler.border)
                    in >> c;
                if (in.fail()) return Fail(at, "BorderColor needs four numbers");
            }
            else
                return Fail(at, "unknown sampler state '" + key + "'");
        }
        return true;
    }

    // Holds passes only. States belong inside a pass, so any other word at this level is an error.
    bool Technique(TechniqueDesc& technique)
    {
        SkipSpace();
        technique.name = Word();
        if (technique.name.empty()) return Fail(line, "a technique needs a name");
        if (!Expect('{')) return false;
        while (true)
        {
            if (!SkipSpace()) return Fail(line, "technique '" + technique.name + "' is not closed");
            if (text[pos] == '}')
            {
                Advance();
                break;
            }
            const int at = line;
            if (Word() != "pass") return Fail(at, "expected 'pass' in technique '" + technique.name + "'");
            PassDesc pass;
            pass.line = at;
            SkipSpace();
            // The name may be left out; it then is empty and serves only in the message of a pass
            // that does not link.
            pass.name = Word();
            std::vector<std::tuple<std::string, std::string, int>> statements;
            if (!Statements(statements)) return false;
            for (const auto& [key, value, stateLine] : statements)
                if (!PassState(pass, key, value, stateLine)) return false;
            // Both stages are required because Build looks up and links a pair of blocks for each
            // pass.
            if (pass.vertex.empty() || pass.fragment.empty())
                return Fail(at, "pass needs a VertexShader and a PixelShader");
            technique.passes.push_back(pass);
        }
        if (technique.passes.empty()) return Fail(line, "technique '" + technique.name + "' has no pass");
        return true;
    }

    static std::string Lower(std::string s)
    {
        // The cast to unsigned char matters: tolower is undefined for negative values, which a
        // plain char can hold for text outside ASCII.
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Finds the state by its exact name in one table, which also says how to read the value:
    // through a map of words, or as a number when the map pointer is null. A new state needs only
    // a new row there. The two shader names are taken apart first, as they are not render states.
    bool PassState(PassDesc& pass, const std::string& key, const std::string& value, int at)
    {
        static const std::map<std::string, DWORD> blends = {
            {"zero", BLEND_ZERO},           {"one", BLEND_ONE},
            {"srccolor", BLEND_SRCCOLOR},   {"invsrccolor", BLEND_INVSRCCOLOR},
            {"srcalpha", BLEND_SRCALPHA},   {"invsrcalpha", BLEND_INVSRCALPHA},
            {"destalpha", BLEND_DESTALPHA}, {"invdestalpha", BLEND_INVDESTALPHA},
            {"destcolor", BLEND_DESTCOLOR}, {"invdestcolor", BLEND_INVDESTCOLOR}};
        static const std::map<std::string, DWORD> compares = {{"never", CMP_NEVER},
                                                              {"less", CMP_LESS},
                                                              {"equal", CMP_EQUAL},
                                                              {"lessequal", CMP_LESSEQUAL},
                                                              {"greater", CMP_GREATER},
                                                              {"notequal", CMP_NOTEQUAL},
                                                              {"greaterequal", CMP_GREATEREQUAL},
                                                              {"always", CMP_ALWAYS}};
        static const std::map<std::string, DWORD> blendOps = {{"add", BLENDOP_ADD},
                                                              {"subtract", BLENDOP_SUBTRACT},
                                                              {"revsubtract", BLENDOP_REVSUBTRACT},
                                                              {"min", BLENDOP_MIN},
                                                              {"max", BLENDOP_MAX}};
        static const std::map<std::string, DWORD> culls = {
            {"none", CULL_NONE}, {"cw", CULL_CW}, {"ccw", CULL_CCW}};
        static const std::map<std::string, DWORD> fills = {
            {"point", FILL_POINT}, {"wireframe", FILL_WIREFRAME}, {"solid", FILL_SOLID}};
        static const std::map<std::string, DWORD> bools = {
            {"true", TRUE}, {"false", FALSE}, {"1", TRUE}, {"0", FALSE}};
        // Holds pointers to the maps above, so those have to be static as well.
        static const std::map<std::string, std::pair<RenderState, const std::map<std::string, DWORD>*>>
            states = {
                {"AlphaBlendEnable", {RenderState::AlphaBlendEnable, &bools}},
                {"ZEnable", {RenderState::ZEnable, &bools}},
                {"ZWriteEnable", {RenderState::ZWriteEnable, &bools}},
                {"AlphaTestEnable", {RenderState::AlphaTestEnable, &bools}},
                {"StencilEnable", {RenderState::StencilEnable, &bools}},
                {"SrcBlend", {RenderState::SrcBlend, &blends}},
                {"DestBlend", {RenderState::DestBlend, &blends}},
                {"BlendOp", {RenderState::BlendOp, &blendOps}},
                {"CullMode", {RenderState::CullMode, &culls}},
                {"ZFunc", {RenderState::ZFunc, &compares}},
                {"AlphaFunc", {RenderState::AlphaFunc, &compares}},
                {"FillMode", {RenderState::FillMode, &fills}},
                {"ColorWriteEnable", {RenderState::ColorWriteEnable, nullptr}},
                {"AlphaRef", {RenderState::AlphaRef, nullptr}},
            };
        if (key == "VertexShader")
        {
            pass.vertex = value;
            return true;
        }
        if (key == "PixelShader")
        {
            pass.fragment = value;
            return true;
        }
        const auto state = states.find(key);
        if (state == states.end()) return Fail(at, "unknown pass state '" + key + "'");
        DWORD number = 0;
        if (state->second.second)
        {
            const auto found = state->second.second->find(Lower(value));
            if (found == state->second.second->end())
                return Fail(at, "'" + value + "' is not a value of " + key);
            number = found->second;
        }
        else
        {
            char* end = nullptr;
            // Base 0 takes decimal, hexadecimal and octal: '0x0F' and '15' both give 15, while
            // '010' gives 8.
            number = static_cast<DWORD>(std::strtoul(value.c_str(), &end, 0));
            // The empty value needs its own test: strtoul then leaves end at the terminating zero,
            // which looks like a number read to its end.
            if (value.empty() || *end != '\0') return Fail(at, key + " needs a number");
        }
        // States are kept in file order and BeginPass sets them in that order, so of two values
        // for the same state the later one holds.
        pass.states.emplace_back(state->second.first, number);
        return true;
    }

    const std::string& text;
    const std::string& path;
    // Offset of the next character to read. It is never beyond text.size(), and line below is the
    // line it stands on, counted from 1.
    size_t pos = 0;
    int line = 1;
};

// Rewrites the driver's "0:LINE(COL): error: ..." lines as "path(LINE): error: ...".
std::string FileLineMessages(const std::string& log, const std::string& path)
{
    // The numbers in the log already are lines of the effect file, thanks to the #line directives
    // of StageSource; only the form of the message changes here.
    std::string out;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty()) continue;
        std::string rest = line;
        // Some drivers put the severity first, as in 'ERROR: 0:12: ...', which would keep the
        // numbers from being found.
        for (const char* prefix : {"ERROR: ", "WARNING: "})
            if (rest.rfind(prefix, 0) == 0) rest = rest.substr(std::strlen(prefix));
        unsigned source = 0, number = 0;
        int consumed = 0;
        // The first number is the source string, 0 as the #line directives set it, and is dropped.
        // %n does not count towards the result, so 2 means both numbers were read.
        if (std::sscanf(rest.c_str(), "%u:%u%n", &source, &number, &consumed) == 2)
        {
            // For '0:12(5): error: x' consumed is 4, the bracket test moves after to 7, the colon
            // to 8 and the blank to 9, leaving 'error: x' behind path(12). A line without such
            // numbers is passed on whole, behind the path.
            size_t after = static_cast<size_t>(consumed);
            if (after < rest.size() && rest[after] == '(') after = rest.find(')', after) + 1;
            if (after < rest.size() && rest[after] == ':') ++after;
            while (after < rest.size() && rest[after] == ' ')
                ++after;
            out += path + "(" + std::to_string(number) + "): " + rest.substr(after) + "\n";
        }
        else
            out += path + ": " + line + "\n";
    }
    return out;
}

std::string StageSource(const Document& doc, const Block& stage, bool vertex, const std::string& defines)
{
    // The order is fixed by GLSL: the version line, then the defines, then the helpers, then the
    // shared blocks in file order, so that the stage's own code can use all of them.
    std::string source = kCommonPrelude + defines;
    if (vertex) source += kVertexPrelude;
    for (const Block& shared : doc.shared)
        source += "#line " + std::to_string(shared.line) + " 0\n" + shared.body + "\n";
    source += "#line " + std::to_string(stage.line) + " 0\n" + stage.body + "\n";
    return source;
}

// The first block of a name is the one used. The pointer goes into the vector and is valid only
// while the document stays unchanged.
const Block* FindBlock(const std::vector<Block>& blocks, const std::string& name)
{
    for (const Block& block : blocks)
        if (block.name == name) return &block;
    return nullptr;
}

// Numbers in one array element; Build multiplies it by the array size, so a vec4[3] takes 4 x 3 =
// 12 floats. Zero marks a type that effects cannot hold, which Build turns into an error.
UINT ComponentsOf(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT:
    case GL_INT:
    case GL_BOOL:
    case GL_SAMPLER_2D:
        return 1;
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    default:
        return 0;
    }
}

// Decides between the two stores of a parameter. Booleans count as integers, since they are set
// through glUniform*iv as well.
bool IsIntegerType(GLenum type)
{
    return type == GL_INT || type == GL_BOOL || type == GL_INT_VEC2 || type == GL_INT_VEC3 ||
           type == GL_INT_VEC4 || type == GL_BOOL_VEC2 || type == GL_BOOL_VEC3 || type == GL_BOOL_VEC4;
}
} // namespace

// A uniform as the game sees it, one for each name across all programs of the file. The handles
// given out are pointers to these objects. Setting a value changes only this copy; Upload carries
// it to the program in use.
struct EffectParameter
{
    std::string name;
    GLenum type = 0;
    GLint count = 1;
    // Only one of the two vectors has elements, chosen by type in Build. Setters and getters tell
    // the kind of a parameter by which one is empty.
    std::vector<float> floats;
    std::vector<int> ints;
    // Only the name is held, not the texture object. Zero makes Upload bind the white texture.
    unsigned texture = 0; // GL name of the texture set
    int unit = -1;        // texture unit of a sampler parameter
    unsigned sampler = 0; // its sampler object
    // Starts above the 0 that new bindings carry, so each program is sent the initial zeros once
    // even if nobody sets the parameter.
    unsigned long version = 1;
    // Lets Writable refuse a handle that belongs to another effect.
    const Effect::Impl* owner = nullptr;
};

struct EffectPass
{
    // An index into Impl::programs, not a pointer, because that vector grows when Resolve adds
    // variants. It always names the general program, never a variant.
    size_t program = 0;
    std::vector<std::pair<RenderState, DWORD>> states;
};

struct EffectTechnique
{
    std::string name;
    std::vector<EffectPass> passes;
};

struct Effect::Impl
{
    // Ties a parameter to its place in one program. OpenGL keeps uniform values per program, so
    // each binding remembers for itself which version it sent last.
    struct Binding
    {
        EffectParameter* parameter;
        GLint location;
        unsigned long uploaded;
    };
    struct Program
    {
        std::string vertex, fragment;
        GLuint name = 0;
        GLint viewportRect = -1;
        // A position no real viewport has, so the first Upload finds a difference and sends the
        // rectangle.
        Viewport uploadedViewport{~0u, ~0u, 0, 0, 0, 0};
        std::vector<Binding> bindings;
        std::vector<EffectParameter*> samplers;
        // The sources it was built from and the specialised parameters it reads, for its
        // variants: one program per combination of their values, built when first drawn with.
        std::string vertexSource, fragmentSource;
        // The order matters: it is the order of the values in a variant's key, and the folds refer
        // to it by position. It stays empty for variants, so resolving one gives itself.
        std::vector<EffectParameter*> specializedBy;
        // The folds that apply to it, as positions in specializedBy (trigger -1: any zero).
        struct Fold
        {
            int trigger = -1;
            std::vector<size_t> flags;
        };
        std::vector<Fold> folds;
    };

    Device* device = nullptr;
    // Held by pointer so that the handles given out and the pointers in the bindings stay good
    // while the vector grows.
    std::vector<std::unique_ptr<EffectParameter>> parameters;
    std::vector<std::unique_ptr<EffectTechnique>> techniques;
    // General programs come first, put there by Build, and variants are appended while drawing. An
    // append can move all elements, so a reference into it must not be kept across Resolve.
    std::vector<Program> programs;
    std::map<std::pair<size_t, std::vector<int>>, size_t> variants; // (program, values) -> program
    std::vector<unsigned> samplerObjects;
    // Null until SetTechnique succeeds, and Begin refuses to start before that.
    EffectTechnique* technique = nullptr;
    const EffectPass* pass = nullptr;
    bool begun = false;
    // The device's states as Begin found them, put back by End.
    Device::StateBlock saved;

    // Goes on after an error to collect as many messages as it can, and succeeds only if errors is
    // empty at the end, so the string has to be passed in empty.
    bool Build(const Document& doc, const std::string& path, std::string& errors);
    GLuint Compile(GLenum kind, const std::string& source, const std::string& path, std::string& errors);
    void Upload(Program& program);
    std::string Defines() const { return device ? device->ShaderDefines() : std::string(); }
    // The program to draw with for a pass's program: its variant for the current values.
    size_t Resolve(size_t program);
};

namespace
{
struct ActiveUniform
{
    std::string name, location; // name without an array's brackets; the name to look it up by
    GLint size = 0;
    GLenum type = 0;
};

// The program's active uniforms, the device's own (dev_) and OpenGL's (gl_) left out.
std::vector<ActiveUniform> ActiveUniforms(GLuint program)
{
    std::vector<ActiveUniform> uniforms;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char nameBuffer[256] = {};
        ActiveUniform uniform;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof nameBuffer, nullptr, &uniform.size,
                           &uniform.type, nameBuffer);
        // An array is reported as 'lights[0]'. That full form is kept for the location, while the
        // parameter is called 'lights'.
        uniform.name = uniform.location = nameBuffer;
        if (uniform.name.rfind("dev_", 0) == 0 || uniform.name.rfind("gl_", 0) == 0) continue;
        if (const size_t bracket = uniform.name.find('['); bracket != std::string::npos)
            uniform.name.erase(bracket);
        uniforms.push_back(uniform);
    }
    return uniforms;
}

// A program of the two stages, linked; 0 when it does not link (its log in `log`).
GLuint Link(GLuint vertex, GLuint fragment, std::string& log)
{
    // The shaders stay the caller's to delete. Deleting one that is attached only marks it, and
    // the linked program goes on working.
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char text[4096] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    log = text;
    glDeleteProgram(program);
    return 0;
}

// The source with each specialised parameter's declaration made a constant of its value.
std::string Specialize(std::string source, const std::vector<EffectParameter*>& parameters,
                       const std::vector<int>& values)
{
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        // A plain text match: only a declaration written exactly 'uniform int NAME;', single
        // blanks included, is replaced. Anything else stays a uniform and is bound like the
        // others, so the program still gets its value.
        const std::string declaration = "uniform int " + parameters[i]->name + ";";
        const size_t at = source.find(declaration);
        if (at != std::string::npos)
            source.replace(at, declaration.size(),
                           "const int " + parameters[i]->name + " = " + std::to_string(values[i]) + ";");
    }
    return source;
}
} // namespace

size_t Effect::Impl::Resolve(size_t base)
{
    // Refers into programs, so it is not to be used after the push_back below, which may move the
    // elements.
    Program& program = programs[base];
    if (program.specializedBy.empty()) return base;
    std::vector<int> values;
    values.reserve(program.specializedBy.size());
    for (const EffectParameter* parameter : program.specializedBy)
        values.push_back(parameter->ints.empty() ? 0 : parameter->ints[0]);
    // Folding comes before the lookup so that equal programs share a key. With flags A and B and
    // no trigger, the values (1, 0) and (0, 1) both become (0, 0) and lead to one program. Folds
    // run in file order, and each sees the zeros left by those before it.
    for (const Program::Fold& fold : program.folds)
    {
        const bool unused =
            fold.trigger >= 0 ? values[static_cast<size_t>(fold.trigger)] != 0
                              : std::any_of(fold.flags.begin(), fold.flags.end(), [&](size_t i) { return values[i] == 0; });
        if (unused)
            for (size_t i : fold.flags)
                values[i] = 0;
    }
    const auto key = std::make_pair(base, values);
    if (const auto found = variants.find(key); found != variants.end()) return found->second;

    // Built once; a variant that does not build draws with the general program.
    size_t chosen = base;
    std::string errors;
    const std::vector<EffectParameter*> by = program.specializedBy;
    // With the flags as constants the GLSL compiler can drop the branches they rule out. 'variant'
    // takes the place of the path in messages; the line numbers are still those of the effect
    // file.
    const GLuint vs =
        Compile(GL_VERTEX_SHADER, Specialize(program.vertexSource, by, values), "variant", errors);
    const GLuint fs =
        Compile(GL_FRAGMENT_SHADER, Specialize(program.fragmentSource, by, values), "variant", errors);
    if (vs && fs)
    {
        Program variant;
        variant.name = Link(vs, fs, errors);
        if (variant.name)
        {
            variant.viewportRect = glGetUniformLocation(variant.name, "dev_ViewportRect");
            // glUniform1i below writes to the program in use, so the variant has to be bound
            // first.
            glUseProgram(variant.name);
            for (const ActiveUniform& uniform : ActiveUniforms(variant.name))
            {
                // The parameters exist already from Build. Flags turned into constants are no
                // longer active uniforms and so get no binding here.
                const auto parameter = std::find_if(parameters.begin(), parameters.end(),
                                                    [&](const auto& p) { return p->name == uniform.name; });
                if (parameter == parameters.end()) continue;
                const GLint location = glGetUniformLocation(variant.name, uniform.location.c_str());
                if ((*parameter)->type == GL_SAMPLER_2D)
                {
                    // The units belong to the parameters and are the same in all programs, but
                    // each program has to be told them once.
                    glUniform1i(location, (*parameter)->unit);
                    variant.samplers.push_back(parameter->get());
                }
                else
                    variant.bindings.push_back({parameter->get(), location, 0});
            }
            glUseProgram(0);
            // The calls above changed the bound program without the device knowing; it would
            // otherwise skip a bind it believes is in place.
            if (device) device->InvalidateBindings();
            chosen = programs.size();
            programs.push_back(std::move(variant));
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (chosen == base)
        std::printf("Graphics: a specialised program does not build, drawing with the general one\n%s",
                    errors.c_str());
    // Failures are stored too, as the general program, so a combination that does not build is
    // compiled and reported once and not at every draw.
    variants[key] = chosen;
    return chosen;
}

GLuint Effect::Impl::Compile(GLenum kind, const std::string& source, const std::string& path,
                             std::string& errors)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one character, so there is a buffer even when the driver reports a log of
        // length 0.
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        // Passing c_str() cuts the log at its first zero, which leaves out the terminator that
        // OpenGL counts in the length.
        errors += FileLineMessages(log.c_str(), path);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles each block once, links each pair of blocks once, and gathers the uniforms of all
// programs into shared parameters. What was made before an error stays in the lists, where the
// destructor of the effect finds and deletes it.
bool Effect::Impl::Build(const Document& doc, const std::string& path, std::string& errors)
{
    std::map<std::string, GLuint> compiledVertex, compiledFragment;
    const auto stage = [&](bool vertex, const std::string& name) -> GLuint
    {
        std::map<std::string, GLuint>& cache = vertex ? compiledVertex : compiledFragment;
        // Failed blocks are in the cache as 0, so a block used by several passes is reported only
        // once.
        if (const auto found = cache.find(name); found != cache.end()) return found->second;
        const Block* block = FindBlock(vertex ? doc.vertex : doc.fragment, name);
        GLuint shader = 0;
        if (!block)
            errors +=
                path + ": error: no " + (vertex ? "vertex" : "fragment") + " block named '" + name + "'\n";
        else
            shader = Compile(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER,
                             StageSource(doc, *block, vertex, Defines()), path, errors);
        cache[name] = shader;
        return shader;
    };

    // Gives the parameter already made for a name, which is how one SetMatrix reaches every
    // program that uses it. The objects themselves belong to parameters.
    std::map<std::string, EffectParameter*> byName;
    for (const TechniqueDesc& desc : doc.techniques)
    {
        auto technique = std::make_unique<EffectTechnique>();
        technique->name = desc.name;
        for (const PassDesc& passDesc : desc.passes)
        {
            EffectPass pass;
            pass.states = passDesc.states;
            // Passes that name the same two blocks share a program and differ only in their render
            // states.
            const auto existing =
                std::find_if(programs.begin(), programs.end(),
                             [&](const Program& p)
                             { return p.vertex == passDesc.vertex && p.fragment == passDesc.fragment; });
            if (existing != programs.end())
            {
                pass.program = static_cast<size_t>(existing - programs.begin());
                technique->passes.push_back(pass);
                continue;
            }
            const GLuint vs = stage(true, passDesc.vertex), fs = stage(false, passDesc.fragment);
            // The reason is in errors already; going on lets the remaining passes report theirs.
            if (!vs || !fs) continue;
            Program program;
            program.vertex = passDesc.vertex;
            program.fragment = passDesc.fragment;
            // The sources are needed again only for variants, so a file without specialised names
            // does not keep them.
            if (!doc.specialized.empty())
            {
                program.vertexSource =
                    StageSource(doc, *FindBlock(doc.vertex, passDesc.vertex), true, Defines());
                program.fragmentSource =
                    StageSource(doc, *FindBlock(doc.fragment, passDesc.fragment), false, Defines());
            }
            std::string log;
            program.name = Link(vs, fs, log);
            if (!program.name)
            {
                errors += path + "(" + std::to_string(passDesc.line) + "): error: pass '" + passDesc.name +
                          "' does not link: " + log + "\n";
                continue;
            }
            program.viewportRect = glGetUniformLocation(program.name, "dev_ViewportRect");

            // Every active uniform is a parameter, shared by name across the file's programs.
            glUseProgram(program.name);
            for (const ActiveUniform& uniform : ActiveUniforms(program.name))
            {
                const std::string& name = uniform.name;
                const GLint size = uniform.size;
                const GLenum type = uniform.type;
                const UINT components = ComponentsOf(type);
                if (components == 0)
                {
                    errors += path + ": error: parameter '" + name + "' has a type effects cannot set\n";
                    continue;
                }
                // A reference to the map's entry, null for a new name; assigning it below also
                // records the parameter for later programs.
                EffectParameter*& parameter = byName[name];
                if (!parameter)
                {
                    auto made = std::make_unique<EffectParameter>();
                    made->name = name;
                    made->owner = this;
                    made->type = type;
                    made->count = size;
                    if (IsIntegerType(type))
                        made->ints.assign(static_cast<size_t>(components) * static_cast<size_t>(size), 0);
                    else
                        made->floats.assign(static_cast<size_t>(components) * static_cast<size_t>(size),
                                            0.0f);
                    if (type == GL_SAMPLER_2D)
                    {
                        // Counts the sampler parameters made so far: the first gets unit 0, the
                        // next 1. Units are thus distinct across the file, and since
                        // BindTextureName takes 0..15, a file has room for 16 of them.
                        made->unit = static_cast<int>(std::count_if(parameters.begin(), parameters.end(),
                                                                    [](const auto& p)
                                                                    { return p->type == GL_SAMPLER_2D; }));
                        unsigned sampler = 0;
                        glGenSamplers(1, &sampler);
                        samplerObjects.push_back(sampler);
                        SamplerDesc settings;
                        // Without a break, the last of several sampler blocks for one name counts.
                        for (const SamplerDesc& desc2 : doc.samplers)
                            if (desc2.name == name) settings = desc2;
                        const bool blendLevels = !device || device->BlendMipLevels();
                        // Joins the two Direct3D filters into OpenGL's single one. Linear with
                        // linear mips gives GL_LINEAR_MIPMAP_LINEAR, or GL_LINEAR_MIPMAP_NEAREST
                        // when levels are not blended; without mips it gives GL_LINEAR, which
                        // reads the base level alone. Anisotropic is treated as linear.
                        const auto filter = [blendLevels](DWORD f, DWORD mip)
                        {
                            const bool linear = f != FILTER_POINT && f != FILTER_NONE;
                            if (mip == FILTER_NONE) return linear ? GL_LINEAR : GL_NEAREST;
                            if (mip == FILTER_POINT || !blendLevels)
                                return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
                            return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
                        };
                        const auto address = [](DWORD a)
                        {
                            return a == ADDRESS_CLAMP    ? GL_CLAMP_TO_EDGE
                                   : a == ADDRESS_MIRROR ? GL_MIRRORED_REPEAT
                                   : a == ADDRESS_BORDER ? GL_CLAMP_TO_BORDER
                                                         : GL_REPEAT;
                        };
                        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                                            filter(settings.minFilter, settings.mipFilter));
                        // Magnification has no mip modes in OpenGL, so FILTER_NONE is passed to
                        // get plain GL_LINEAR or GL_NEAREST.
                        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                                            filter(settings.magFilter, FILTER_NONE));
                        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, address(settings.addressU));
                        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, address(settings.addressV));
                        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, settings.border);
                        made->sampler = sampler;
                    }
                    parameter = made.get();
                    parameters.push_back(std::move(made));
                }
                // Asked for in each program, since the same uniform may have another location in
                // every one.
                const GLint location = glGetUniformLocation(program.name, uniform.location.c_str());
                if (parameter->type == GL_SAMPLER_2D)
                {
                    glUniform1i(location, parameter->unit);
                    program.samplers.push_back(parameter);
                }
                else
                    program.bindings.push_back({parameter, location, 0});
                // Only single values qualify, as the key of a variant holds one int for each
                // parameter. Flags this program does not read are not in its list, so changing
                // them builds no variant of it.
                if (IsIntegerType(type) && size == 1 &&
                    std::find(doc.specialized.begin(), doc.specialized.end(), name) != doc.specialized.end())
                    program.specializedBy.push_back(parameter);
            }
            glUseProgram(0);
            // Gives a name's place in this program's list, or -1 when the program does not read
            // it.
            const auto position = [&](const std::string& name)
            {
                for (size_t i = 0; i < program.specializedBy.size(); ++i)
                    if (program.specializedBy[i]->name == name) return static_cast<int>(i);
                return -1;
            };
            for (const FoldDesc& desc : doc.folds)
            {
                if (!desc.fragment.empty() && desc.fragment != program.fragment) continue;
                Program::Fold fold;
                fold.trigger = desc.trigger.empty() ? -1 : position(desc.trigger);
                if (!desc.trigger.empty() && fold.trigger < 0) continue; // the trigger is not read here
                // Flags not read by this program are left out; a fold that keeps none of its flags
                // is dropped.
                for (const std::string& name : desc.flags)
                    if (const int at = position(name); at >= 0) fold.flags.push_back(static_cast<size_t>(at));
                if (!fold.flags.empty()) program.folds.push_back(fold);
            }
            pass.program = programs.size();
            programs.push_back(std::move(program));
            technique->passes.push_back(pass);
        }
        techniques.push_back(std::move(technique));
    }
    // The shaders are shared between programs, so they are deleted only after the last one is
    // linked.
    for (auto& [name, shader] : compiledVertex)
        if (shader) glDeleteShader(shader);
    for (auto& [name, shader] : compiledFragment)
        if (shader) glDeleteShader(shader);
    if (device) device->InvalidateBindings(); // programs were bound behind the device's back
    return errors.empty();
}

void Effect::Impl::Upload(Program& program)
{
    // Values of a frame that is not drawn stay pending for the next one that is.
    if (!device->Drawing())
        return;
    // The program must be bound already, since glUniform* writes to the one in use. Callers
    // therefore call UseProgram first.
    for (Binding& binding : program.bindings)
    {
        EffectParameter& p = *binding.parameter;
        // Equal versions mean this program has the value already. A parameter changed five times
        // between draws is sent once, and another program using it sends it when its own turn
        // comes.
        if (binding.uploaded == p.version) continue;
        binding.uploaded = p.version;
        const GLint n = p.count;
        switch (p.type)
        {
        case GL_FLOAT:
            glUniform1fv(binding.location, n, p.floats.data());
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(binding.location, n, p.floats.data());
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(binding.location, n, p.floats.data());
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(binding.location, n, p.floats.data());
            break;
        case GL_FLOAT_MAT3:
            glUniformMatrix3fv(binding.location, n, GL_FALSE, p.floats.data());
            break;
        case GL_FLOAT_MAT4:
            // Sent without transposing: the rows of a row-vector matrix become columns in GLSL, so
            // M * v in a shader gives what v x M gives in D3DX terms.
            glUniformMatrix4fv(binding.location, n, GL_FALSE, p.floats.data());
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1iv(binding.location, n, p.ints.data());
            break;
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            glUniform2iv(binding.location, n, p.ints.data());
            break;
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            glUniform3iv(binding.location, n, p.ints.data());
            break;
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
            glUniform4iv(binding.location, n, p.ints.data());
            break;
        default:
            break;
        }
    }
    // The location is -1 when the stage does not use ScreenToClip or the rectangle itself.
    if (program.viewportRect >= 0)
    {
        Viewport viewport;
        device->GetViewport(&viewport);
        // Only the rectangle is compared, as the uniform does not carry the depth range.
        const Viewport& last = program.uploadedViewport;
        if (viewport.X != last.X || viewport.Y != last.Y || viewport.Width != last.Width ||
            viewport.Height != last.Height)
        {
            glUniform4f(program.viewportRect, static_cast<float>(viewport.X), static_cast<float>(viewport.Y),
                        static_cast<float>(viewport.Width), static_cast<float>(viewport.Height));
            program.uploadedViewport = viewport;
        }
    }
    // Textures are handed over each time, without a version, because the units are shared with
    // other effects and the device. The device keeps its own record of what is bound to them.
    for (EffectParameter* sampler : program.samplers)
        device->BindTextureName(static_cast<unsigned>(sampler->unit),
                                sampler->texture ? sampler->texture : device->WhiteTextureName(),
                                sampler->sampler);
}

// ---------------------------------------------------------------------------------------------

Effect::~Effect()
{
    // Without a context there is nothing left to delete, and the OpenGL calls would have nothing
    // to act on.
    if (!impl || !gl::HasContext()) return;
    // Destroyed between Begin and End: the device must stop drawing with a program about to be
    // deleted.
    if (impl->begun && impl->device) impl->device->UseProgram(0);
    for (const Impl::Program& program : impl->programs)
        glDeleteProgram(program.name);
    for (unsigned sampler : impl->samplerObjects)
        glDeleteSamplers(1, &sampler);
    // OpenGL may give a deleted name to a new object, which the device would then take for the one
    // it has bound. GetDevice is asked because it gives nullptr once no device is alive.
    if (Device* device = GetDevice()) device->InvalidateBindings();
}

std::unique_ptr<Effect> Effect::FromFile(Device* device, const std::string& path, std::string* errors)
{
    FILE* file = os::OpenFile(path, "rb");
    if (!file)
    {
        if (errors) *errors = path + ": error: cannot open the file\n";
        return nullptr;
    }
    std::string text;
    char buffer[4096];
    // Reads until fread returns 0, appending only the count received, so the size need not be
    // known and zero bytes are kept.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return FromText(device, text, path, errors);
}

// Gives an effect only if everything built; a partly built one is destroyed here, which frees its
// programs and samplers. errors, when given, is overwritten in every case and is empty after
// success.
std::unique_ptr<Effect> Effect::FromText(Device* device, const std::string& text, const std::string& path,
                                         std::string* errors)
{
    std::string messages;
    Document doc;
    Reader reader(text, path);
    std::unique_ptr<Effect> effect;
    if (!device || !gl::HasContext())
        messages = path + ": error: no graphics device\n";
    else if (!reader.Read(doc))
        messages = reader.errors;
    else
    {
        effect.reset(new Effect());
        effect->path = path;
        effect->impl = std::make_unique<Impl>();
        effect->impl->device = device;
        if (!effect->impl->Build(doc, path, messages)) effect.reset();
    }
    if (errors) *errors = messages;
    return effect;
}

// Checks the file's structure alone and needs neither a device nor a context. Missing shader
// blocks and GLSL errors show up only in Build.
bool ParseEffectText(const std::string& text, const std::string& path, std::string* errors)
{
    Document doc;
    Reader reader(text, path);
    const bool read = reader.Read(doc);
    if (errors) *errors = read ? std::string() : reader.errors;
    return read;
}

bool CreateEffectFromFile(Device* device, const std::string& path, std::unique_ptr<Effect>* effect,
                          std::string* errors)
{
    // The old effect in *effect is replaced even on failure, leaving nullptr there.
    if (!effect) return false;
    *effect = Effect::FromFile(device, path, errors);
    return *effect != nullptr;
}

// The handle is the technique's address and is good as long as the effect lives.
EffectHandle Effect::GetTechniqueByName(const char* name) const
{
    if (!name) return nullptr;
    for (const auto& technique : impl->techniques)
        if (technique->name == name) return technique.get();
    return nullptr;
}

bool Effect::FindNextValidTechnique(EffectHandle after, EffectHandle* technique) const
{
    if (!technique) return false;
    // With a null handle the search starts at the first technique. The test for a result comes
    // before passed is set, so 'after' itself is not returned: with techniques A and B, A leads to
    // B, and B to false and a null handle. A handle not in the list ends the same way.
    bool passed = after == nullptr;
    for (const auto& candidate : impl->techniques)
    {
        if (passed && !candidate->passes.empty())
        {
            *technique = candidate.get();
            return true;
        }
        if (candidate.get() == after) passed = true;
    }
    *technique = nullptr;
    return false;
}

// Compares addresses without looking through the handle, so a null or foreign one is simply
// refused and the current technique stays.
bool Effect::SetTechnique(EffectHandle technique)
{
    for (const auto& candidate : impl->techniques)
        if (candidate.get() == technique)
        {
            impl->technique = candidate.get();
            return true;
        }
    return false;
}

EffectHandle Effect::GetCurrentTechnique() const
{
    return impl->technique;
}

const char* Effect::GetTechniqueName(EffectHandle technique) const
{
    for (const auto& candidate : impl->techniques)
        if (candidate.get() == technique) return candidate->name.c_str();
    return nullptr;
}

// First step of Begin, then BeginPass and EndPass around each pass's draws, then End. A second
// Begin before End is refused, which keeps saved from being overwritten with an effect's own
// states. The flags are ignored: states are always saved.
bool Effect::Begin(UINT* passes, DWORD)
{
    if (impl->begun || !impl->technique) return false;
    if (passes) *passes = static_cast<UINT>(impl->technique->passes.size());
    impl->saved = impl->device->CaptureStates();
    impl->begun = true;
    return true;
}

bool Effect::BeginPass(UINT pass)
{
    // Passes do not nest; EndPass has to come between two of them.
    if (!impl->begun || impl->pass || pass >= impl->technique->passes.size()) return false;
    impl->pass = &impl->technique->passes[pass];
    // These stay set until End, so a later pass that does not name a state draws with the value of
    // the pass before it.
    for (const auto& [state, value] : impl->pass->states)
        impl->device->SetRenderState(state, value);
    // The reference is taken from the result of Resolve, after any variant has been added, so it
    // points into the vector as it now stands.
    Impl::Program& program = impl->programs[impl->Resolve(impl->pass->program)];
    impl->device->UseProgram(program.name);
    impl->Upload(program);
    return true;
}

// Values set after BeginPass reach the draws only through this call. The program is resolved again
// because a changed flag may call for another variant.
bool Effect::CommitChanges()
{
    if (!impl->pass) return false;
    Impl::Program& program = impl->programs[impl->Resolve(impl->pass->program)];
    impl->device->UseProgram(program.name);
    impl->Upload(program);
    return true;
}

bool Effect::EndPass()
{
    if (!impl->pass) return false;
    // Neither the program nor the states are undone here; End does both, which saves work between
    // passes.
    impl->pass = nullptr;
    return true;
}

bool Effect::End()
{
    if (!impl->begun) return false;
    // Also closes a pass left open, so that End alone is enough to leave the effect.
    impl->pass = nullptr;
    impl->begun = false;
    impl->device->UseProgram(0);
    impl->device->ApplyStates(impl->saved);
    return true;
}

EffectHandle Effect::GetParameterByName(EffectHandle parent, const char* name) const
{
    // Parameters have no members to search, so any parent is refused.
    if (parent || !name) return nullptr;
    for (const auto& parameter : impl->parameters)
        if (parameter->name == name) return parameter.get();
    return nullptr;
}

UINT Effect::ProgramCount() const
{
    // Includes the variants built so far, so the number can grow while drawing.
    return static_cast<UINT>(std::count_if(impl->programs.begin(), impl->programs.end(),
                                           [](const Impl::Program& p) { return p.name != 0; }));
}

UINT Effect::ParameterCount() const
{
    return static_cast<UINT>(impl->parameters.size());
}

namespace
{
// A handle of this effect, or nullptr (handles of another effect are refused).
EffectParameter* Writable(const Effect::Impl* owner, EffectHandle handle)
{
    // The owner is read through the pointer, so the handle has to come from GetParameterByName of
    // an effect that still exists; a technique's handle must not be passed.
    EffectParameter* p = static_cast<EffectParameter*>(const_cast<void*>(handle));
    return (p && p->owner == owner) ? p : nullptr;
}

// Copies into a parameter's storage; the version moves only when the value changed, so
// unchanged values are not sent again.
template <typename T> bool Store(EffectParameter& p, std::vector<T>& storage, const T* values, size_t count)
{
    // Longer input is cut to the parameter's size: the 16 floats of a matrix set on a vec4 store
    // the first 4. Shorter input leaves the remaining elements as they were.
    count = std::min(count, storage.size());
    // Compares bytes, not numbers: -0.0 after 0.0 counts as a change, and the same NaN set twice
    // does not.
    if (std::memcmp(storage.data(), values, count * sizeof(T)) != 0)
    {
        std::memcpy(storage.data(), values, count * sizeof(T));
        ++p.version;
    }
    return true;
}
} // namespace

bool Effect::SetMatrix(EffectHandle handle, const D3DXMATRIX* matrix)
{
    EffectParameter* p = Writable(impl.get(), handle);
    // The test on floats refuses integer parameters, whose store would take the bits for something
    // else.
    if (!p || !matrix || p->floats.empty()) return false;
    return Store(*p, p->floats, &matrix->m[0][0], 16);
}

bool Effect::SetValue(EffectHandle handle, const void* data, UINT bytes)
{
    EffectParameter* p = Writable(impl.get(), handle);
    if (!p || !data || p->type == GL_SAMPLER_2D) return false;
    // The data is taken as ints or floats to suit the parameter, with no conversion, so the caller
    // has to supply the matching type. Bytes beyond a whole element are ignored: 18 bytes store 4
    // values.
    if (!p->ints.empty()) return Store(*p, p->ints, static_cast<const int*>(data), bytes / sizeof(int));
    return Store(*p, p->floats, static_cast<const float*>(data), bytes / sizeof(float));
}

bool Effect::SetFloat(EffectHandle handle, float value)
{
    EffectParameter* p = Writable(impl.get(), handle);
    if (!p || p->type == GL_SAMPLER_2D) return false;
    if (!p->ints.empty())
    {
        // Converts by cutting off the fraction, so 2.9 is stored as 2 and -2.9 as -2.
        const int asInt = static_cast<int>(value);
        return Store(*p, p->ints, &asInt, 1);
    }
    return Store(*p, p->floats, &value, 1);
}

bool Effect::SetInt(EffectHandle handle, int value)
{
    EffectParameter* p = Writable(impl.get(), handle);
    if (!p || p->type == GL_SAMPLER_2D) return false;
    // Sets the first element only; the rest of an array or vector stays. SetFloat does the same.
    if (!p->ints.empty()) return Store(*p, p->ints, &value, 1);
    const float asFloat = static_cast<float>(value);
    return Store(*p, p->floats, &asFloat, 1);
}

bool Effect::SetVector(EffectHandle handle, const D3DXVECTOR4* vector)
{
    EffectParameter* p = Writable(impl.get(), handle);
    if (!p || !vector || p->floats.empty()) return false;
    const float values[4] = {vector->x, vector->y, vector->z, vector->w};
    return Store(*p, p->floats, values, 4);
}

bool Effect::SetTexture(EffectHandle handle, Texture* texture)
{
    EffectParameter* p = Writable(impl.get(), handle);
    if (!p || p->type != GL_SAMPLER_2D) return false;
    // A picture is read when a frame first draws with it.
    if (texture && impl->device && impl->device->Drawing()) texture->Ready();
    // Takes effect at the next BeginPass or CommitChanges. Since only the name is kept, the
    // texture must stay alive while the effect draws with it, or be replaced here first.
    p->texture = texture ? texture->GlName() : 0;
    return true;
}

bool Effect::GetFloat(EffectHandle handle, float* value) const
{
    const EffectParameter* p = Writable(impl.get(), handle);
    // Integer parameters are refused, not converted, unlike in SetFloat. The value comes from the
    // effect's own copy, so it is right even before it has been sent to OpenGL.
    if (!p || !value || p->floats.empty()) return false;
    *value = p->floats[0];
    return true;
}

bool Effect::GetInt(EffectHandle handle, int* value) const
{
    const EffectParameter* p = Writable(impl.get(), handle);
    if (!p || !value || p->ints.empty()) return false;
    *value = p->ints[0];
    return true;
}
} // namespace gfx
