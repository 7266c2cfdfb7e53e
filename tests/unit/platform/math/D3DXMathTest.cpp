/*
 * Checks the D3DX maths types and functions with GoogleTest, comparing results with hand-worked
 * numbers. Results made only of exactly representable floats are mostly compared with EXPECT_EQ,
 * while those that involve roots, sines or divisions go through the Near overloads, which allow a
 * small absolute error. Small wrappers return matrices and transformed points by value so that
 * calls can be nested inside an expectation. The tests run from types and colours through vectors
 * and matrices to quaternions and planes, and later ones lean on behaviour pinned earlier, such as
 * zeroed defaults, multiply order and outputs that alias inputs.
 */
#include "platform/math/D3DXMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>

// Readable failure messages (the types also convert to pointers, which is all gtest would print).
void PrintTo(const D3DXVECTOR2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
// gtest finds these overloads by argument-dependent lookup, so they sit at global scope beside the
// D3DX types. Inside the anonymous namespace further down, gtest's own templates would not see
// them.
void PrintTo(const D3DXVECTOR3& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
void PrintTo(const D3DXVECTOR4& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
void PrintTo(const D3DXQUATERNION& q, std::ostream* os)
{
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
void PrintTo(const D3DXPLANE& p, std::ostream* os)
{
    *os << "(" << p.a << ", " << p.b << ", " << p.c << ", " << p.d << ")";
}
void PrintTo(const D3DXCOLOR& c, std::ostream* os)
{
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
void PrintTo(const D3DXMATRIX& m, std::ostream* os)
{
    // The first row opens the bracket and the later rows are set off by a bar, so a matrix prints
    // on one line as [row | row | row | row].
    for (int r = 0; r < 4; ++r)
        *os << (r ? " | " : "[") << m(r, 0) << " " << m(r, 1) << " " << m(r, 2) << " " << m(r, 3);
    *os << "]";
}

// Every expected value below was worked out by hand from the conventions: row vectors on the
// left, translation in row 4, left-handed, q1 * q2 = q1 then q2, depth 0..1.

namespace
{
// This tolerance is absolute, not relative. At 1.0 it spans about 84 float steps, but from 128
// upwards neighbouring floats are already more than 1e-5 apart, so a test with large entries has
// to pass its own eps.
constexpr float kEps = 1e-5f;
// Sine and cosine of 45 degrees, about 0.7071. A quaternion stores half the angle, so this is the
// value that appears in quarter-turn quaternions.
const float kHalfSqrt2 = std::sqrt(0.5f);
const float kSqrt3 = std::sqrt(3.0f);

::testing::AssertionResult Near(const D3DXVECTOR3& got, const D3DXVECTOR3& want, float eps = kEps)
{
    // A comparison with NaN is false, so a NaN component falls through to the failure below
    // instead of counting as close.
    if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps &&
        std::fabs(got.z - want.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult Near(const D3DXVECTOR4& got, const D3DXVECTOR4& want, float eps = kEps)
{
    // The test is written as !(difference <= eps) rather than difference > eps because both
    // comparisons are false for NaN, and only the negated form then reports a failure.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(got[i] - want[i]) <= eps))
            return ::testing::AssertionFailure()
                   << "got (" << got.x << ", " << got.y << ", " << got.z << ", " << got.w << "), want ("
                   << want.x << ", " << want.y << ", " << want.z << ", " << want.w << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const D3DXQUATERNION& got, const D3DXQUATERNION& want, float eps = kEps)
{
    // The comparison is by component and sign. q and -q describe the same rotation but do not
    // match here, so a caller that can get either sign must flip one first, as the
    // matrix-to-quaternion test does.
    return Near(D3DXVECTOR4(got.x, got.y, got.z, got.w), D3DXVECTOR4(want.x, want.y, want.z, want.w), eps);
}

::testing::AssertionResult Near(const D3DXPLANE& got, const D3DXPLANE& want, float eps = kEps)
{
    // Compares raw coefficients, so two planes that cover the same points but are scaled
    // differently, such as (0, 1, 0, -2) and (0, 2, 0, -4), do not match.
    return Near(D3DXVECTOR4(got.a, got.b, got.c, got.d), D3DXVECTOR4(want.a, want.b, want.c, want.d), eps);
}

::testing::AssertionResult Near(const D3DXMATRIX& got, const D3DXMATRIX& want, float eps = kEps)
{
    // Stops at the first element that is off and names it with one-based digits, so r = 3, c = 0
    // is reported as _41, the same spelling as the matrix member.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(got(r, c) - want(r, c)) <= eps))
                return ::testing::AssertionFailure()
                       << "element _" << r + 1 << c + 1 << " is " << got(r, c) << ", want " << want(r, c);
    return ::testing::AssertionSuccess();
}

// The D3DX functions return the address of their output, so dereferencing the result copies the
// local before it goes out of scope. The matrix wrappers below work the same way.
D3DXVECTOR3 TransformCoord(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    return *D3DXVec3TransformCoord(&out, &v, &m);
}

D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}

D3DXMATRIX Translation(float x, float y, float z)
{
    D3DXMATRIX m;
    return *D3DXMatrixTranslation(&m, x, y, z);
}

D3DXMATRIX Scaling(float x, float y, float z)
{
    D3DXMATRIX m;
    return *D3DXMatrixScaling(&m, x, y, z);
}

// The angle is in radians, and a positive one turns +z towards +x.
D3DXMATRIX RotationY(float a)
{
    D3DXMATRIX m;
    return *D3DXMatrixRotationY(&m, a);
}

// Rotates v the quaternion way, q v q^-1, written with D3DX's multiply order.
D3DXVECTOR3 RotateByQuaternion(const D3DXVECTOR3& v, const D3DXQUATERNION& q)
{
    // The vector travels as a quaternion with w = 0, and the rotated vector comes back in x, y and
    // z.
    const D3DXQUATERNION p(v.x, v.y, v.z, 0.0f);
    D3DXQUATERNION conj, r;
    D3DXQuaternionConjugate(&conj, &q);
    // D3DX multiplies in the order the rotations are applied, so conjugate, p, q here is the
    // textbook product q p q^-1. The conjugate equals the inverse only for a unit quaternion; a q
    // of length 2 would also scale the vector by 4.
    D3DXQuaternionMultiply(&r, &conj, &p);
    // r is both output and first input, which relies on the multiply reading its inputs before it
    // overwrites them. The quaternion multiply test checks exactly that.
    D3DXQuaternionMultiply(&r, &r, &q);
    return D3DXVECTOR3(r.x, r.y, r.z);
}

// A dense matrix with a projective column, so nothing in an inverse or product is trivially zero.
const D3DXMATRIX kDense(2, 1, 0, 0.5f, -1, 3, 1, 0, 0.5f, 0, 4, -1, 7, -2, 3, 2);
} // namespace

// ---------------------------------------------------------------------------------------------
// Types and operators
// ---------------------------------------------------------------------------------------------

TEST(D3DXMathTypes, LayoutsMatchWhatVertexBuffersAndShadersRead)
{
    // The sizes equal four bytes per float, which leaves no room for padding or a virtual table
    // pointer. Code that steps through these types as plain float arrays depends on it.
    EXPECT_EQ(sizeof(D3DXVECTOR2), 8u);
    EXPECT_EQ(sizeof(D3DXVECTOR3), 12u);
    EXPECT_EQ(sizeof(D3DXVECTOR4), 16u);
    EXPECT_EQ(sizeof(D3DXQUATERNION), 16u);
    EXPECT_EQ(sizeof(D3DXPLANE), 16u);
    EXPECT_EQ(sizeof(D3DXCOLOR), 16u);
    EXPECT_EQ(sizeof(D3DXMATRIX), 64u);

    // Element (r, c), counted from zero, holds 4r + c + 1, so each access path can be checked by
    // arithmetic: _43 is row 3, column 2, giving 12 + 2 + 1 = 15, and flat index 6 is row 1,
    // column 2, giving 7.
    const float rowMajor[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const D3DXMATRIX m(rowMajor);
    EXPECT_EQ(m._12, 2.0f);
    EXPECT_EQ(m._21, 5.0f);
    EXPECT_EQ(m._43, 15.0f);
    EXPECT_EQ(m.m[2][3], 12.0f);
    EXPECT_EQ(m(3, 0), 13.0f);
    EXPECT_EQ(static_cast<const float*>(m)[6], 7.0f);

    // The call operator on a non-const matrix must return a reference, otherwise the write would
    // be lost. Its indices start at zero while the member names start at one, so (1, 2) is _23.
    D3DXMATRIX w;
    w(1, 2) = 9.0f;
    EXPECT_EQ(w._23, 9.0f);
}

TEST(D3DXMathTypes, DefaultsAreZeroAndConstructorsFillInOrder)
{
    // Later tests declare vectors, quaternions and planes named zero without an initialiser and
    // use them as zero inputs, so they depend on default construction clearing the components.
    EXPECT_EQ(D3DXVECTOR3(), D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(D3DXQUATERNION(), D3DXQUATERNION(0, 0, 0, 0));
    EXPECT_EQ(D3DXCOLOR(), D3DXCOLOR(0, 0, 0, 0));
    EXPECT_EQ(D3DXMATRIX(), D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    // The same four floats feed each type. The three-component vector takes the first three and
    // the two-component one the first two, and the colour keeps -2 and 4 as they are, because
    // construction does not clamp.
    const float f[4] = {1.5f, -2.0f, 3.0f, 4.0f};
    const D3DXVECTOR3 v(f);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.0f);
    const float* p = v;
    EXPECT_EQ(p[2], 3.0f);
    EXPECT_EQ(D3DXVECTOR4(f), D3DXVECTOR4(1.5f, -2.0f, 3.0f, 4.0f));
    EXPECT_EQ(D3DXVECTOR4(v, 9.0f), D3DXVECTOR4(1.5f, -2.0f, 3.0f, 9.0f));
    EXPECT_EQ(D3DXQUATERNION(f), D3DXQUATERNION(1.5f, -2.0f, 3.0f, 4.0f));
    EXPECT_EQ(D3DXPLANE(f), D3DXPLANE(1.5f, -2.0f, 3.0f, 4.0f));
    EXPECT_EQ(D3DXCOLOR(f), D3DXCOLOR(1.5f, -2.0f, 3.0f, 4.0f));
    EXPECT_EQ(D3DXVECTOR2(f), D3DXVECTOR2(1.5f, -2.0f));
}

TEST(D3DXMathTypes, VectorArithmetic)
{
    // The operands are small integers and the scale factors powers of two, so the results are
    // exact in float and EXPECT_EQ can be used without a tolerance.
    const D3DXVECTOR3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, D3DXVECTOR3(5, -3, 9));
    EXPECT_EQ(a - b, D3DXVECTOR3(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, D3DXVECTOR3(2, 4, 6));
    EXPECT_EQ(2.0f * a, D3DXVECTOR3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, D3DXVECTOR3(2, -2.5f, 3));
    EXPECT_EQ(-a, D3DXVECTOR3(-1, -2, -3));
    EXPECT_EQ(+a, a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a != a);

    // c is carried through the compound operators and must come back to b: adding b and taking
    // away a leaves b, then halving and dividing by 0.5 cancel out.
    D3DXVECTOR3 c = a;
    c += b;
    EXPECT_EQ(c, D3DXVECTOR3(5, -3, 9));
    c -= a;
    EXPECT_EQ(c, b);
    c *= 0.5f;
    EXPECT_EQ(c, D3DXVECTOR3(2, -2.5f, 3));
    c /= 0.5f;
    EXPECT_EQ(c, b);

    const D3DXVECTOR2 u(1, 2), w(3, -1);
    EXPECT_EQ(u + w, D3DXVECTOR2(4, 1));
    EXPECT_EQ(u - w, D3DXVECTOR2(-2, 3));
    // Unary minus binds before the multiplication, so this negates u first and then scales it by
    // 3.
    EXPECT_EQ(-u * 3.0f, D3DXVECTOR2(-3, -6));
    EXPECT_EQ(w / 2.0f, D3DXVECTOR2(1.5f, -0.5f));

    const D3DXVECTOR4 p(1, 2, 3, 4), q(1, 1, 1, 1);
    EXPECT_EQ(p + q, D3DXVECTOR4(2, 3, 4, 5));
    EXPECT_EQ(p - q, D3DXVECTOR4(0, 1, 2, 3));
    EXPECT_EQ(0.5f * p, D3DXVECTOR4(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(-p / 2.0f, D3DXVECTOR4(-0.5f, -1, -1.5f, -2));
}

TEST(D3DXMathTypes, MatrixArithmetic)
{
    // The top left element of the square is 1*1 + 2*5 + 3*9 + 4*13 = 90. Squaring cannot show
    // which operand comes first, so the scale and translation products that follow use a pair that
    // does not commute.
    const D3DXMATRIX a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Row i of a times column j of a.
    EXPECT_EQ(a * a,
              D3DXMATRIX(90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600));

    // Scale then translate keeps the translation as given; the other way round scales it.
    EXPECT_EQ(Scaling(2, 3, 4) * Translation(1, 2, 3),
              D3DXMATRIX(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1));
    // The translation row passes through the scale: (1, 2, 3) becomes (1*2, 2*3, 3*4) = (2, 6,
    // 12).
    EXPECT_EQ(Translation(1, 2, 3) * Scaling(2, 3, 4),
              D3DXMATRIX(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1));

    // m *= s must mean m = m * s, with the new matrix applied after the old one. The reverse order
    // would leave the translation row at (1, 2, 3).
    D3DXMATRIX m = Translation(1, 2, 3);
    m *= Scaling(2, 3, 4);
    EXPECT_EQ(m, Translation(1, 2, 3) * Scaling(2, 3, 4));

    const D3DXMATRIX i = Identity();
    EXPECT_EQ(i + i, 2.0f * i);
    EXPECT_EQ((i * 3.0f) - i, i / 0.5f);
    EXPECT_EQ(-i, i * -1.0f);
    EXPECT_TRUE(a != i);
    // The factor on the identity goes 1, 2, 1, 4, 2, so the result is twice the identity.
    D3DXMATRIX s = i;
    s += i;
    s -= i;
    s *= 4.0f;
    s /= 2.0f;
    EXPECT_EQ(s, i * 2.0f);
}

TEST(D3DXMathTypes, QuaternionPlaneAndColourArithmetic)
{
    const D3DXQUATERNION q(1, 2, 3, 4), r(0.5f, 0, -1, 2);
    EXPECT_EQ(q + r, D3DXQUATERNION(1.5f, 2, 2, 6));
    EXPECT_EQ(q - r, D3DXQUATERNION(0.5f, 2, 4, 2));
    EXPECT_EQ(2.0f * q, D3DXQUATERNION(2, 4, 6, 8));
    EXPECT_EQ(-q / 2.0f, D3DXQUATERNION(-0.5f, -1, -1.5f, -2));

    // Scaling a plane keeps the same points on it but scales the distances it reports, and
    // negating it swaps its front and back sides.
    const D3DXPLANE p(0, 1, 0, -2);
    EXPECT_EQ(p * 3.0f, D3DXPLANE(0, 3, 0, -6));
    EXPECT_EQ(-p, D3DXPLANE(0, -1, 0, 2));

    // Colour arithmetic does not clamp: the alphas add up to 1.5. Limiting to 0..1 happens only
    // when a colour is packed into a DWORD.
    const D3DXCOLOR c(0.5f, 0.25f, 1, 1), d(0.25f, 0.25f, 0, 0.5f);
    EXPECT_EQ(c + d, D3DXCOLOR(0.75f, 0.5f, 1, 1.5f));
    EXPECT_EQ(c - d, D3DXCOLOR(0.25f, 0, 1, 0.5f));
    EXPECT_EQ(c * 2.0f, D3DXCOLOR(1, 0.5f, 2, 2));
    EXPECT_EQ(c / 2.0f, D3DXCOLOR(0.25f, 0.125f, 0.5f, 0.5f));
}

// ---------------------------------------------------------------------------------------------
// Packed colours and constants
// ---------------------------------------------------------------------------------------------

TEST(D3DXMathColour, PackedMacrosPutAlphaInTheTopByte)
{
    // The ARGB and RGBA macros differ only in where alpha stands in the argument list. Both calls
    // describe alpha 0x12 with red 0x34, so they must give the same packed value.
    EXPECT_EQ(D3DCOLOR_ARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_EQ(D3DCOLOR_RGBA(0x34, 0x56, 0x78, 0x12), 0x12345678u);
    EXPECT_EQ(D3DCOLOR_XRGB(1, 2, 3), 0xFF010203u);
    EXPECT_EQ(D3DCOLOR_ARGB(0x1FF, 0, 0, 0x100), 0xFF000000u); // each channel keeps its low byte
    // This macro truncates: 0.5 * 255 = 127.5 becomes 127, or 0x7F. Converting a D3DXCOLOR rounds
    // the same value up to 0x80, so the two routes can differ by one.
    EXPECT_EQ(D3DCOLOR_COLORVALUE(1.0f, 0.0f, 0.5f, 1.0f), 0xFFFF007Fu);
}

TEST(D3DXMathColour, ConvertsToAndFromPackedArgb)
{
    // The bytes from the top are alpha 0x80 = 128, red 0xFF = 255, green 0x40 = 64 and blue 0.
    // Each is divided by 255, not 256, so that 0xFF becomes exactly 1.0.
    const D3DXCOLOR c(D3DCOLOR(0x80FF4000u));
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);

    struct Case
    {
        D3DXCOLOR colour;
        DWORD packed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are rounded to the nearest byte: in the first row blue is 0.25 * 255 = 63.75, which
    // becomes 64, or 0x40. In the second row 2.0 is held at 0xFF while -1.0 and NaN both give
    // 0x00.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.25f, 0.75f}, 0xBFFF8040u}, // 0.75 * 255 = 191.25, 0.5 * 255 = 127.5 rounds up
        {{2.0f, -1.0f, nan, 0.5f}, 0x80FF0000u},   // clamped; NaN counts as nothing
        {{0, 0, 0, 0}, 0x00000000u},
        {{1, 1, 1, 1}, 0xFFFFFFFFu},
    };
    for (const Case& k : cases)
        EXPECT_EQ(static_cast<DWORD>(k.colour), k.packed) << std::hex << k.packed;

    // Unpacking and packing again must return the same bits. Alpha climbs through all 256 byte
    // values while red runs down through them, so a byte that rounded to its neighbour would show
    // up in two channels.
    for (DWORD i = 0; i < 256; ++i)
    {
        const D3DCOLOR packed = D3DCOLOR_ARGB(i, 255 - i, i / 2, 7);
        EXPECT_EQ(static_cast<DWORD>(D3DXCOLOR(packed)), packed) << i;
    }
}

TEST(D3DXMathColour, Helpers)
{
    const D3DXCOLOR a(1.0f, 0.5f, 0.0f, 1.0f), b(0.5f, 0.5f, 1.0f, 0.5f);
    D3DXCOLOR out;
    // The helpers leave results outside 0..1 alone: this sum reaches 1.5 and the subtraction below
    // reaches -1.
    EXPECT_EQ(*D3DXColorAdd(&out, &a, &b), D3DXCOLOR(1.5f, 1.0f, 1.0f, 1.5f));
    EXPECT_EQ(*D3DXColorSubtract(&out, &a, &b), D3DXCOLOR(0.5f, 0.0f, -1.0f, 0.5f));
    EXPECT_EQ(*D3DXColorScale(&out, &a, 0.5f), D3DXCOLOR(0.5f, 0.25f, 0.0f, 0.5f));
    EXPECT_EQ(*D3DXColorModulate(&out, &a, &b), D3DXCOLOR(0.5f, 0.25f, 0.0f, 0.5f));
    EXPECT_EQ(*D3DXColorLerp(&out, &a, &b, 0.5f), D3DXCOLOR(0.75f, 0.5f, 0.5f, 0.75f));
    // Only the colour channels are inverted, as 1 - c; alpha is carried over unchanged.
    EXPECT_EQ(*D3DXColorNegative(&out, &a), D3DXCOLOR(0.0f, 0.5f, 1.0f, 1.0f));

    // Saturation 0 is the luminance grey (0.2125 r + 0.7154 g + 0.0721 b); contrast 0 is mid grey.
    const D3DXCOLOR red(1, 0, 0, 0.5f);
    // Pure red has a luminance of 0.2125, so with no saturation the three channels all settle
    // there, while alpha stays at 0.5.
    D3DXColorAdjustSaturation(&out, &red, 0.0f);
    EXPECT_NEAR(out.r, 0.2125f, kEps);
    EXPECT_NEAR(out.g, 0.2125f, kEps);
    EXPECT_NEAR(out.b, 0.2125f, kEps);
    EXPECT_EQ(out.a, 0.5f);
    EXPECT_EQ(*D3DXColorAdjustSaturation(&out, &red, 1.0f), red);
    EXPECT_EQ(*D3DXColorAdjustContrast(&out, &a, 0.0f), D3DXCOLOR(0.5f, 0.5f, 0.5f, 1.0f));
    // Contrast moves each channel away from 0.5: 0.5 + 2 * (1 - 0.5) = 1.5 for red and 0.5 + 2 *
    // (0 - 0.5) = -0.5 for blue, while green already sits at 0.5 and does not move.
    EXPECT_EQ(*D3DXColorAdjustContrast(&out, &a, 2.0f), D3DXCOLOR(1.5f, 0.5f, -0.5f, 1.0f));
}

TEST(D3DXMathConstants, AnglesConvert)
{
    EXPECT_NEAR(D3DX_PI, 3.14159265f, 1e-6f);
    EXPECT_NEAR(D3DX_1BYPI * D3DX_PI, 1.0f, 1e-6f);
    EXPECT_NEAR(D3DXToRadian(180.0f), D3DX_PI, 1e-6f);
    EXPECT_NEAR(D3DXToRadian(-45.0f), -D3DX_PI / 4, 1e-6f);
    // The tolerance is wider here because floats near 90 are about 7.6e-6 apart, so 1e-6 would
    // demand an exact match.
    EXPECT_NEAR(D3DXToDegree(D3DX_PI / 2), 90.0f, 1e-4f);
    // Checked by the compiler, so this also requires the conversion to be usable in a constant
    // expression.
    static_assert(D3DXToDegree(0.0f) == 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------------------------

TEST(D3DXMathVector3, ProductsAndLengths)
{
    const D3DXVECTOR3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(D3DXVec3Dot(&a, &b), 12.0f);
    // 4 + 9 + 36 = 49, a perfect square, so the length is exact and needs no tolerance.
    const D3DXVECTOR3 seven(2, 3, 6);
    EXPECT_EQ(D3DXVec3Length(&seven), 7.0f);
    EXPECT_EQ(D3DXVec3LengthSq(&seven), 49.0f);

    struct Case
    {
        D3DXVECTOR3 a, b, cross;
    };
    // Following the cycle x, y, z gives a positive axis, and swapping the operands flips the sign.
    // The last row gives 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& k : cases)
    {
        D3DXVECTOR3 out;
        EXPECT_EQ(*D3DXVec3Cross(&out, &k.a, &k.b), k.cross);
        D3DXVECTOR3 inPlace = k.a; // out may be an input
        // The y and z results still need the old x of the first operand, so the function must
        // finish reading before it stores. Storing x straight away would spoil the other two
        // components.
        EXPECT_EQ(*D3DXVec3Cross(&inPlace, &inPlace, &k.b), k.cross);
    }
}

TEST(D3DXMathVector3, NormalizeKeepsDirectionAndZeroStaysZero)
{
    struct Case
    {
        D3DXVECTOR3 in, out;
    };
    // The zero vector has no direction and comes back as zero rather than as NaN from 0 / 0. The
    // last row guards the other side of that rule: 1e-20 squared is 1e-40, below the smallest
    // normal float, yet the vector must still normalise to unit length and not be taken for zero.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -5, 0}, {0, -1, 0}},
        {{2, 3, 6}, {2.0f / 7, 3.0f / 7, 6.0f / 7}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-20f, 0, 0}, {1, 0, 0}},
    };
    for (const Case& k : cases)
    {
        D3DXVECTOR3 v = k.in;
        EXPECT_TRUE(Near(*D3DXVec3Normalize(&v, &v), k.out));
    }
}

TEST(D3DXMathVector3, ComponentwiseAndInterpolation)
{
    const D3DXVECTOR3 a(1, 5, -3), b(2, -1, 0);
    D3DXVECTOR3 out;
    // Each component is chosen on its own, so the result can mix the inputs: x comes from a, y
    // from b and z from a.
    EXPECT_EQ(*D3DXVec3Minimize(&out, &a, &b), D3DXVECTOR3(1, -1, -3));
    EXPECT_EQ(*D3DXVec3Maximize(&out, &a, &b), D3DXVECTOR3(2, 5, 0));
    EXPECT_EQ(*D3DXVec3Add(&out, &a, &b), D3DXVECTOR3(3, 4, -3));
    EXPECT_EQ(*D3DXVec3Subtract(&out, &a, &b), D3DXVECTOR3(-1, 6, -3));
    EXPECT_EQ(*D3DXVec3Scale(&out, &a, -2.0f), D3DXVECTOR3(-2, -10, 6));

    const D3DXVECTOR3 zero(0, 0, 0), far(10, -20, 4);
    EXPECT_EQ(*D3DXVec3Lerp(&out, &zero, &far, 0.25f), D3DXVECTOR3(2.5f, -5, 1));
    EXPECT_EQ(*D3DXVec3Lerp(&out, &zero, &far, 1.0f), far);

    // Hermite with flat tangents is symmetric; its ends are the two points.
    const D3DXVECTOR3 flat(0, 0, 0);
    // The arguments alternate point, tangent, point, tangent. With zero tangents the two points
    // weigh 0.5 each at s = 0.5, which gives half of far.
    EXPECT_TRUE(Near(*D3DXVec3Hermite(&out, &zero, &flat, &far, &flat, 0.5f), D3DXVECTOR3(5, -10, 2)));
    // The tangents a and b are not zero here, so hitting the end points exactly shows that the
    // tangent weights vanish at s = 0 and s = 1.
    EXPECT_TRUE(Near(*D3DXVec3Hermite(&out, &zero, &a, &far, &b, 0.0f), zero));
    EXPECT_TRUE(Near(*D3DXVec3Hermite(&out, &zero, &a, &far, &b, 1.0f), far));
    // h2 = s^3 - 2 s^2 + s = 0.125 at s = 0.5: the start tangent pulls the middle.
    const D3DXVECTOR3 up(0, 8, 0);
    EXPECT_TRUE(Near(*D3DXVec3Hermite(&out, &zero, &up, &zero, &flat, 0.5f), D3DXVECTOR3(0, 1, 0)));

    // Catmull-Rom runs from the second point to the third; evenly spaced points give a straight line.
    const D3DXVECTOR3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 4, 0), p3(3, 6, 0);
    EXPECT_TRUE(Near(*D3DXVec3CatmullRom(&out, &p0, &p1, &p2, &p3, 0.0f), p1));
    EXPECT_TRUE(Near(*D3DXVec3CatmullRom(&out, &p0, &p1, &p2, &p3, 1.0f), p2));
    EXPECT_TRUE(Near(*D3DXVec3CatmullRom(&out, &p0, &p1, &p2, &p3, 0.5f), D3DXVECTOR3(1.5f, 3, 0)));

    const D3DXVECTOR3 t1(0, 0, 0), t2(4, 0, 0), t3(0, 8, 0);
    // The result is t1 + f (t2 - t1) + g (t3 - t1), so 0.5 * 4 = 2 along x and 0.25 * 8 = 2 along
    // y.
    EXPECT_TRUE(Near(*D3DXVec3BaryCentric(&out, &t1, &t2, &t3, 0.5f, 0.25f), D3DXVECTOR3(2, 2, 0)));
}

TEST(D3DXMathVector3, TransformsTreatPointsDirectionsAndWAsD3DXDoes)
{
    // w picks up z, as a perspective matrix does: the coordinate is divided by it.
    D3DXMATRIX projective = Identity();
    // With _34 = 1 and _44 = 0, w equals the incoming z. The point (2, 4, 2) gets w = 2, and the
    // division gives (1, 2, 1).
    projective._34 = 1.0f;
    projective._44 = 0.0f;
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(2, 4, 2), projective), D3DXVECTOR3(1, 2, 1)));

    const D3DXMATRIX t = Translation(5, -2, 7);
    const D3DXVECTOR3 p(1, 2, 3);
    D3DXVECTOR3 out;
    EXPECT_TRUE(Near(*D3DXVec3TransformCoord(&out, &p, &t), D3DXVECTOR3(6, 0, 10)));
    // A direction skips row 4 of the matrix, so the translation has no effect on it.
    EXPECT_TRUE(Near(*D3DXVec3TransformNormal(&out, &p, &t), D3DXVECTOR3(1, 2, 3)));
    D3DXVECTOR4 out4;
    EXPECT_TRUE(Near(*D3DXVec3Transform(&out4, &p, &t), D3DXVECTOR4(6, 0, 10, 1)));
    // The four-component transform takes the input as having w = 1 and returns w undivided. Here w
    // is 3 and x, y and z stay as they are, where TransformCoord would divide them by 3.
    EXPECT_TRUE(Near(*D3DXVec3Transform(&out4, &p, &projective), D3DXVECTOR4(1, 2, 3, 3)));

    // Row vector on the left: x picks up row 1. A shear that sends x to (1, 1, 0):
    D3DXMATRIX shear = Identity();
    // _12 is row 1, column 2, so the x input adds to the y output. Under a column-vector
    // convention y would be the axis that moves and x would stay put, which is why both axes are
    // checked.
    shear._12 = 1.0f;
    const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
    EXPECT_TRUE(Near(*D3DXVec3TransformNormal(&out, &x, &shear), D3DXVECTOR3(1, 1, 0)));
    EXPECT_TRUE(Near(*D3DXVec3TransformNormal(&out, &y, &shear), D3DXVECTOR3(0, 1, 0)));

    D3DXVECTOR3 inPlace = p;
    EXPECT_TRUE(Near(*D3DXVec3TransformCoord(&inPlace, &inPlace, &t), D3DXVECTOR3(6, 0, 10)));
}

TEST(D3DXMathVector3, ArrayTransformsFollowTheStride)
{
    // Position followed by two floats makes 20 bytes per vertex. The stride is given in bytes, so
    // the transform has to step over u and v without touching them.
    struct Vertex
    {
        D3DXVECTOR3 position;
        float u, v;
    };
    Vertex vertices[3] = {{{0, 0, 0}, 0.5f, 0.5f}, {{1, 2, 3}, 0.5f, 0.5f}, {{-1, 0, 1}, 0.5f, 0.5f}};
    const D3DXMATRIX t = Translation(10, 20, 30);
    // Input and output are the same array with the same stride, so each vertex is overwritten by
    // its own result. The count of 2 leaves the third vertex alone.
    D3DXVec3TransformCoordArray(&vertices[0].position, sizeof(Vertex), &vertices[0].position, sizeof(Vertex),
                                &t, 2);
    EXPECT_EQ(vertices[0].position, D3DXVECTOR3(10, 20, 30));
    EXPECT_EQ(vertices[1].position, D3DXVECTOR3(11, 22, 33));
    EXPECT_EQ(vertices[2].position, D3DXVECTOR3(-1, 0, 1)); // only the count given
    EXPECT_EQ(vertices[1].u, 0.5f);

    D3DXVECTOR3 normals[2];
    const D3DXVECTOR3 in[2] = {{1, 0, 0}, {0, 0, 2}};
    // The translation in this product must not reach the normals, and lengths are not restored
    // afterwards: (0, 0, 2) stretched by 3 stays (0, 0, 6).
    const D3DXMATRIX stretchZ = Scaling(1, 1, 3) * t;
    D3DXVec3TransformNormalArray(normals, sizeof(D3DXVECTOR3), in, sizeof(D3DXVECTOR3), &stretchZ, 2);
    EXPECT_EQ(normals[0], D3DXVECTOR3(1, 0, 0));
    EXPECT_EQ(normals[1], D3DXVECTOR3(0, 0, 6));
}

TEST(D3DXMathVector2, Functions)
{
    const D3DXVECTOR2 a(3, 4), b(-1, 2);
    D3DXVECTOR2 out;
    EXPECT_EQ(D3DXVec2Length(&a), 5.0f);
    EXPECT_EQ(D3DXVec2LengthSq(&a), 25.0f);
    EXPECT_EQ(D3DXVec2Dot(&a, &b), 5.0f);
    const D3DXVECTOR2 x(1, 0), y(0, 1);
    // The value is a.x * b.y - a.y * b.x, positive when the second vector lies counter-clockwise
    // from the first. Swapping the arguments flips the sign.
    EXPECT_EQ(D3DXVec2CCW(&x, &y), 1.0f);
    EXPECT_EQ(D3DXVec2CCW(&y, &x), -1.0f);
    D3DXVec2Normalize(&out, &a);
    EXPECT_NEAR(out.x, 0.6f, kEps);
    EXPECT_NEAR(out.y, 0.8f, kEps);
    const D3DXVECTOR2 zero(0, 0);
    EXPECT_EQ(*D3DXVec2Normalize(&out, &zero), zero);
    EXPECT_EQ(*D3DXVec2Add(&out, &a, &b), D3DXVECTOR2(2, 6));
    EXPECT_EQ(*D3DXVec2Subtract(&out, &a, &b), D3DXVECTOR2(4, 2));
    EXPECT_EQ(*D3DXVec2Minimize(&out, &a, &b), D3DXVECTOR2(-1, 2));
    EXPECT_EQ(*D3DXVec2Maximize(&out, &a, &b), D3DXVECTOR2(3, 4));
    EXPECT_EQ(*D3DXVec2Scale(&out, &a, 2.0f), D3DXVECTOR2(6, 8));
    EXPECT_EQ(*D3DXVec2Lerp(&out, &a, &b, 0.5f), D3DXVECTOR2(1, 3));
    const D3DXVECTOR2 c(0, 8);
    // The weights add up to 1.5, which puts the point outside the triangle. They are used as given
    // and not limited: 1 * (1, 0) + 0.5 * (0, 8) = (1, 4).
    EXPECT_EQ(*D3DXVec2BaryCentric(&out, &zero, &x, &c, 1.0f, 0.5f), D3DXVECTOR2(1, 4));
    const D3DXVECTOR2 flat(0, 0);
    EXPECT_EQ(*D3DXVec2Hermite(&out, &zero, &flat, &a, &flat, 0.5f), D3DXVECTOR2(1.5f, 2));
    const D3DXVECTOR2 p0(0, 0), p1(1, 1), p2(2, 2), p3(3, 3);
    EXPECT_EQ(*D3DXVec2CatmullRom(&out, &p0, &p1, &p2, &p3, 0.5f), D3DXVECTOR2(1.5f, 1.5f));

    // The z offset of 5 has no place in the two-component results. It shows up only in the
    // four-component transform below, where the input counts as (3, 4, 0, 1).
    const D3DXMATRIX t = Translation(3, 4, 5);
    EXPECT_EQ(*D3DXVec2TransformCoord(&out, &a, &t), D3DXVECTOR2(6, 8));
    EXPECT_EQ(*D3DXVec2TransformNormal(&out, &a, &t), D3DXVECTOR2(3, 4));
    D3DXVECTOR4 out4;
    EXPECT_TRUE(Near(*D3DXVec2Transform(&out4, &a, &t), D3DXVECTOR4(6, 8, 5, 1)));
}

TEST(D3DXMathVector4, Functions)
{
    const D3DXVECTOR4 a(1, 2, 3, 1), b(2, 0, -1, 4);
    D3DXVECTOR4 out;
    // w takes part like any other component: 2 + 0 - 3 + 4 = 3.
    EXPECT_EQ(D3DXVec4Dot(&a, &b), 3.0f);
    const D3DXVECTOR4 ones(1, 1, 1, 1);
    EXPECT_EQ(D3DXVec4Length(&ones), 2.0f);
    EXPECT_EQ(D3DXVec4LengthSq(&ones), 4.0f);
    EXPECT_TRUE(Near(*D3DXVec4Normalize(&out, &ones), D3DXVECTOR4(0.5f, 0.5f, 0.5f, 0.5f)));
    const D3DXVECTOR4 zero;
    EXPECT_EQ(*D3DXVec4Normalize(&out, &zero), zero);
    EXPECT_EQ(*D3DXVec4Add(&out, &a, &b), D3DXVECTOR4(3, 2, 2, 5));
    EXPECT_EQ(*D3DXVec4Subtract(&out, &a, &b), D3DXVECTOR4(-1, 2, 4, -3));
    EXPECT_EQ(*D3DXVec4Minimize(&out, &a, &b), D3DXVECTOR4(1, 0, -1, 1));
    EXPECT_EQ(*D3DXVec4Maximize(&out, &a, &b), D3DXVECTOR4(2, 2, 3, 4));
    EXPECT_EQ(*D3DXVec4Scale(&out, &a, 2.0f), D3DXVECTOR4(2, 4, 6, 2));
    EXPECT_EQ(*D3DXVec4Lerp(&out, &a, &b, 0.5f), D3DXVECTOR4(1.5f, 1, 1, 2.5f));
    EXPECT_EQ(*D3DXVec4BaryCentric(&out, &zero, &a, &b, 1.0f, 0.0f), a);
    EXPECT_TRUE(Near(*D3DXVec4Hermite(&out, &zero, &zero, &ones, &zero, 0.5f), ones * 0.5f));
    EXPECT_TRUE(Near(*D3DXVec4CatmullRom(&out, &zero, &ones, &a, &b, 0.0f), ones));

    const D3DXMATRIX t = Translation(1, 1, 1);
    EXPECT_EQ(*D3DXVec4Transform(&out, &a, &t), D3DXVECTOR4(2, 3, 4, 1));
    // With w = 0 the translation row is multiplied by zero, so the vector behaves as a direction
    // and comes back unchanged.
    const D3DXVECTOR4 direction(1, 2, 3, 0);
    EXPECT_EQ(*D3DXVec4Transform(&out, &direction, &t), direction);

    // The 4D cross product is orthogonal to all three inputs and, for unit axes, is the fourth.
    const D3DXVECTOR4 e1(1, 0, 0, 0), e2(0, 1, 0, 0), e3(0, 0, 1, 0);
    D3DXVec4Cross(&out, &e1, &e2, &e3);
    // Only the size of w is checked, so the sign convention of the product is left open. The line
    // below then requires x, y and z to be zero through the sum of their squares.
    EXPECT_EQ(std::fabs(out.w), 1.0f);
    EXPECT_EQ(out.x * out.x + out.y * out.y + out.z * out.z, 0.0f);
    const D3DXVECTOR4 u(1, 2, 0, 1), v(0, 1, 3, -1), w(2, 0, 1, 1);
    D3DXVec4Cross(&out, &u, &v, &w);
    EXPECT_NEAR(D3DXVec4Dot(&out, &u), 0.0f, kEps);
    EXPECT_NEAR(D3DXVec4Dot(&out, &v), 0.0f, kEps);
    EXPECT_NEAR(D3DXVec4Dot(&out, &w), 0.0f, kEps);
    // A zero vector would pass the three dot-product checks, so the length has to rule it out. Up
    // to sign the product is (9, 2, -5, -13), about 16.7 long.
    EXPECT_GT(D3DXVec4Length(&out), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------------------------

TEST(D3DXMathMatrix, IdentityTransposeAndMultiplyAliasing)
{
    const D3DXMATRIX i = Identity();
    EXPECT_TRUE(D3DXMatrixIsIdentity(&i));
    EXPECT_FALSE(D3DXMatrixIsIdentity(&kDense));
    // This differs from the identity in _43 alone, so the identity check must look at the last row
    // as well as the diagonal.
    const D3DXMATRIX t = Translation(0, 0, 1);
    EXPECT_FALSE(D3DXMatrixIsIdentity(&t));

    D3DXMATRIX a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    D3DXMATRIX out;
    const D3DXMATRIX transposed(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16);
    EXPECT_EQ(*D3DXMatrixTranspose(&out, &a), transposed);
    D3DXMATRIX inPlace = a;
    EXPECT_EQ(*D3DXMatrixTranspose(&inPlace, &inPlace), transposed);

    const D3DXMATRIX s = Scaling(2, 3, 4), tr = Translation(1, 2, 3);
    // The result is the transpose of s * tr, so the translation ends up in the fourth column
    // instead of the fourth row.
    EXPECT_EQ(*D3DXMatrixMultiplyTranspose(&out, &s, &tr),
              D3DXMATRIX(2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1));

    // out may be either input.
    const D3DXMATRIX square(90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600);
    // The cases cover the output sharing storage with the left operand, the right operand and both
    // at once. Writing straight into a shared matrix would put 90 over the first element, and
    // later sums would read it back instead of 1.
    D3DXMATRIX left = a, right = a;
    EXPECT_EQ(*D3DXMatrixMultiply(&left, &left, &a), square);
    EXPECT_EQ(*D3DXMatrixMultiply(&right, &a, &right), square);
    D3DXMATRIX both = a;
    EXPECT_EQ(*D3DXMatrixMultiply(&both, &both, &both), square);
}

TEST(D3DXMathMatrix, RotationsAreLeftHanded)
{
    const float h = D3DX_PI / 2;
    struct Case
    {
        const char* name;
        // A function pointer lets one table drive the three rotation functions, which therefore
        // need the same signature.
        D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
        float angle;
        D3DXVECTOR3 in, out;
    };
    // The 30-degree rows use sin = 0.5 and cos = sqrt(3) / 2. Pitching (0, 0, 2), for example,
    // gives y = -2 * 0.5 = -1 and z = 2 * 0.866 = sqrt(3). Quarter turns alone would not reveal a
    // sine and cosine in each other's place as clearly.
    const Case cases[] = {
        // Yaw to the right: forward (+z) turns towards +x, +x turns towards -z.
        {"Y", D3DXMatrixRotationY, h, {0, 0, 1}, {1, 0, 0}},
        {"Y", D3DXMatrixRotationY, h, {1, 0, 0}, {0, 0, -1}},
        {"Y", D3DXMatrixRotationY, D3DX_PI / 6, {1, 0, 0}, {kSqrt3 / 2, 0, -0.5f}},
        // Positive pitch tips forward down.
        {"X", D3DXMatrixRotationX, h, {0, 0, 1}, {0, -1, 0}},
        {"X", D3DXMatrixRotationX, h, {0, 1, 0}, {0, 0, 1}},
        {"X", D3DXMatrixRotationX, D3DX_PI / 6, {0, 0, 2}, {0, -1, kSqrt3}},
        {"Z", D3DXMatrixRotationZ, h, {1, 0, 0}, {0, 1, 0}},
        {"Z", D3DXMatrixRotationZ, h, {0, 1, 0}, {-1, 0, 0}},
        {"Z", D3DXMatrixRotationZ, -D3DX_PI / 6, {1, 0, 0}, {kSqrt3 / 2, -0.5f, 0}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        D3DXMATRIX m;
        k.rotate(&m, k.angle);
        EXPECT_TRUE(Near(TransformCoord(k.in, m), k.out));
        EXPECT_EQ(m._44, 1.0f);
        EXPECT_EQ(m._41, 0.0f);
    }

    // Compares the full matrix, where the rows are the images of the axes: row 1 says +x goes to
    // -z and row 3 says +z goes to +x.
    D3DXMATRIX y;
    D3DXMatrixRotationY(&y, h);
    EXPECT_TRUE(Near(y, D3DXMATRIX(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1)));
}

TEST(D3DXMathMatrix, RotationAboutAnAxis)
{
    const float h = D3DX_PI / 2;
    struct Case
    {
        D3DXVECTOR3 axis;
        float angle;
        D3DXVECTOR3 in, out;
    };
    // An angle is positive relative to the axis direction, so a quarter turn about -z takes +x to
    // -y, the opposite of RotationZ.
    const Case cases[] = {
        {{0, 2, 0}, h, {0, 0, 1}, {1, 0, 0}},  // axis need not be unit length; same as RotationY
        {{3, 0, 0}, h, {0, 0, 1}, {0, -1, 0}}, // same as RotationX
        {{0, 0, -1}, h, {1, 0, 0}, {0, -1, 0}},
        // A third of a turn about the diagonal cycles the axes.
        {{1, 1, 1}, 2 * D3DX_PI / 3, {1, 0, 0}, {0, 1, 0}},
        {{1, 1, 1}, 2 * D3DX_PI / 3, {0, 1, 0}, {0, 0, 1}},
        {{1, 1, 1}, 2 * D3DX_PI / 3, {0, 0, 1}, {1, 0, 0}},
        // A zero axis leaves everything where it is.
        {{0, 0, 0}, 1.0f, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& k : cases)
    {
        D3DXMATRIX m;
        D3DXMatrixRotationAxis(&m, &k.axis, k.angle);
        EXPECT_TRUE(Near(TransformCoord(k.in, m), k.out)) << k.axis.x << " " << k.axis.y << " " << k.axis.z;
    }
}

TEST(D3DXMathMatrix, YawPitchRollAppliesRollThenPitchThenYaw)
{
    const float h = D3DX_PI / 2;
    struct Case
    {
        float yaw, pitch, roll;
        D3DXVECTOR3 in, out;
    };
    const Case cases[] = {
        {h, 0, 0, {0, 0, 1}, {1, 0, 0}},
        {0, h, 0, {0, 0, 1}, {0, -1, 0}},
        {0, 0, h, {1, 0, 0}, {0, 1, 0}},
        // Pitch before yaw: forward tips down to -y, which yaw leaves alone (yaw first would give +x).
        {h, h, 0, {0, 0, 1}, {0, -1, 0}},
        // Roll before pitch: +x rolls to +y, which pitch turns to +z (pitch first would give +y).
        {0, h, h, {1, 0, 0}, {0, 0, 1}},
        // All three: +x rolls to +y, pitches to +z, yaws to +x.
        {h, h, h, {1, 0, 0}, {1, 0, 0}},
        {h, h, h, {0, 1, 0}, {0, 0, 1}}, // +y rolls to -x, pitch leaves it, yaw turns it to +z
        // 30 degrees of pitch, then a half turn of yaw.
        {D3DX_PI, D3DX_PI / 6, 0, {0, 0, 2}, {0, -1, -kSqrt3}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(::testing::Message() << k.yaw << " " << k.pitch << " " << k.roll);
        D3DXMATRIX m;
        D3DXMatrixRotationYawPitchRoll(&m, k.yaw, k.pitch, k.roll);
        EXPECT_TRUE(Near(TransformCoord(k.in, m), k.out));

        // The quaternion built from the same angles must send the same input to the same output,
        // so the matrix and quaternion versions cannot drift apart in their order of rotations.
        D3DXQUATERNION q;
        D3DXQuaternionRotationYawPitchRoll(&q, k.yaw, k.pitch, k.roll);
        EXPECT_TRUE(Near(RotateByQuaternion(k.in, q), k.out));
        // RotateByQuaternion uses the conjugate as the inverse, which holds only for unit
        // quaternions.
        EXPECT_NEAR(D3DXQuaternionLength(&q), 1.0f, kEps);
    }
}

TEST(D3DXMathMatrix, WorldIsScaleThenRotationThenTranslation)
{
    const D3DXMATRIX world = Scaling(2, 2, 2) * RotationY(D3DX_PI / 2) * Translation(10, 0, 0);
    // (1, 0, 0) scales to (2, 0, 0), yaws to (0, 0, -2), moves to (10, 0, -2).
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(1, 0, 0), world), D3DXVECTOR3(10, 0, -2)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, 0), world), D3DXVECTOR3(10, 0, 0)));
    D3DXVECTOR3 out;
    const D3DXVECTOR3 forward(0, 0, 1);
    // The direction keeps the scale but loses the translation: (0, 0, 1) doubles to (0, 0, 2) and
    // yaws to (2, 0, 0). It is not brought back to unit length.
    EXPECT_TRUE(Near(*D3DXVec3TransformNormal(&out, &forward, &world), D3DXVECTOR3(2, 0, 0)));
}

TEST(D3DXMathMatrix, Determinant)
{
    struct Case
    {
        D3DXMATRIX m;
        float det;
    };
    // The determinant is the signed change in volume, so translation gives 1 and swapping two axes
    // gives a negative value. For the triangular matrix it is the product of the diagonal, 2 * 3 *
    // 4 * 0.5 = 12, and the last row comes to -1.5 - 13 - 2 = -16.5.
    const Case cases[] = {
        {Identity(), 1.0f},
        {Scaling(2, 3, 4), 24.0f},
        {Translation(5, 6, 7), 1.0f},
        {D3DXMATRIX(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), -1.0f}, // a mirror
        {D3DXMATRIX(2, 1, 0, 5, 0, 3, 7, 1, 0, 0, 4, 2, 0, 0, 0, 0.5f), 12.0f},
        {D3DXMATRIX(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), 0.0f},
        // Clearing the last row with the first three leaves 0 - 3 * 0.5 - 13 * 1 - 1 * 2 in the corner.
        {D3DXMATRIX(1, 0, 0, 0.5f, 0, 1, 0, 1, 0, 0, 1, 2, 3, 13, 1, 0), -0.5f * 3 - 1 * 13 - 2 * 1},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(D3DXMatrixDeterminant(&k.m), k.det, 1e-4f);
}

TEST(D3DXMathMatrix, InverseOfKnownMatrices)
{
    struct Case
    {
        D3DXMATRIX m, inverse;
        float det;
        float eps;
    };
    D3DXMATRIX rotation;
    D3DXMatrixRotationY(&rotation, D3DX_PI / 6);
    D3DXMATRIX rotationBack;
    // A pure rotation is undone by its transpose, which gives an expected inverse without calling
    // the function under test.
    D3DXMatrixTranspose(&rotationBack, &rotation);
    // The row scaled by 1e-3 has a determinant of only 1e-9 but is perfectly invertible, so a
    // small determinant alone must not count as singular. Its inverse holds entries of 1000, hence
    // the wider tolerance.
    const Case cases[] = {
        {Identity(), Identity(), 1.0f, kEps},
        {Translation(1, 2, 3), Translation(-1, -2, -3), 1.0f, kEps},
        {Scaling(2, 4, 0.5f), Scaling(0.5f, 0.25f, 2), 4.0f, kEps},
        {Scaling(1e-3f, 1e-3f, 1e-3f), Scaling(1e3f, 1e3f, 1e3f), 1e-9f, 0.1f},
        {rotation, rotationBack, 1.0f, kEps},
        // Scale 2 then move by (1, 2, 3): undo by moving back, then halving.
        {D3DXMATRIX(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1),
         D3DXMATRIX(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, -0.5f, -1, -1.5f, 1), 8.0f, kEps},
    };
    for (const Case& k : cases)
    {
        D3DXMATRIX out;
        float det = 0.0f;
        // On success the function returns the address of its output; a null result is how it
        // reports a singular matrix.
        ASSERT_EQ(D3DXMatrixInverse(&out, &det, &k.m), &out);
        EXPECT_TRUE(Near(out, k.inverse, k.eps));
        // The tolerance is relative, since the determinants range from 1e-9 to 8. It is built from
        // k.det itself, so a new row needs a positive determinant, or the tolerance turns negative
        // and the check cannot pass.
        EXPECT_NEAR(det, k.det, k.det * 1e-5f);
    }
}

TEST(D3DXMathMatrix, InverseRoundTrips)
{
    D3DXMATRIX ypr, projection, view;
    D3DXMatrixRotationYawPitchRoll(&ypr, 0.7f, -0.4f, 1.1f);
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 4.0f / 3.0f, 0.1f, 1000.0f);
    const D3DXVECTOR3 eye(3, 4, -10), at(0, 1, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    struct Case
    {
        D3DXMATRIX m;
        float eps; // float rounding grows with the size of the entries
    };
    const Case cases[] = {
        {kDense, 1e-5f},
        {Scaling(2, 3, 0.5f) * ypr * Translation(400, -50, 1200), 1e-3f},
        {view * projection, 1e-3f},
        {projection, 1e-4f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(&k - cases);
        const D3DXMATRIX& m = k.m;
        D3DXMATRIX inverse;
        ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &m), nullptr); // the determinant is optional
        // The inverse is tried on both sides because rounding differs between the two products.
        EXPECT_TRUE(Near(m * inverse, Identity(), k.eps));
        EXPECT_TRUE(Near(inverse * m, Identity(), k.eps));

        D3DXMATRIX inPlace = m;
        ASSERT_NE(D3DXMatrixInverse(&inPlace, nullptr, &inPlace), nullptr);
        // Exact equality is wanted here: sharing storage must not change the arithmetic, so the
        // result has to match the separate output bit for bit in value.
        EXPECT_EQ(inPlace, inverse);
    }
}

TEST(D3DXMathMatrix, SingularInverseReturnsNothingAndLeavesOutAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the fifth matrix 1 + 1e-7f rounds to the next float above 1, so its determinant is about
    // 1.2e-7 and not zero. It must be rejected although the 1e-9 of the small scaling above is
    // accepted, so singularity has to be judged against the size of the entries.
    const D3DXMATRIX cases[] = {
        D3DXMATRIX(),                                                       // all zero
        Scaling(1, 0, 1),                                                   // flattened
        D3DXMATRIX(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16),  // rows in arithmetic steps
        D3DXMATRIX(1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1),         // one row twice another
        D3DXMATRIX(1, 1, 0, 0, 1, 1 + 1e-7f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), // dependent but for rounding
        D3DXMATRIX(nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
    };
    for (const D3DXMATRIX& m : cases)
    {
        // out and det start with recognisable values. After a failure out must still hold its
        // translation, while det must have been overwritten with something near zero, or with NaN
        // for the NaN matrix.
        D3DXMATRIX out = Translation(7, 8, 9);
        float det = 123.0f;
        EXPECT_EQ(D3DXMatrixInverse(&out, &det, &m), nullptr);
        EXPECT_EQ(out, Translation(7, 8, 9));
        EXPECT_TRUE(std::fabs(det) < 1e-6f || std::isnan(det)) << det;
        EXPECT_EQ(D3DXMatrixInverse(&out, nullptr, &m), nullptr);
    }
}

TEST(D3DXMathMatrix, LookAtPutsTheEyeAtTheOriginLookingDownZ)
{
    D3DXMATRIX view;
    const D3DXVECTOR3 up(0, 1, 0), origin(0, 0, 0);

    const D3DXVECTOR3 behind(0, 0, -10);
    // An eye at z = -10 that already looks along +z needs no rotation, so the view only moves the
    // world forward by 10.
    D3DXMatrixLookAtLH(&view, &behind, &origin, &up);
    EXPECT_TRUE(Near(view, Translation(0, 0, 10)));

    // From +x looking back at the origin: the view's forward is -x, its right is +z.
    const D3DXVECTOR3 side(5, 0, 0);
    D3DXMatrixLookAtLH(&view, &side, &origin, &up);
    // Relative to the eye the point is (-5, 0, 1). Its distance along the forward axis -x is 5 and
    // along the right axis +z is 1, which gives (1, 0, 5).
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, 1), view), D3DXVECTOR3(1, 0, 5)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(5, 3, 0), view), D3DXVECTOR3(0, 3, 0)));

    // Right-handed: the eye looks down -z.
    const D3DXVECTOR3 front(0, 0, 10);
    D3DXMatrixLookAtRH(&view, &front, &origin, &up);
    EXPECT_TRUE(Near(view, Translation(0, 0, -10)));
}

TEST(D3DXMathMatrix, PerspectiveMapsNearAndFarToZeroAndOne)
{
    D3DXMATRIX p;
    // 90 degrees vertically, twice as wide as tall: y scale 1, x scale 0.5, z * 1.01 - 1.01.
    D3DXMatrixPerspectiveFovLH(&p, D3DX_PI / 2, 2.0f, 1.0f, 101.0f);
    // _34 = 1 copies view depth into w, so the later division by w shrinks distant points. The
    // depth terms are 101 / (101 - 1) = 1.01 and -1 * 1.01.
    EXPECT_TRUE(Near(p, D3DXMATRIX(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0)));
    struct Case
    {
        D3DXVECTOR3 view, screen;
    };
    // Depth is not linear: z = 51, halfway between the planes, already maps to 50.5 / 51, about
    // 0.99. In the last row (10 * 1.01 - 1.01) / 10 = 0.909, and x is -20 * 0.5 / 10 = -1.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0}},
        {{0, 0, 101}, {0, 0, 1}},
        {{0, 0, 51}, {0, 0, 50.5f / 51}},
        {{2, 1, 1}, {1, 1, 0}}, // top right corner of the near plane
        {{-20, -10, 10}, {-1, -1, 0.909f}},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(Near(TransformCoord(k.view, p), k.screen, 1e-3f));

    D3DXMATRIX q;
    D3DXMatrixPerspectiveLH(&q, 4.0f, 2.0f, 1.0f, 101.0f); // the same volume given by its near-plane size
    EXPECT_TRUE(Near(q, p));
    D3DXMatrixPerspectiveOffCenterLH(&q, -2.0f, 2.0f, -1.0f, 1.0f, 1.0f, 101.0f);
    EXPECT_TRUE(Near(q, p));

    // Off centre: the near plane spans x 0..2, y 0..2.
    D3DXMatrixPerspectiveOffCenterLH(&q, 0, 2, 0, 2, 1, 11);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, 1), q), D3DXVECTOR3(-1, -1, 0)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(2, 2, 1), q), D3DXVECTOR3(1, 1, 0)));
    // Dividing (11, 11) by its depth of 11 lands on (1, 1) of the near plane, the middle of the
    // 0..2 window, so the point is at the screen centre and on the far plane.
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(11, 11, 11), q), D3DXVECTOR3(0, 0, 1)));

    // Right-handed versions look down -z.
    D3DXMatrixPerspectiveFovRH(&q, D3DX_PI / 2, 2.0f, 1.0f, 101.0f);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, -1), q), D3DXVECTOR3(0, 0, 0)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(2, 1, -1), q), D3DXVECTOR3(1, 1, 0)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, -101), q), D3DXVECTOR3(0, 0, 1)));
    D3DXMatrixPerspectiveRH(&q, 4.0f, 2.0f, 1.0f, 101.0f);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(2, 1, -1), q), D3DXVECTOR3(1, 1, 0)));
    D3DXMatrixPerspectiveOffCenterRH(&q, 0, 2, 0, 2, 1, 11);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, -1), q), D3DXVECTOR3(-1, -1, 0)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(22, 22, -11), q), D3DXVECTOR3(1, 1, 1)));
}

