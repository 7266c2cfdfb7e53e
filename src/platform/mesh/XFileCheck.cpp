/*
 * Walks the text of an ".x" file once, without building anything, and returns why it is refused,
 * or an empty string when it passes. Read cuts the text into tokens, and one method per block kind
 * consumes exactly the tokens its layout asks for, checking counts, index ranges and number sizes
 * on the way. The methods share one position and line counter, so each must leave the position
 * just past its block's closing brace. A failed check throws Refused, which CheckXFileText turns
 * into the returned text.
 */
#include "platform/mesh/XFileCheck.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
// No model of ours nests frames deeper than a few dozen.
constexpr int kMaxDepth = 64;

// Thrown from any depth of the walk and caught only in CheckXFileText, so no method has to pass a
// failure back. The text reads as a remark about the file.
struct Refused
{
    std::string why;
};

// The default kind is End, so a token returned untouched by Read means the text has run out.
// Braces carry no text, which is why the messages spell them out from the kind.
struct Token
{
    enum Kind
    {
        End,
        Open,
        Close,
        Whole,  // digits only
        Number, // any other decimal number
        Text,   // "..."
        Word
    } kind = End;
    std::string text;
    int line = 0;
};

// A reader of the text form's tokens and the layouts of the blocks the game's models use. The
// separators (';' and ',') carry no meaning here and are passed over: assimp insists on them and
// refuses a file without, which is safe; what is not safe is a count or an index it trusts.
class Checker
{
  public:
    // Only a reference is kept, so the string must outlive the checker.
    explicit Checker(const std::string& bytes) : bytes(bytes) {}

    void File()
    {
        for (Token t = Read(); t.kind != Token::End; t = Read())
        {
            // Kind throws for a word outside this list, so the last branch below can only be
            // AnimTicksPerSecond.
            const std::string kind = Kind(t, {"template", "Header", "Frame", "Mesh", "Material", "AnimationSet",
                                              "AnimTicksPerSecond"},
                                          "the file");
            // Templates branch off before Head, because Template reads its own name and brace and
            // then leaves the token reader aside.
            if (kind == "template")
            {
                Template();
                continue;
            }
            const std::string name = Head();
            // The comma joins the values and the closing brace into one statement, so both belong
            // to the branch without braces of their own. Material, Mesh and the other block
            // methods read their own closing brace.
            if (kind == "Header") Wholes(3, 65535), Close();
            else if (kind == "Frame") Frame(name, 1);
            else if (kind == "Mesh") Mesh();
            else if (kind == "Material") Material(), materials.insert(name);
            else if (kind == "AnimationSet") AnimationSet();
            else Wholes(1, 0xffffffffu), Close();
        }
        // Bones are compared with frames only after the last token, since a mesh may name a frame
        // that comes later in the file. Material names work differently: a list may refer only to
        // materials already read.
        for (const std::string& bone : bones)
            if (!frames.count(bone)) throw Refused{"its skin names the frame \"" + bone + "\", which it does not have"};
    }

  private:
    const std::string& bytes;
    std::size_t at = 16; // past "xof 0303txt 0032"
    int line = 1;
    std::set<std::string> frames, materials, bones;

    [[noreturn]] void Expected(const char* what, const Token& t) const
    {
        // Running out of text has a message of its own, as there is no token to quote. Quoted text
        // is cut to 40 characters so that a huge token cannot swell the message.
        if (t.kind == Token::End) throw Refused{"it ends inside a block (cut short?)"};
        const std::string found = t.kind == Token::Open ? "{" : t.kind == Token::Close ? "}" : t.text.substr(0, 40);
        throw Refused{std::string("expected ") + what + ", found \"" + found + "\" (line " + std::to_string(t.line) +
                      ")"};
    }

    void SkipBlanks()
    {
        while (at < bytes.size())
        {
            const char c = bytes[at];
            if (c == '\n') ++line;
            if (std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == ',')
                ++at;
            else if (c == '#' || (c == '/' && at + 1 < bytes.size() && bytes[at + 1] == '/'))
                while (at < bytes.size() && bytes[at] != '\n') ++at;
            else
                break;
        }
    }