TEST(D3DXMathMatrix, LookAtAndPerspectivePutAPointStraightAheadAtScreenCentre)
{
    // Eye at (1, 2, 3) looking along (0.6, 0.8, 0); the camera's up is then (-0.8, 0.6, 0).
    const D3DXVECTOR3 eye(1, 2, 3), at(4, 6, 3), up(0, 1, 0);
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // A vertical angle of 60 degrees gives a y scale of cot(30 degrees) = sqrt(3), the factor
    // behind the height expected for the raised point below.
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 3, 4.0f / 3.0f, 1.0f, 100.0f);
    const D3DXMATRIX viewProjection = view * projection;

    // Ten units ahead: centre of the screen, depth (100 / 99) * (1 - 1 / 10) = 90 / 99.
    const D3DXVECTOR3 ahead(7, 10, 3);
    EXPECT_TRUE(Near(TransformCoord(ahead, view), D3DXVECTOR3(0, 0, 10), 1e-4f));
    EXPECT_TRUE(Near(TransformCoord(ahead, viewProjection), D3DXVECTOR3(0, 0, 90.0f / 99.0f), 1e-4f));

    // One unit up from that: above the centre by cot(30 degrees) / 10.
    const D3DXVECTOR3 above(7 - 0.8f, 10 + 0.6f, 3);
    EXPECT_TRUE(
        Near(TransformCoord(above, viewProjection), D3DXVECTOR3(0, kSqrt3 / 10, 90.0f / 99.0f), 1e-4f));

    // The world's -z is the camera's right here (up x forward); on screen that is +x.
    const D3DXVECTOR3 right(7, 10, 2);
    EXPECT_GT(TransformCoord(right, viewProjection).x, 0.0f);

    // Behind the eye, w is negative.
    const D3DXVECTOR3 behind(1 - 0.6f, 2 - 0.8f, 3);
    D3DXVECTOR4 clip;
    // The undivided transform is needed to see the sign of w. Dividing by a negative w would fold
    // the point back into an ordinary-looking screen position.
    D3DXVec3Transform(&clip, &behind, &viewProjection);
    EXPECT_LT(clip.w, 0.0f);
}

TEST(D3DXMathMatrix, OrthographicProjections)
{
    D3DXMATRIX p;
    D3DXMatrixOrthoLH(&p, 800, 600, 1, 11);
    // Depth is scaled by 1 / (11 - 1) = 0.1 and shifted by -1 * 0.1. The last column stays (0, 0,
    // 0, 1), so w remains 1 and distance does not change size.
    EXPECT_TRUE(Near(p, D3DXMATRIX(2.0f / 800, 0, 0, 0, 0, 2.0f / 600, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(400, 300, 11), p), D3DXVECTOR3(1, 1, 1)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(-400, -300, 1), p), D3DXVECTOR3(-1, -1, 0)));

    D3DXMatrixOrthoRH(&p, 800, 600, 1, 11);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(400, 300, -11), p), D3DXVECTOR3(1, 1, 1)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, -1), p), D3DXVECTOR3(0, 0, 0)));

    // Screen pixels with y down: top-left (0, 0) to the clip corner (-1, 1).
    D3DXMatrixOrthoOffCenterLH(&p, 0, 800, 600, 0, 0, 1);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, 0), p), D3DXVECTOR3(-1, 1, 0)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(800, 600, 1), p), D3DXVECTOR3(1, -1, 1)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(400, 300, 0.5f), p), D3DXVECTOR3(0, 0, 0.5f)));

    D3DXMatrixOrthoOffCenterRH(&p, 0, 800, 600, 0, 0, 1);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, 0), p), D3DXVECTOR3(-1, 1, 0)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(800, 600, -1), p), D3DXVECTOR3(1, -1, 1)));
}