    Token Read()
    {
        SkipBlanks();
        Token t;
        // Taken after the blanks, so the number is that of the line where the token starts.
        t.line = line;
        if (at >= bytes.size()) return t;
        const char c = bytes[at];
        if (c == '{' || c == '}')
        {
            ++at;
            t.kind = c == '{' ? Token::Open : Token::Close;
            return t;
        }
        if (c == '"')
        {
            // The text runs to the very next quote; a backslash does not escape one. Newlines are
            // among the control characters refused below, so the line counter needs no update
            // here.
            const std::size_t close = bytes.find('"', at + 1);
            if (close == std::string::npos) throw Refused{"a text that is never closed (line " + std::to_string(line) + ")"};
            t.kind = Token::Text;
            t.text = bytes.substr(at + 1, close - at - 1);
            for (const char k : t.text)
                if (static_cast<unsigned char>(k) < ' ')
                    throw Refused{"a text with a control character (line " + std::to_string(line) + ")"};
            at = close + 1;
            return t;
        }
        const std::size_t start = at;
        while (at < bytes.size())
        {
            const unsigned char k = static_cast<unsigned char>(bytes[at]);
            if (std::isalnum(k) || k == '_' || k == '-' || k == '+' || k == '.')
                ++at;
            else if (std::isspace(k) || k == ';' || k == ',' || k == '{' || k == '}' || k == '"' || k == '#' || k == '/')
                break;
            else
                throw Refused{"the character '" + std::string(1, static_cast<char>(k)) + "' (line " +
                              std::to_string(line) + ") is none of the format's"};
        }
        // Blanks, separators, '#', braces and quotes are dealt with above and foreign characters
        // throw, so the only character that can stop the loop at once is a '/' that starts no
        // comment.
        if (at == start) throw Refused{"a lone '/' (line " + std::to_string(line) + ")"};
        t.text = bytes.substr(start, at - start);
        t.kind = Token::Word;
        // Signs decide between the two kinds: "12" is Whole, while "-1" and "+1" are Number.
        // Counts and indices accept Whole alone, so a negative one is refused before any
        // conversion.
        if (t.text.find_first_not_of("0123456789") == std::string::npos)
            t.kind = Token::Whole;
        else if (IsNumber(t.text))
            t.kind = Token::Number;
        return t;
    }