TEST(D3DXMathMatrix, ReflectShadowAndAffine)
{
    D3DXMATRIX m;
    const D3DXPLANE floorPlane(0, 1, 0, 0), raised(0, 2, 0, -2); // y = 0; y = 1 given unnormalised
    D3DXMatrixReflect(&m, &floorPlane);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(1, 2, 3), m), D3DXVECTOR3(1, -2, 3)));
    // The plane (0, 2, 0, -2) has a normal of length 2, so the function must normalise it first.
    // Mirroring y = 2 in y = 1 then gives 0.
    D3DXMatrixReflect(&m, &raised);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(1, 2, 3), m), D3DXVECTOR3(1, 0, 3)));

    // Sun straight overhead flattens straight down; a lamp at (0, 10, 0) throws (1, 5, 0) out to (2, 0, 0).
    const D3DXVECTOR4 sun(0, 1, 0, 0), lamp(0, 10, 0, 1);
    D3DXMatrixShadow(&m, &sun, &floorPlane);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(2, 5, 3), m), D3DXVECTOR3(2, 0, 3)));
    D3DXMatrixShadow(&m, &lamp, &floorPlane);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(1, 5, 0), m), D3DXVECTOR3(2, 0, 0)));

    // Scale 2, yaw a quarter turn about (1, 0, 0), then move by (0, 0, 5).
    D3DXQUATERNION yaw;
    const D3DXVECTOR3 yAxis(0, 1, 0), centre(1, 0, 0), move(0, 0, 5);
    D3DXQuaternionRotationAxis(&yaw, &yAxis, D3DX_PI / 2);
    // The scale comes first and is not taken about the centre. The point (1, 0, 0) doubles to (2,
    // 0, 0), lies at (1, 0, 0) from the centre, yaws to (0, 0, -1), returns to (1, 0, -1) and
    // moves to (1, 0, 4).
    D3DXMatrixAffineTransformation(&m, 2.0f, &centre, &yaw, &move);
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(1, 0, 0), m), D3DXVECTOR3(1, 0, 4)));
    EXPECT_TRUE(Near(TransformCoord(D3DXVECTOR3(0, 0, 0), m), D3DXVECTOR3(1, 0, 6)));
    // Null pointers stand for no centre, no rotation and no translation, which leaves only the
    // scale.
    D3DXMatrixAffineTransformation(&m, 3.0f, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Near(m, Scaling(3, 3, 3)));
}

// ---------------------------------------------------------------------------------------------
// Quaternions
// ---------------------------------------------------------------------------------------------

TEST(D3DXMathQuaternion, RotationAxisAndItsMatrixAgree)
{
    D3DXQUATERNION q;
    const D3DXVECTOR3 tallY(0, 5, 0);
    // The quaternion holds the unit axis times sin(angle / 2), with cos(angle / 2) in w. The axis
    // of length 5 must be normalised first, or y would come out five times too large.
    D3DXQuaternionRotationAxis(&q, &tallY, D3DX_PI / 2);
    EXPECT_TRUE(Near(q, D3DXQUATERNION(0, kHalfSqrt2, 0, kHalfSqrt2)));
    D3DXMATRIX m;
    D3DXMatrixRotationQuaternion(&m, &q);
    EXPECT_TRUE(Near(m, RotationY(D3DX_PI / 2)));

    // A quaternion and its matrix rotate vectors alike.
    const D3DXVECTOR3 axes[] = {{1, 0, 0}, {0, 0, 1}, {1, 2, -1}, {-3, 0.5f, 2}};
    const float angles[] = {0.3f, -1.2f, 2.9f};
    const D3DXVECTOR3 v(0.5f, -2, 3);
    for (const D3DXVECTOR3& axis : axes)
        for (float angle : angles)
        {
            D3DXQuaternionRotationAxis(&q, &axis, angle);
            D3DXMatrixRotationQuaternion(&m, &q);
            D3DXMATRIX byAxis;
            D3DXMatrixRotationAxis(&byAxis, &axis, angle);
            EXPECT_TRUE(Near(m, byAxis));
            EXPECT_TRUE(Near(RotateByQuaternion(v, q), TransformCoord(v, m)));
        }
}