    // [+-]digits[.digits][e[+-]digits], or with the digits after the point only.
    static bool IsNumber(const std::string& s)
    {
        std::size_t i = 0, digits = 0;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
        if (i < s.size() && s[i] == '.')
            for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++digits;
        if (digits == 0) return false;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
        {
            ++i;
            if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
            const std::size_t first = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i == first) return false;
        }
        return i == s.size();
    }

    // A whole number up to max.
    unsigned long long WholeUpTo(unsigned long long max, const char* what)
    {
        const Token t = Read();
        if (t.kind != Token::Whole) Expected(what, t);
        unsigned long long value = 0;
        for (const char d : t.text)
        {
            value = value * 10 + static_cast<unsigned>(d - '0');
            // Stopping at the first excess keeps the sum from wrapping round however many digits
            // follow. The callers' limits go up to 0xffffffff, and ten times that plus nine still
            // fits in 64 bits.
            if (value > max) break;
        }
        if (value > max)
            throw Refused{std::string(what) + " " + t.text.substr(0, 20) + " (line " + std::to_string(t.line) +
                          ") is more than " + std::to_string(max)};
        return value;
    }
    void Wholes(std::size_t n, unsigned long long max)
    {
        for (std::size_t i = 0; i < n; ++i) WholeUpTo(max, "a whole number");
    }
    // A count of items: every counted item takes two characters or more ("0,"), so no honest
    // count is larger than the file.
    std::size_t Count()
    {
        const Token t = Read();
        if (t.kind != Token::Whole) Expected("a count", t);
        // Nineteen digits always fit in 64 bits, so the length test has to come before the
        // conversion. In a file of 1000 bytes a count of 5000 is refused here, before Mesh sizes a
        // vector by it or a caller multiplies it.
        if (t.text.size() > 19 || std::strtoull(t.text.c_str(), nullptr, 10) > bytes.size())
            throw Refused{"it claims " + t.text.substr(0, 20) + " items in " + std::to_string(bytes.size()) + " bytes"};
        return static_cast<std::size_t>(std::strtoull(t.text.c_str(), nullptr, 10));
    }
    void Numbers(std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const Token t = Read();
            if (t.kind != Token::Whole && t.kind != Token::Number) Expected("a number", t);
            const double value = std::strtod(t.text.c_str(), nullptr);
            // The values must fit a float, not just a double: 1e39 is finite as a double but above
            // FLT_MAX, about 3.4e38, and is refused. 1e999 becomes infinity in strtod and fails
            // the first test.
            if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
                throw Refused{"the number " + t.text.substr(0, 40) + " (line " + std::to_string(t.line) + ") is too large"};
        }
    }
    void Close()
    {
        const Token t = Read();
        if (t.kind != Token::Close) Expected("the block's end", t);
    }
    // The block's kind, which must be one of those its parent holds.
    static std::string Kind(const Token& t, std::initializer_list<const char*> allowed, const char* parent)
    {
        // Only a bare word can name a block, matched with its exact case; the same letters in
        // quotes are refused.
        if (t.kind == Token::Word)
            for (const char* kind : allowed)
                if (t.text == kind) return t.text;
        if (t.kind == Token::End) throw Refused{"it ends inside a block (cut short?)"};
        const std::string found = t.kind == Token::Open ? "{" : t.kind == Token::Close ? "}" : t.text.substr(0, 40);
        throw Refused{"block \"" + found + "\" (line " + std::to_string(t.line) + ") is none of the format's in " + parent};
    }
    // The optional name after a block's kind, then its '{'.
    std::string Head()
    {
        Token t = Read();
        std::string name;
        // A name made of digits only counts as well, but one that reads as a signed or decimal
        // number does not and fails as a missing '{'.
        if (t.kind == Token::Word || t.kind == Token::Whole)
        {
            name = t.text;
            t = Read();
        }
        if (t.kind != Token::Open) Expected("'{'", t);
        return name;
    }
    // "{ Name }", its '{' read.
    std::string Reference()
    {
        const Token t = Read();
        if (t.kind != Token::Word && t.kind != Token::Whole) Expected("a name", t);
        Close();
        return t.text;
    }
    // Templates describe layouts; the reader knows them already. Their text has no blocks.
    void Template()
    {
        Head();
        // The body is searched as raw bytes, because template text holds characters such as '<'
        // and '[' that Read refuses. The line counter is then brought up to date by hand for the
        // part passed over.
        const std::size_t end = bytes.find_first_of("{}", at);
        if (end == std::string::npos) throw Refused{"it ends inside a block (cut short?)"};
        if (bytes[end] == '{') throw Refused{"a template holds a block (line " + std::to_string(line) + ")"};
        for (std::size_t i = at; i < end; ++i) line += bytes[i] == '\n';
        at = end + 1;
    }

    void Frame(const std::string& name, int depth)
    {
        // Frame calls itself for each child, so this limit also bounds the stack a file can use.
        // File starts at depth 1: the 64th nested frame passes and the 65th is refused.
        if (depth > kMaxDepth) throw Refused{"nested deeper than " + std::to_string(kMaxDepth) + " blocks"};
        frames.insert(name);
        for (Token t = Read(); t.kind != Token::Close; t = Read())
        {
            const std::string kind = Kind(t, {"FrameTransformMatrix", "Frame", "Mesh"}, "a Frame");
            const std::string child = Head();
            if (kind == "FrameTransformMatrix") Numbers(16), Close();
            else if (kind == "Frame") Frame(child, depth + 1);
            else Mesh();
        }
    }

    void Mesh()
    {
        const std::size_t vertices = Count();
        Numbers(vertices * 3);
        // The corner count of every face is kept, because MeshNormals must repeat the same counts
        // in the same order.
        std::vector<std::size_t> corners(Count());
        for (std::size_t& n : corners)
        {
            n = Count();
            // A triangle is the smallest face accepted; larger polygons pass as they are, with no
            // upper limit but that of Count.
            if (n < 3) throw Refused{"a face with " + std::to_string(n) + " corners (line " + std::to_string(line) + ")"};
            Indices(n, vertices, "vertex");
        }
        std::set<std::string> seen;
        for (Token t = Read(); t.kind != Token::Close; t = Read())
        {
            const std::string kind = Kind(t, {"MeshNormals", "MeshTextureCoords", "MeshMaterialList", "MeshVertexColors",
                                              "XSkinMeshHeader", "SkinWeights"},
                                          "a Mesh");
            // SkinWeights may repeat, as each such block describes one bone. A second block of
            // another kind would give the same vertices or faces two sets of data.
            if (kind != "SkinWeights" && !seen.insert(kind).second)
                throw Refused{"a mesh with a second " + kind + " (line " + std::to_string(t.line) + ")"};
            Head();
            if (kind == "MeshNormals") Normals(corners);
            else if (kind == "MeshTextureCoords") Coordinates(vertices);
            else if (kind == "MeshMaterialList") MaterialList(corners.size());
            else if (kind == "MeshVertexColors") Colours(vertices);
            else if (kind == "XSkinMeshHeader") Wholes(3, 65535), Close();
            else Skin(vertices);
        }
    }
    void Indices(std::size_t n, std::size_t size, const char* of)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const unsigned long long index = WholeUpTo(0xffffffffu, "an index");
            // Valid indices run from 0 to size - 1: with 8 vertices 7 passes and 8 is refused.
            // With a size of 0 no index can pass, so only an empty list gets through.
            if (index >= size)
                throw Refused{std::string("it names ") + of + " " + std::to_string(index) + " of " +
                              std::to_string(size) + " (line " + std::to_string(line) + ")"};
        }
    }
    // One normal face for each face of the mesh, with as many corners.
    void Normals(const std::vector<std::size_t>& corners)
    {
        // The number of normals is free and need not match the vertices, so the face indices below
        // are held against this count and not against the mesh's.
        const std::size_t normals = Count();
        Numbers(normals * 3);
        const std::size_t faces = Count();
        if (faces != corners.size())
            throw Refused{"its normals have " + std::to_string(faces) + " faces for the mesh's " +
                          std::to_string(corners.size()) + " (line " + std::to_string(line) + ")"};
        for (const std::size_t n : corners)
        {
            if (Count() != n) throw Refused{"a normal face's corners are not its face's (line " + std::to_string(line) + ")"};
            Indices(n, normals, "normal");
        }
        Close();
    }
    void Coordinates(std::size_t vertices)
    {
        const std::size_t n = Count();
        if (n != vertices)
            throw Refused{std::to_string(n) + " texture coordinates for " + std::to_string(vertices) +
                          " vertices (line " + std::to_string(line) + ")"};
        Numbers(n * 2);
        Close();
    }
    void Colours(std::size_t vertices)
    {
        const std::size_t n = Count();
        // Each entry is a vertex index followed by four colour values, so the entries need not
        // follow the order of the vertices.
        for (std::size_t i = 0; i < n; ++i)
        {
            Indices(1, vertices, "vertex");
            Numbers(4);
        }
        Close();
    }
    // The face's material indices (one a face, or one for all), each a material of the list,
    // and then the list's materials, each given here or named from the file's own.
    void MaterialList(std::size_t faces)
    {
        const std::size_t count = Count();
        const std::size_t indices = Count();
        // A mesh of 12 faces may give 12 indices, or a single one for all of them. The first count
        // read is the number of materials, and it is the range the indices are checked against.
        if (indices != faces && indices != 1)
            throw Refused{std::to_string(indices) + " material indices for " + std::to_string(faces) + " faces (line " +
                          std::to_string(line) + ")"};
        Indices(indices, count, "material");
        std::size_t given = 0;
        // The increment stands in the loop header so that it also runs on `continue`: references
        // and materials written out in place count alike towards the total.
        for (Token t = Read(); t.kind != Token::Close; t = Read(), ++given)
        {
            if (t.kind == Token::Open)
            {
                const std::string name = Reference();
                // Only materials at the top level of the file are in the set; those written inside
                // a list are not added, so another list cannot refer to them.
                if (!materials.count(name))
                    throw Refused{"its material list names \"" + name + "\", which it does not have (line " +
                                  std::to_string(t.line) + ")"};
                continue;
            }
            Kind(t, {"Material"}, "a MeshMaterialList");
            Head();
            Material();
        }
        if (given != count)
            throw Refused{"a material list of " + std::to_string(count) + " materials gives " + std::to_string(given) +
                          " (line " + std::to_string(line) + ")"};
    }
    // Colour, power, specular and emissive colours, then at most a texture's file name.
    void Material()
    {
        Numbers(4 + 1 + 3 + 3);
        for (Token t = Read(); t.kind != Token::Close; t = Read())
        {
            Kind(t, {"TextureFilename", "TextureFileName"}, "a Material");
            Head();
            const Token name = Read();
            if (name.kind != Token::Text) Expected("a file name in quotes", name);
            Close();
        }
    }
    void Skin(std::size_t vertices)
    {
        const Token bone = Read();
        // An empty name is refused at once, since File later looks up each name gathered here
        // among the frames.
        if (bone.kind != Token::Text || bone.text.empty()) Expected("a frame's name in quotes", bone);
        bones.insert(bone.text);
        const std::size_t n = Count();
        Indices(n, vertices, "vertex");
        // One weight per listed vertex, then the 16 values of the offset matrix: a bone with 10
        // vertices has 26 numbers left to read.
        Numbers(n + 16);
        Close();
    }

    void AnimationSet()
    {
        for (Token t = Read(); t.kind != Token::Close; t = Read())
        {
            Kind(t, {"Animation"}, "an AnimationSet");
            Head();
            for (Token u = Read(); u.kind != Token::Close; u = Read())
            {
                // A bare '{' holds the name of the frame to be animated. It may stand before,
                // between or after the keys, and only its form is checked here.
                if (u.kind == Token::Open)
                {
                    Reference();
                    continue;
                }
                const std::string kind = Kind(u, {"AnimationKey", "AnimationOptions"}, "an Animation");
                Head();
                // Two switches, each 0 or 1.
                if (kind == "AnimationOptions") Wholes(2, 1), Close();
                else Key();
            }
        }
    }
    // Its type (0 rotation, 1 scale, 2 position, 3 and 4 matrix), then its keys, each a time and
    // as many values as the type has.
    void Key()
    {
        static constexpr std::size_t kValues[] = {4, 3, 3, 16, 16};
        // The limit of 4 matches the last entry of kValues, so the type can index the table
        // without another check. A sixth type would need both changed.
        const std::size_t type = static_cast<std::size_t>(WholeUpTo(4, "a key type"));
        const std::size_t keys = Count();
        for (std::size_t k = 0; k < keys; ++k)
        {
            WholeUpTo(0xffffffffu, "a key's time");
            // Each key states its own number of values, which has to agree with the type: a
            // rotation key at time 0 reads as 0, then 4, then four numbers. A position key that
            // says 4 is refused, as kValues[2] is 3.
            if (Count() != kValues[type])
                throw Refused{"a key of type " + std::to_string(type) + " without its " + std::to_string(kValues[type]) +
                              " values (line " + std::to_string(line) + ")"};
            Numbers(kValues[type]);
        }
        Close();
    }
};
} // namespace

std::string CheckXFileText(const std::string& bytes)
{
    // The length is tested first because the header takes 16 bytes, the point where the checker
    // starts reading, and the comparison at offset 8 below needs them present. The four characters
    // after "xof " and the last four of the header are not looked at.
    if (bytes.size() < 16 || bytes.compare(0, 4, "xof ") != 0) return "not a \".x\" file";
    if (bytes.compare(8, 4, "txt ") != 0) return "only the text form of \".x\" is read";
    try
    {
        Checker(bytes).File();
    }
    catch (const Refused& refused)
    {
        return refused.why;
    }
    return {};
}