TEST(D3DXMathQuaternion, MultiplyIsTheFirstRotationThenTheSecond)
{
    D3DXQUATERNION yaw, pitch, both;
    const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
    D3DXQuaternionRotationAxis(&yaw, &y, D3DX_PI / 2);
    D3DXQuaternionRotationAxis(&pitch, &x, D3DX_PI / 2);

    // Yaw sends forward to +x, which pitch leaves alone; the other order ends at -y.
    D3DXQuaternionMultiply(&both, &yaw, &pitch);
    // The sign of z reveals the order of multiplication. It comes from the cross product of the
    // two vector parts, so pitch * yaw would give -0.5 there with the other components unchanged.
    EXPECT_TRUE(Near(both, D3DXQUATERNION(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(Near(RotateByQuaternion(D3DXVECTOR3(0, 0, 1), both), D3DXVECTOR3(1, 0, 0)));
    EXPECT_TRUE(Near(RotateByQuaternion(D3DXVECTOR3(0, 0, 1), pitch * yaw), D3DXVECTOR3(0, -1, 0)));
    EXPECT_EQ(yaw * pitch, both);

    // Same as the matrix product in the same order.
    D3DXMATRIX mYaw, mPitch, mBoth;
    D3DXMatrixRotationQuaternion(&mYaw, &yaw);
    D3DXMatrixRotationQuaternion(&mPitch, &pitch);
    D3DXMatrixRotationQuaternion(&mBoth, &both);
    // Turning quaternions into matrices must keep the product order, so code can combine rotations
    // in either form and get the same result.
    EXPECT_TRUE(Near(mBoth, mYaw * mPitch));

    D3DXQUATERNION q = yaw;
    q *= pitch;
    EXPECT_EQ(q, both);
    // The output may share storage with either operand. RotateByQuaternion depends on the first of
    // these two cases.
    D3DXQUATERNION alias = yaw;
    EXPECT_EQ(*D3DXQuaternionMultiply(&alias, &alias, &pitch), both);
    alias = pitch;
    EXPECT_EQ(*D3DXQuaternionMultiply(&alias, &yaw, &alias), both);
}

TEST(D3DXMathQuaternion, BasicOperations)
{
    D3DXQUATERNION out;
    EXPECT_EQ(*D3DXQuaternionIdentity(&out), D3DXQUATERNION(0, 0, 0, 1));
    EXPECT_TRUE(D3DXQuaternionIsIdentity(&out));
    const D3DXQUATERNION q(0, 3, 0, 4), r(1, 2, 3, 4);
    EXPECT_FALSE(D3DXQuaternionIsIdentity(&q));
    EXPECT_EQ(D3DXQuaternionLength(&q), 5.0f);
    EXPECT_EQ(D3DXQuaternionLengthSq(&q), 25.0f);
    EXPECT_EQ(D3DXQuaternionDot(&q, &r), 22.0f);
    EXPECT_EQ(*D3DXQuaternionConjugate(&out, &r), D3DXQUATERNION(-1, -2, -3, 4));
    EXPECT_TRUE(Near(*D3DXQuaternionNormalize(&out, &q), D3DXQUATERNION(0, 0.6f, 0, 0.8f)));
    const D3DXQUATERNION zero;
    // A zero quaternion has no length to divide by, so normalising and inverting both return zero
    // instead of NaN.
    EXPECT_EQ(*D3DXQuaternionNormalize(&out, &zero), zero);
    EXPECT_EQ(*D3DXQuaternionInverse(&out, &zero), zero);

    // Conjugate over the squared length; times the original is the identity.
    EXPECT_TRUE(Near(*D3DXQuaternionInverse(&out, &q), D3DXQUATERNION(0, -0.12f, 0, 0.16f)));
    EXPECT_TRUE(Near(q * out, D3DXQUATERNION(0, 0, 0, 1)));
    EXPECT_TRUE(Near(out * q, D3DXQUATERNION(0, 0, 0, 1)));

    D3DXVECTOR3 axis;
    float angle = 0.0f;
    const D3DXVECTOR3 z2(0, 0, 2);
    D3DXQuaternionRotationAxis(&out, &z2, 1.2f);
    // The axis must come back at unit length. The vector part of the quaternion is only sin(0.6),
    // about 0.565, long, so it cannot simply be copied out.
    D3DXQuaternionToAxisAngle(&out, &axis, &angle);
    EXPECT_TRUE(Near(axis, D3DXVECTOR3(0, 0, 1)));
    EXPECT_NEAR(angle, 1.2f, kEps);
}

TEST(D3DXMathQuaternion, FromMatrixCoversEveryBranch)
{
    const float h = D3DX_PI / 2;
    struct Case
    {
        D3DXVECTOR3 axis;
        float angle;
        D3DXQUATERNION q; // up to sign
    };
    // The usual conversion takes w from the trace, which fails when w is near zero. A half turn
    // has a 3x3 trace of -1 and w = 0, so the largest diagonal element must lead instead; (1, 1,
    // 0) makes x and y tie. The turn of 3.0 about z keeps a small w of cos(1.5), about 0.07, so
    // its sign still matters.
    const Case cases[] = {
        {{0, 1, 0}, h, {0, kHalfSqrt2, 0, kHalfSqrt2}},
        {{0, 0, 1}, 0, {0, 0, 0, 1}},
        {{1, 0, 0}, D3DX_PI, {1, 0, 0, 0}}, // half turns: trace -1, led by x, y or z
        {{0, 1, 0}, D3DX_PI, {0, 1, 0, 0}},
        {{0, 0, 1}, D3DX_PI, {0, 0, 1, 0}},
        {{1, 1, 0}, D3DX_PI, {kHalfSqrt2, kHalfSqrt2, 0, 0}},
        {{0, 0, 1}, 3.0f, {0, 0, std::sin(1.5f), std::cos(1.5f)}},
    };
    for (const Case& k : cases)
    {
        D3DXMATRIX m;
        D3DXMatrixRotationAxis(&m, &k.axis, k.angle);
        D3DXQUATERNION q;
        D3DXQuaternionRotationMatrix(&q, &m);
        // Both signs of a quaternion give the same matrix, so the conversion may return either. A
        // negative dot product means it chose the opposite one, and flipping it makes the
        // comparison fair.
        if (D3DXQuaternionDot(&q, &k.q) < 0) q = -q;
        EXPECT_TRUE(Near(q, k.q)) << k.axis.x << " " << k.axis.y << " " << k.axis.z << " " << k.angle;

        D3DXMATRIX back;
        D3DXMatrixRotationQuaternion(&back, &q);
        EXPECT_TRUE(Near(back, m));
    }

    // Round trip through yaw-pitch-roll.
    const float angles[][3] = {{0.7f, -0.4f, 1.1f}, {3.0f, 1.5f, -2.0f}, {-2.5f, 0.1f, 3.1f}};
    for (const auto& a : angles)
    {
        D3DXMATRIX m, back;
        D3DXMatrixRotationYawPitchRoll(&m, a[0], a[1], a[2]);
        D3DXQUATERNION q, direct;
        D3DXQuaternionRotationMatrix(&q, &m);
        D3DXQuaternionRotationYawPitchRoll(&direct, a[0], a[1], a[2]);
        if (D3DXQuaternionDot(&q, &direct) < 0) q = -q;
        EXPECT_TRUE(Near(q, direct));
        EXPECT_TRUE(Near(*D3DXMatrixRotationQuaternion(&back, &q), m));
    }
}

TEST(D3DXMathQuaternion, SlerpTakesTheShortArc)
{
    const D3DXQUATERNION identity(0, 0, 0, 1);
    const D3DXQUATERNION quarter(0, kHalfSqrt2, 0, kHalfSqrt2); // a quarter turn of yaw
    // An eighth of a turn is 45 degrees, and the quaternion stores half of that, pi / 8.
    const D3DXQUATERNION eighth(0, std::sin(D3DX_PI / 8), 0, std::cos(D3DX_PI / 8));
    D3DXQUATERNION out;
    EXPECT_TRUE(Near(*D3DXQuaternionSlerp(&out, &identity, &quarter, 0.0f), identity));
    EXPECT_TRUE(Near(*D3DXQuaternionSlerp(&out, &identity, &quarter, 1.0f), quarter));
    EXPECT_TRUE(Near(*D3DXQuaternionSlerp(&out, &identity, &quarter, 0.5f), eighth));
    // -quarter is the same rotation; slerp still goes the short way.
    const D3DXQUATERNION flipped = -quarter;
    EXPECT_TRUE(Near(*D3DXQuaternionSlerp(&out, &identity, &flipped, 0.5f), eighth));
    // Nearly equal inputs interpolate without dividing by a vanishing sine.
    const D3DXQUATERNION tiny(0, 1e-4f, 0, 1);
    D3DXQuaternionSlerp(&out, &identity, &tiny, 0.5f);
    EXPECT_TRUE(Near(out, D3DXQUATERNION(0, 0.5e-4f, 0, 1)));

    const D3DXQUATERNION half(0, 1, 0, 0);
    // With both weights zero their sum is zero, and a blend that divides by f + g would compute 0
    // / 0. The first quaternion must come back instead, and the other two calls check that each
    // weight belongs to its own corner.
    EXPECT_TRUE(Near(*D3DXQuaternionBaryCentric(&out, &identity, &quarter, &half, 0, 0), identity));
    EXPECT_TRUE(Near(*D3DXQuaternionBaryCentric(&out, &identity, &quarter, &half, 1, 0), quarter));
    EXPECT_TRUE(Near(*D3DXQuaternionBaryCentric(&out, &identity, &quarter, &half, 0, 1), half));
}

TEST(D3DXMathQuaternion, LogAndExp)
{
    const D3DXQUATERNION quarter(0, kHalfSqrt2, 0, kHalfSqrt2);
    D3DXQUATERNION ln, back;
    D3DXQuaternionLn(&ln, &quarter);
    // The logarithm is the unit axis times half the rotation angle, with w = 0: half of 90 degrees
    // is pi / 4.
    EXPECT_TRUE(Near(ln, D3DXQUATERNION(0, D3DX_PI / 4, 0, 0)));
    EXPECT_TRUE(Near(*D3DXQuaternionExp(&back, &ln), quarter));
    const D3DXQUATERNION identity(0, 0, 0, 1), zero;
    // At the identity the half angle and its sine are both zero, so the ratio between them cannot
    // be computed directly. The zero quaternion is the limit, and the exponential has the same gap
    // to cover on the way back.
    EXPECT_TRUE(Near(*D3DXQuaternionLn(&ln, &identity), zero));
    EXPECT_TRUE(Near(*D3DXQuaternionExp(&back, &zero), identity));
}

// ---------------------------------------------------------------------------------------------
// Planes
// ---------------------------------------------------------------------------------------------

TEST(D3DXMathPlane, ConstructionAndDistances)
{
    D3DXPLANE p;
    const D3DXVECTOR3 onPlane(0, 2, 0), up(0, 1, 0);
    // The last coefficient is minus the dot product of normal and point, here -(1 * 2) = -2, so
    // the plane equation gives zero on the plane.
    EXPECT_EQ(*D3DXPlaneFromPointNormal(&p, &onPlane, &up), D3DXPLANE(0, 1, 0, -2));
    const D3DXVECTOR3 point(5, 7, 1);
    // DotCoord adds the plane's d, giving 7 - 2 = 5, the signed distance for a unit normal.
    // DotNormal leaves d out and gives 7. D3DXPlaneDot covers both through w, which multiplies d.
    EXPECT_EQ(D3DXPlaneDotCoord(&p, &point), 5.0f);
    EXPECT_EQ(D3DXPlaneDotNormal(&p, &point), 7.0f);
    const D3DXVECTOR4 direction(0, 3, 0, 0), position(0, 3, 0, 1);
    EXPECT_EQ(D3DXPlaneDot(&p, &direction), 3.0f);
    EXPECT_EQ(D3DXPlaneDot(&p, &position), 1.0f);

    // Seen from -z (the default view), (0,0) -> (0,1) -> (1,0) runs clockwise: the normal faces the viewer.
    const D3DXVECTOR3 a(0, 0, 5), b(0, 1, 5), c(1, 0, 5);
    // The normal is (b - a) x (c - a) = (0, 1, 0) x (1, 0, 0) = (0, 0, -1), so swapping the last
    // two points negates all four coefficients.
    EXPECT_TRUE(Near(*D3DXPlaneFromPoints(&p, &a, &b, &c), D3DXPLANE(0, 0, -1, 5)));
    const D3DXVECTOR3 viewer(0, 0, 0);
    EXPECT_EQ(D3DXPlaneDotCoord(&p, &viewer), 5.0f);
    EXPECT_TRUE(Near(*D3DXPlaneFromPoints(&p, &a, &c, &b), D3DXPLANE(0, 0, 1, -5)));

    // Normalising scales all four, so distances come out in units.
    const D3DXPLANE loose(0, 3, 4, 10);
    EXPECT_TRUE(Near(*D3DXPlaneNormalize(&p, &loose), D3DXPLANE(0, 0.6f, 0.8f, 2)));
    const D3DXPLANE zero;
    EXPECT_EQ(*D3DXPlaneNormalize(&p, &zero), zero);
    EXPECT_EQ(*D3DXPlaneScale(&p, &loose, 0.5f), D3DXPLANE(0, 1.5f, 2, 5));
}

TEST(D3DXMathPlane, IntersectLine)
{
    const D3DXPLANE y2(0, 1, 0, -2);
    struct Case
    {
        D3DXVECTOR3 from, to, hit;
    };
    // The hit is from + t (to - from) with t not limited to 0..1. The rows use t = 0.5, 2 and 1.5;
    // the last gives y = 5 - 1.5 * 2 = 2 and z = 1.5 * 4 = 6.
    const Case cases[] = {
        {{1, 0, 1}, {1, 4, 3}, {1, 2, 2}},
        {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, // a line, not a segment: the hit may lie beyond the ends
        {{0, 5, 0}, {0, 3, 4}, {0, 2, 6}},
    };
    for (const Case& k : cases)
    {
        D3DXVECTOR3 out;
        ASSERT_EQ(D3DXPlaneIntersectLine(&out, &y2, &k.from, &k.to), &out);
        EXPECT_TRUE(Near(out, k.hit));
    }
    // The line runs parallel to the plane and never meets it, so the function returns null. The
    // starting value (9, 9, 9) shows that the output is left untouched.
    D3DXVECTOR3 out(9, 9, 9);
    const D3DXVECTOR3 a(0, 0, 0), b(1, 0, 0);
    EXPECT_EQ(D3DXPlaneIntersectLine(&out, &y2, &a, &b), nullptr);
    EXPECT_EQ(out, D3DXVECTOR3(9, 9, 9));
}

TEST(D3DXMathPlane, TransformTakesTheInverseTranspose)
{
    // Raise the floor by 3: the plane y = 0 becomes y - 3 = 0.
    D3DXMATRIX inverse, inverseTranspose;
    const D3DXMATRIX raise = Translation(0, 3, 0);
    D3DXMatrixInverse(&inverse, nullptr, &raise);
    // The caller supplies the inverse transpose; the plane function only multiplies. The inverse
    // of the raise has -3 in _42, and transposing moves it to _24, where the plane's b = 1 picks
    // it up as the new d.
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    const D3DXPLANE floorPlane(0, 1, 0, 0);
    D3DXPLANE out;
    EXPECT_TRUE(Near(*D3DXPlaneTransform(&out, &floorPlane, &inverseTranspose), D3DXPLANE(0, 1, 0, -3)));

    // Yaw a quarter turn: the wall x = 1 becomes z = -1.
    const D3DXMATRIX turn = RotationY(D3DX_PI / 2);
    // For a pure rotation the inverse transpose is the rotation itself, so the normal +x yaws to
    // -z and d stays -1: -z - 1 = 0, which is z = -1. The raise above is the case that depends on
    // both steps being done.
    D3DXMatrixInverse(&inverse, nullptr, &turn);
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    const D3DXPLANE wall(1, 0, 0, -1);
    EXPECT_TRUE(Near(*D3DXPlaneTransform(&out, &wall, &inverseTranspose), D3DXPLANE(0, 0, -1, -1)));
}
