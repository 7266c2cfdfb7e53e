// D3DX-style math: vectors, matrices, quaternions, planes and colours with the D3DX conventions
// the game is written against. Row vectors are multiplied on the left of a matrix, translation is
// in the fourth row, coordinates are left-handed (y up, z into the screen), angles are radians and
// projections map depth to 0..1. D3DXQuaternionMultiply(out, q1, q2) is the rotation q1 followed
// by q2, like the matrix product M(q1) * M(q2).
//
// Every function takes its out-parameter first and returns it, so calls can be nested; out may
// alias an input. Normalising a zero vector, plane or quaternion gives zero. D3DXMatrixInverse
// returns nullptr for a singular matrix and leaves out untouched. Default-constructed values are
// zero (D3DX leaves them undefined). Header only: everything is inline and allocates nothing.
#pragma once

#include "platform/os/Win32.h"

#include <cmath>
#include <cstdint>

using FLOAT = float;
using D3DCOLOR = DWORD;

// ---------------------------------------------------------------------------------------------
// Constants and packed colours
// ---------------------------------------------------------------------------------------------

inline constexpr float D3DX_PI = 3.141592654f;
inline constexpr float D3DX_1BYPI = 0.318309886f;

// The factor is a constant expression, so the call can serve in other constants. D3DXToRadian(90)
// gives about 1.5708, the unit that the rotation and field-of-view functions below take.
constexpr float D3DXToRadian(float degree)
{
    return degree * (D3DX_PI / 180.0f);
}
constexpr float D3DXToDegree(float radian)
{
    return radian * (180.0f / D3DX_PI);
}

// Each argument is cast to DWORD and masked to its low 8 bits, so a value out of range wraps
// instead of spilling into the next channel: 256 becomes 0 and -1 becomes 255. D3DCOLOR_ARGB(255,
// 16, 32, 48) is 0xFF102030.
#define D3DCOLOR_ARGB(a, r, g, b)                                                                            \
    ((D3DCOLOR)((((DWORD)(a)&0xffu) << 24) | (((DWORD)(r)&0xffu) << 16) | (((DWORD)(g)&0xffu) << 8) |        \
                ((DWORD)(b)&0xffu)))
#define D3DCOLOR_RGBA(r, g, b, a) D3DCOLOR_ARGB(a, r, g, b)
#define D3DCOLOR_XRGB(r, g, b) D3DCOLOR_ARGB(0xff, r, g, b)
// Takes channels as floats in 0..1 and truncates: 0.5 becomes 127, where packing the same value
// through D3DXCOLOR rounds to 128. Nothing is clamped, so 1.01 turns into 257 and the mask leaves
// 1; clamp before using it on computed colours.
#define D3DCOLOR_COLORVALUE(r, g, b, a)                                                                      \
    D3DCOLOR_RGBA((DWORD)((r)*255.f), (DWORD)((g)*255.f), (DWORD)((b)*255.f), (DWORD)((a)*255.f))

// ---------------------------------------------------------------------------------------------
// Plain layouts (what device calls take) and the D3DX types over them
// ---------------------------------------------------------------------------------------------

struct D3DVECTOR
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct D3DCOLORVALUE
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// The same 16 floats seen two ways. The names count rows and columns from 1 and the array from 0,
// so _41, the x translation, is m[3][0]. Both views depend on the members standing in row order
// without gaps.
struct D3DMATRIX
{
    union
    {
        struct
        {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        // A union takes a default initialiser on one member; this one covers all 16 floats, so the
        // named view starts at zero too.
        float m[4][4] = {};
    };
};

struct D3DXMATRIX;
struct D3DXQUATERNION;

struct D3DXVECTOR2
{
    float x = 0.0f, y = 0.0f;

    D3DXVECTOR2() = default;
    explicit D3DXVECTOR2(const float* f) : x(f[0]), y(f[1]) {}
    D3DXVECTOR2(float fx, float fy) : x(fx), y(fy) {}

    // Gives the address of the first member, so v[1] reads y and the vector can go where a float
    // array is expected. This needs x and y to stay adjacent and in this order, and the pointer
    // lives no longer than the object. The other types below follow the same pattern.
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    D3DXVECTOR2& operator+=(const D3DXVECTOR2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    D3DXVECTOR2& operator-=(const D3DXVECTOR2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    D3DXVECTOR2& operator*=(float f)
    {
        x *= f;
        y *= f;
        return *this;
    }
    // One division and two multiplications instead of two divisions. The last bit can differ from
    // dividing each component directly, and f = 0 gives infinities, or NaN where the component is
    // itself 0. Check for zero before calling.
    D3DXVECTOR2& operator/=(float f)
    {
        const float inv = 1.0f / f;
        x *= inv;
        y *= inv;
        return *this;
    }

    D3DXVECTOR2 operator+() const { return *this; }
    D3DXVECTOR2 operator-() const { return {-x, -y}; }

    D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return {x + v.x, y + v.y}; }
    D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return {x - v.x, y - v.y}; }
    D3DXVECTOR2 operator*(float f) const { return {x * f, y * f}; }
    D3DXVECTOR2 operator/(float f) const
    {
        const float inv = 1.0f / f;
        return {x * inv, y * inv};
    }
    friend D3DXVECTOR2 operator*(float f, const D3DXVECTOR2& v) { return {f * v.x, f * v.y}; }

    // Exact comparison with no tolerance: two vectors reached by different arithmetic may differ
    // in the last bit, and a vector holding a NaN is unequal even to itself.
    bool operator==(const D3DXVECTOR2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const D3DXVECTOR2& v) const { return !(*this == v); }
};

// Adds constructors and operators but no data, so it has the layout of D3DVECTOR and converts from
// it implicitly. The constructors fill the base with braces in member order, so D3DVECTOR has to
// remain an aggregate with x, y, z in that order.
struct D3DXVECTOR3 : public D3DVECTOR
{
    D3DXVECTOR3() = default;
    explicit D3DXVECTOR3(const float* f) : D3DVECTOR{f[0], f[1], f[2]} {}
    D3DXVECTOR3(const D3DVECTOR& v) : D3DVECTOR(v) {}
    D3DXVECTOR3(float fx, float fy, float fz) : D3DVECTOR{fx, fy, fz} {}

    operator float*() { return &x; }
    operator const float*() const { return &x; }

    D3DXVECTOR3& operator+=(const D3DXVECTOR3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    D3DXVECTOR3& operator-=(const D3DXVECTOR3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    D3DXVECTOR3& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    D3DXVECTOR3& operator/=(float f)
    {
        const float inv = 1.0f / f;
        x *= inv;
        y *= inv;
        z *= inv;
        return *this;
    }

    D3DXVECTOR3 operator+() const { return *this; }
    D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }

    D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    D3DXVECTOR3 operator*(float f) const { return {x * f, y * f, z * f}; }
    D3DXVECTOR3 operator/(float f) const
    {
        const float inv = 1.0f / f;
        return {x * inv, y * inv, z * inv};
    }
    friend D3DXVECTOR3 operator*(float f, const D3DXVECTOR3& v) { return {f * v.x, f * v.y, f * v.z}; }

    bool operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const D3DXVECTOR3& v) const { return !(*this == v); }
};

// Has no D3D base structure beneath it, unlike D3DXVECTOR3, and holds its own four floats. A w of
// 1 makes it a point and 0 a direction when it goes through D3DXVec4Transform, since w multiplies
// the translation row.
struct D3DXVECTOR4
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    D3DXVECTOR4() = default;
    explicit D3DXVECTOR4(const float* f) : x(f[0]), y(f[1]), z(f[2]), w(f[3]) {}
    D3DXVECTOR4(const D3DVECTOR& xyz, float fw) : x(xyz.x), y(xyz.y), z(xyz.z), w(fw) {}
    D3DXVECTOR4(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}

    operator float*() { return &x; }
    operator const float*() const { return &x; }

    D3DXVECTOR4& operator+=(const D3DXVECTOR4& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    D3DXVECTOR4& operator-=(const D3DXVECTOR4& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    D3DXVECTOR4& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        w *= f;
        return *this;
    }
    D3DXVECTOR4& operator/=(float f)
    {
        const float inv = 1.0f / f;
        x *= inv;
        y *= inv;
        z *= inv;
        w *= inv;
        return *this;
    }

    D3DXVECTOR4 operator+() const { return *this; }
    D3DXVECTOR4 operator-() const { return {-x, -y, -z, -w}; }

    D3DXVECTOR4 operator+(const D3DXVECTOR4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    D3DXVECTOR4 operator-(const D3DXVECTOR4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    D3DXVECTOR4 operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
    D3DXVECTOR4 operator/(float f) const
    {
        const float inv = 1.0f / f;
        return {x * inv, y * inv, z * inv, w * inv};
    }
    friend D3DXVECTOR4 operator*(float f, const D3DXVECTOR4& v)
    {
        return {f * v.x, f * v.y, f * v.z, f * v.w};
    }

    bool operator==(const D3DXVECTOR4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const D3DXVECTOR4& v) const { return !(*this == v); }
};

struct D3DXMATRIX : public D3DMATRIX
{
    // Every element is zero, which is not the identity: transforming by a matrix left like this
    // collapses points to the origin with w = 0. Call D3DXMatrixIdentity for a neutral start.
    D3DXMATRIX() = default;
    // Reads 16 floats row by row; f must point to at least that many. Index 13 goes to m[3][1],
    // the y translation.
    explicit D3DXMATRIX(const float* f)
    {
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = f[i];
    }
    // Implicit, so a plain D3DMATRIX can be given wherever a const D3DXMATRIX reference is taken;
    // the pointer-taking functions still need a real D3DXMATRIX.
    D3DXMATRIX(const D3DMATRIX& mat) : D3DMATRIX(mat) {}
    D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23, float f24,
               float f31, float f32, float f33, float f34, float f41, float f42, float f43, float f44)
    {
        _11 = f11;
        _12 = f12;
        _13 = f13;
        _14 = f14;
        _21 = f21;
        _22 = f22;
        _23 = f23;
        _24 = f24;
        _31 = f31;
        _32 = f32;
        _33 = f33;
        _34 = f34;
        _41 = f41;
        _42 = f42;
        _43 = f43;
        _44 = f44;
    }

    // Both indices count from 0 and are not checked, so mat(3, 0) is _41 and a row or column above
    // 3 is out of bounds.
    float& operator()(unsigned row, unsigned col) { return m[row][col]; }
    float operator()(unsigned row, unsigned col) const { return m[row][col]; }

    operator float*() { return &m[0][0]; }
    operator const float*() const { return &m[0][0]; }

    // Only declared here, because the body calls D3DXMatrixMultiply, which needs this type
    // complete; the definition is at the end of the header.
    inline D3DXMATRIX& operator*=(const D3DXMATRIX& mat);
    D3DXMATRIX& operator+=(const D3DXMATRIX& mat)
    {
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] += mat.m[i / 4][i % 4];
        return *this;
    }
    D3DXMATRIX& operator-=(const D3DXMATRIX& mat)
    {
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] -= mat.m[i / 4][i % 4];
        return *this;
    }
    D3DXMATRIX& operator*=(float f)
    {
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] *= f;
        return *this;
    }
    D3DXMATRIX& operator/=(float f) { return *this *= 1.0f / f; }

    D3DXMATRIX operator+() const { return *this; }
    // Works on a temporary copy, so the operand keeps its values. The binary operators below that
    // reuse +=, -=, *= and /= do the same.
    D3DXMATRIX operator-() const { return D3DXMATRIX(*this) *= -1.0f; }

    inline D3DXMATRIX operator*(const D3DXMATRIX& mat) const;
    D3DXMATRIX operator+(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) += mat; }
    D3DXMATRIX operator-(const D3DXMATRIX& mat) const { return D3DXMATRIX(*this) -= mat; }
    D3DXMATRIX operator*(float f) const { return D3DXMATRIX(*this) *= f; }
    D3DXMATRIX operator/(float f) const { return D3DXMATRIX(*this) /= f; }
    // Scaling goes element by element, so the order of factors does not matter here, unlike the
    // product of two matrices.
    friend D3DXMATRIX operator*(float f, const D3DXMATRIX& mat) { return mat * f; }

    bool operator==(const D3DXMATRIX& mat) const
    {
        for (int i = 0; i < 16; ++i)
            if (m[i / 4][i % 4] != mat.m[i / 4][i % 4]) return false;
        return true;
    }
    bool operator!=(const D3DXMATRIX& mat) const { return !(*this == mat); }
};

// x, y, z are the axis times the sine of half the angle and w is the cosine of half the angle, as
// D3DXQuaternionRotationAxis builds them. A quaternion has to be of unit length to stand for a
// plain rotation.
struct D3DXQUATERNION
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    // All four members are zero, which is not the neutral rotation; that is (0, 0, 0, 1), from
    // D3DXQuaternionIdentity.
    D3DXQUATERNION() = default;
    explicit D3DXQUATERNION(const float* f) : x(f[0]), y(f[1]), z(f[2]), w(f[3]) {}
    D3DXQUATERNION(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}

    operator float*() { return &x; }
    operator const float*() const { return &x; }

    D3DXQUATERNION& operator+=(const D3DXQUATERNION& q)
    {
        x += q.x;
        y += q.y;
        z += q.z;
        w += q.w;
        return *this;
    }
    D3DXQUATERNION& operator-=(const D3DXQUATERNION& q)
    {
        x -= q.x;
        y -= q.y;
        z -= q.z;
        w -= q.w;
        return *this;
    }
    inline D3DXQUATERNION& operator*=(const D3DXQUATERNION& q);
    D3DXQUATERNION& operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        w *= f;
        return *this;
    }
    D3DXQUATERNION& operator/=(float f) { return *this *= 1.0f / f; }

    D3DXQUATERNION operator+() const { return *this; }
    // Negates all four members, which leaves the rotation the same, since q and -q give the same
    // matrix. To turn the other way use D3DXQuaternionConjugate or D3DXQuaternionInverse.
    D3DXQUATERNION operator-() const { return {-x, -y, -z, -w}; }

    D3DXQUATERNION operator+(const D3DXQUATERNION& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
    D3DXQUATERNION operator-(const D3DXQUATERNION& q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }
    // this * q is D3DXQuaternionMultiply(this, q): this rotation, then q.
    inline D3DXQUATERNION operator*(const D3DXQUATERNION& q) const;
    D3DXQUATERNION operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
    D3DXQUATERNION operator/(float f) const { return *this * (1.0f / f); }
    friend D3DXQUATERNION operator*(float f, const D3DXQUATERNION& q) { return q * f; }

    // Compares members, not rotations: q and -q come out unequal although they turn things alike.
    bool operator==(const D3DXQUATERNION& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const D3DXQUATERNION& q) const { return !(*this == q); }
};

// a*x + b*y + c*z + d = 0; (a, b, c) is the normal.
struct D3DXPLANE
{
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;

    D3DXPLANE() = default;
    explicit D3DXPLANE(const float* f) : a(f[0]), b(f[1]), c(f[2]), d(f[3]) {}
    D3DXPLANE(float fa, float fb, float fc, float fd) : a(fa), b(fb), c(fc), d(fd) {}

    operator float*() { return &a; }
    operator const float*() const { return &a; }

    D3DXPLANE& operator*=(float f)
    {
        a *= f;
        b *= f;
        c *= f;
        d *= f;
        return *this;
    }
    D3DXPLANE& operator/=(float f) { return *this *= 1.0f / f; }

    D3DXPLANE operator+() const { return *this; }
    // The same set of points with the normal facing the other way, so the sign of
    // D3DXPlaneDotCoord flips.
    D3DXPLANE operator-() const { return {-a, -b, -c, -d}; }

    D3DXPLANE operator*(float f) const { return {a * f, b * f, c * f, d * f}; }
    D3DXPLANE operator/(float f) const { return *this * (1.0f / f); }
    friend D3DXPLANE operator*(float f, const D3DXPLANE& p) { return p * f; }

    // Compares the coefficients exactly: (0, 1, 0, -2) and (0, 2, 0, -4) describe the same plane
    // yet are unequal.
    bool operator==(const D3DXPLANE& p) const { return a == p.a && b == p.b && c == p.c && d == p.d; }
    bool operator!=(const D3DXPLANE& p) const { return !(*this == p); }
};

// Members stand in the order r, g, b, a, while the packed DWORD has alpha in the top byte; the
// conversions reorder them, so do not copy one form over the other. Channels are free to leave
// 0..1 during arithmetic, and clamping happens only when the colour is packed.
struct D3DXCOLOR : public D3DCOLORVALUE
{
    D3DXCOLOR() = default;
    // From packed 0xAARRGGBB.
    D3DXCOLOR(DWORD argb)
        : D3DCOLORVALUE{((argb >> 16) & 0xffu) * (1.0f / 255.0f), ((argb >> 8) & 0xffu) * (1.0f / 255.0f),
                        (argb & 0xffu) * (1.0f / 255.0f), ((argb >> 24) & 0xffu) * (1.0f / 255.0f)}
    {
    }
    explicit D3DXCOLOR(const float* f) : D3DCOLORVALUE{f[0], f[1], f[2], f[3]} {}
    D3DXCOLOR(const D3DCOLORVALUE& c) : D3DCOLORVALUE(c) {}
    D3DXCOLOR(float fr, float fg, float fb, float fa) : D3DCOLORVALUE{fr, fg, fb, fa} {}

    // To packed 0xAARRGGBB; each channel clamped to 0..1 and rounded.
    operator DWORD() const { return (ToByte(a) << 24) | (ToByte(r) << 16) | (ToByte(g) << 8) | ToByte(b); }
    // The array order is red, green, blue, alpha, which differs from the byte order of the packed
    // form.
    operator float*() { return &r; }
    operator const float*() const { return &r; }

    D3DXCOLOR& operator+=(const D3DXCOLOR& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    D3DXCOLOR& operator-=(const D3DXCOLOR& c)
    {
        r -= c.r;
        g -= c.g;
        b -= c.b;
        a -= c.a;
        return *this;
    }
    D3DXCOLOR& operator*=(float f)
    {
        r *= f;
        g *= f;
        b *= f;
        a *= f;
        return *this;
    }
    D3DXCOLOR& operator/=(float f) { return *this *= 1.0f / f; }

    D3DXCOLOR operator+() const { return *this; }
    D3DXCOLOR operator-() const { return {-r, -g, -b, -a}; }

    D3DXCOLOR operator+(const D3DXCOLOR& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    D3DXCOLOR operator-(const D3DXCOLOR& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    D3DXCOLOR operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    D3DXCOLOR operator/(float f) const { return *this * (1.0f / f); }
    friend D3DXCOLOR operator*(float f, const D3DXCOLOR& c) { return c * f; }

    bool operator==(const D3DXCOLOR& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const D3DXCOLOR& c) const { return !(*this == c); }

  private:
    static DWORD ToByte(float f)
    {
        // Written so NaN lands on 0.
        if (!(f > 0.0f)) return 0;
        // The packing operator shifts the bytes without masking them, so a result above 255 would
        // spill into the neighbouring channel. This test also catches infinity.
        if (f >= 1.0f) return 0xff;
        // Adding a half before truncating rounds to nearest: 0.5 gives 127.5 + 0.5, so 128. Thanks
        // to the rounding, a byte unpacked by the DWORD constructor packs back to the same byte
        // despite the small error of 1/255 in float.
        return static_cast<DWORD>(f * 255.0f + 0.5f);
    }
};

// ---------------------------------------------------------------------------------------------
// 2D vectors
// ---------------------------------------------------------------------------------------------

inline float D3DXVec2Length(const D3DXVECTOR2* v)
{
    return std::sqrt(v->x * v->x + v->y * v->y);
}
// Leaves out the square root, which is enough for comparing distances as long as the limit is
// squared as well: test against 25 for a radius of 5.
inline float D3DXVec2LengthSq(const D3DXVECTOR2* v)
{
    return v->x * v->x + v->y * v->y;
}
inline float D3DXVec2Dot(const D3DXVECTOR2* a, const D3DXVECTOR2* b)
{
    return a->x * b->x + a->y * b->y;
}
// z of the 3D cross product: positive when b is counter-clockwise from a (x right, y up).
inline float D3DXVec2CCW(const D3DXVECTOR2* a, const D3DXVECTOR2* b)
{
    // The result is also twice the signed area of the triangle with sides a and b: a = (1, 0), b =
    // (0, 1) gives 1, swapping them gives -1, and parallel vectors give 0.
    return a->x * b->y - a->y * b->x;
}

// The result is built whole before it is assigned, which is what lets out be a or b. Writing
// out->x first and then reading the inputs again would break calls made in place.
inline D3DXVECTOR2* D3DXVec2Add(D3DXVECTOR2* out, const D3DXVECTOR2* a, const D3DXVECTOR2* b)
{
    *out = D3DXVECTOR2(a->x + b->x, a->y + b->y);
    return out;
}
inline D3DXVECTOR2* D3DXVec2Subtract(D3DXVECTOR2* out, const D3DXVECTOR2* a, const D3DXVECTOR2* b)
{
    *out = D3DXVECTOR2(a->x - b->x, a->y - b->y);
    return out;
}
// Takes the smaller value per component, so the result may be neither input: (1, 5) and (3, 2)
// give (1, 2). Folding points through this and D3DXVec2Maximize gives their bounding box. When a
// comparison involves NaN, b's component is taken.
inline D3DXVECTOR2* D3DXVec2Minimize(D3DXVECTOR2* out, const D3DXVECTOR2* a, const D3DXVECTOR2* b)
{
    *out = D3DXVECTOR2(a->x < b->x ? a->x : b->x, a->y < b->y ? a->y : b->y);
    return out;
}
inline D3DXVECTOR2* D3DXVec2Maximize(D3DXVECTOR2* out, const D3DXVECTOR2* a, const D3DXVECTOR2* b)
{
    *out = D3DXVECTOR2(a->x > b->x ? a->x : b->x, a->y > b->y ? a->y : b->y);
    return out;
}
inline D3DXVECTOR2* D3DXVec2Scale(D3DXVECTOR2* out, const D3DXVECTOR2* v, float s)
{
    *out = D3DXVECTOR2(v->x * s, v->y * s);
    return out;
}
// s is not clamped: from 10 to 20, s = 0.25 gives 12.5 and s = 1.5 runs on to 25. s = 0 returns a
// exactly for finite inputs, while s = 1 reaches b only to within rounding.
inline D3DXVECTOR2* D3DXVec2Lerp(D3DXVECTOR2* out, const D3DXVECTOR2* a, const D3DXVECTOR2* b, float s)
{
    *out = D3DXVECTOR2(a->x + s * (b->x - a->x), a->y + s * (b->y - a->y));
    return out;
}
inline D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* v)
{
    const float len = D3DXVec2Length(v);
    // Keeps the division below away from zero, so a zero vector does not turn into NaN. The length
    // also comes out as zero when the components are so small that their squares vanish in float,
    // around 1e-30.
    if (len == 0.0f)
        *out = D3DXVECTOR2();
    else
        *out = D3DXVECTOR2(v->x / len, v->y / len);
    return out;
}
// Hermite spline from position 1 (tangent t1) to position 2 (tangent t2).
inline D3DXVECTOR2* D3DXVec2Hermite(D3DXVECTOR2* out, const D3DXVECTOR2* p1, const D3DXVECTOR2* t1,
                                    const D3DXVECTOR2* p2, const D3DXVECTOR2* t2, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    // Weights of the two positions (h1, h3) and the two tangents (h2, h4). At s = 0 only h1 is 1
    // and at s = 1 only h3 is, so the curve passes through both ends. At s = 0.5 they are 0.5,
    // 0.125, 0.5 and -0.125. h1 + h3 is 1 for every s, so moving both points moves the curve
    // along.
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f, h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2, h4 = s3 - s2;
    *out = D3DXVECTOR2(h1 * p1->x + h2 * t1->x + h3 * p2->x + h4 * t2->x,
                       h1 * p1->y + h2 * t1->y + h3 * p2->y + h4 * t2->y);
    return out;
}
// Catmull-Rom between v1 (s = 0) and v2 (s = 1), v0 and v3 shaping the ends.
inline D3DXVECTOR2* D3DXVec2CatmullRom(D3DXVECTOR2* out, const D3DXVECTOR2* v0, const D3DXVECTOR2* v1,
                                       const D3DXVECTOR2* v2, const D3DXVECTOR2* v3, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    // One component of the curve. At s = 0 it leaves 0.5 * 2 * p1 = p1, and at s = 1 the terms add
    // up to p2. The slope at p1 is (p2 - p0) / 2, so successive segments that share their points
    // join without a kink. Evenly spaced values 0, 1, 2, 3 give 1.5 at s = 0.5.
    auto f = [&](float p0, float p1, float p2, float p3)
    {
        return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
    };
    *out = D3DXVECTOR2(f(v0->x, v1->x, v2->x, v3->x), f(v0->y, v1->y, v2->y, v3->y));
    return out;
}
// v1 + f (v2 - v1) + g (v3 - v1).
inline D3DXVECTOR2* D3DXVec2BaryCentric(D3DXVECTOR2* out, const D3DXVECTOR2* v1, const D3DXVECTOR2* v2,
                                        const D3DXVECTOR2* v3, float f, float g)
{
    *out = D3DXVECTOR2(v1->x + f * (v2->x - v1->x) + g * (v3->x - v1->x),
                       v1->y + f * (v2->y - v1->y) + g * (v3->y - v1->y));
    return out;
}
// (x, y, 0, 1) * m.
inline D3DXVECTOR4* D3DXVec2Transform(D3DXVECTOR4* out, const D3DXVECTOR2* v, const D3DXMATRIX* m)
{
    // The missing z counts as 0, so the third row of m plays no part. The result keeps its w
    // undivided; D3DXVec2TransformCoord does the division.
    const float x = v->x, y = v->y;
    *out = D3DXVECTOR4(x * m->_11 + y * m->_21 + m->_41, x * m->_12 + y * m->_22 + m->_42,
                       x * m->_13 + y * m->_23 + m->_43, x * m->_14 + y * m->_24 + m->_44);
    return out;
}
// (x, y, 0, 1) * m, divided by w.
inline D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m)
{
    const float x = v->x, y = v->y;
    // Stays 1 for a matrix whose fourth column is (0, 0, 0, 1), as scalings, rotations and
    // translations have. With a projection it varies, and there is no test for zero: a point with
    // w = 0 comes out infinite or NaN.
    const float w = x * m->_14 + y * m->_24 + m->_44;
    *out = D3DXVECTOR2((x * m->_11 + y * m->_21 + m->_41) / w, (x * m->_12 + y * m->_22 + m->_42) / w);
    return out;
}
// (x, y, 0, 0) * m: no translation.
inline D3DXVECTOR2* D3DXVec2TransformNormal(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m)
{
    // The result is not normalised, so any scale in m changes its length.
    const float x = v->x, y = v->y;
    *out = D3DXVECTOR2(x * m->_11 + y * m->_21, x * m->_12 + y * m->_22);
    return out;
}

// ---------------------------------------------------------------------------------------------
// 3D vectors
// ---------------------------------------------------------------------------------------------

inline float D3DXVec3Length(const D3DXVECTOR3* v)
{
    return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
}
// Cheaper than D3DXVec3Length when only the order of distances matters; compare it with a squared
// limit.
inline float D3DXVec3LengthSq(const D3DXVECTOR3* v)
{
    return v->x * v->x + v->y * v->y + v->z * v->z;
}
// Equals the product of the lengths times the cosine of the angle between them, so for unit
// vectors it is the cosine itself: 1 when aligned, 0 at right angles, -1 when opposed.
inline float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}
// Perpendicular to both inputs, with a length equal to the area of the parallelogram they span.
// (1, 0, 0) x (0, 1, 0) gives (0, 0, 1); swapping the inputs flips the sign, which turns a face
// normal round. Parallel or zero inputs give zero, so check before relying on the direction.
inline D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    return out;
}
inline D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    *out = D3DXVECTOR3(a->x + b->x, a->y + b->y, a->z + b->z);
    return out;
}
inline D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    *out = D3DXVECTOR3(a->x - b->x, a->y - b->y, a->z - b->z);
    return out;
}
inline D3DXVECTOR3* D3DXVec3Minimize(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    *out = D3DXVECTOR3(a->x < b->x ? a->x : b->x, a->y < b->y ? a->y : b->y, a->z < b->z ? a->z : b->z);
    return out;
}
inline D3DXVECTOR3* D3DXVec3Maximize(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    *out = D3DXVECTOR3(a->x > b->x ? a->x : b->x, a->y > b->y ? a->y : b->y, a->z > b->z ? a->z : b->z);
    return out;
}
inline D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s)
{
    *out = D3DXVECTOR3(v->x * s, v->y * s, v->z * s);
    return out;
}
// Moves along the straight line and does not keep a length: halfway between two unit directions at
// right angles the result is only about 0.707 long. Normalise afterwards when blending directions.
inline D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float s)
{
    *out = D3DXVECTOR3(a->x + s * (b->x - a->x), a->y + s * (b->y - a->y), a->z + s * (b->z - a->z));
    return out;
}
inline D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    const float len = D3DXVec3Length(v);
    // Without this branch a zero vector would divide 0 by 0. D3DXMatrixRotationAxis and
    // D3DXMatrixLookAtLH pass the resulting zero on, so what they make of a missing direction
    // depends on it.
    if (len == 0.0f)
        *out = D3DXVECTOR3();
    else
        *out = D3DXVECTOR3(v->x / len, v->y / len, v->z / len);
    return out;
}
inline D3DXVECTOR3* D3DXVec3Hermite(D3DXVECTOR3* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* t1,
                                    const D3DXVECTOR3* p2, const D3DXVECTOR3* t2, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    // The same four weights as in D3DXVec2Hermite. The tangents are derivatives with respect to s
    // over the whole segment, so longer ones bend the curve further out.
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f, h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2, h4 = s3 - s2;
    *out = D3DXVECTOR3(h1 * p1->x + h2 * t1->x + h3 * p2->x + h4 * t2->x,
                       h1 * p1->y + h2 * t1->y + h3 * p2->y + h4 * t2->y,
                       h1 * p1->z + h2 * t1->z + h3 * p2->z + h4 * t2->z);
    return out;
}
inline D3DXVECTOR3* D3DXVec3CatmullRom(D3DXVECTOR3* out, const D3DXVECTOR3* v0, const D3DXVECTOR3* v1,
                                       const D3DXVECTOR3* v2, const D3DXVECTOR3* v3, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    // The polynomial of D3DXVec2CatmullRom, run once per component. v0 and v3 shape the curve but
    // it does not pass through them between s = 0 and s = 1.
    auto f = [&](float p0, float p1, float p2, float p3)
    {
        return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
    };
    *out = D3DXVECTOR3(f(v0->x, v1->x, v2->x, v3->x), f(v0->y, v1->y, v2->y, v3->y),
                       f(v0->z, v1->z, v2->z, v3->z));
    return out;
}
// f and g are the weights of v2 and v3, and v1 gets the remaining 1 - f - g. The point lies inside
// the triangle when f and g are not negative and f + g is at most 1; f = g = 1/3 gives the
// centroid.
inline D3DXVECTOR3* D3DXVec3BaryCentric(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2,
                                        const D3DXVECTOR3* v3, float f, float g)
{
    *out = D3DXVECTOR3(v1->x + f * (v2->x - v1->x) + g * (v3->x - v1->x),
                       v1->y + f * (v2->y - v1->y) + g * (v3->y - v1->y),
                       v1->z + f * (v2->z - v1->z) + g * (v3->z - v1->z));
    return out;
}
// (x, y, z, 1) * m.
inline D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    const float x = v->x, y = v->y, z = v->z;
    *out = D3DXVECTOR4(
        x * m->_11 + y * m->_21 + z * m->_31 + m->_41, x * m->_12 + y * m->_22 + z * m->_32 + m->_42,
        x * m->_13 + y * m->_23 + z * m->_33 + m->_43, x * m->_14 + y * m->_24 + z * m->_34 + m->_44);
    return out;
}
// (x, y, z, 1) * m, divided by w.
inline D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    const float x = v->x, y = v->y, z = v->z;
    // With the left-handed perspective matrices below this is the view depth z. For a 90 degree
    // field of view, aspect 1, zn = 1 and zf = 101, the point (2, 0, 4) has w = 4 and lands at x =
    // 0.5, depth 0.7575. A point in the plane of the eye has w = 0 and one behind it a negative w,
    // which mirrors it; filter those out first.
    const float w = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
    *out = D3DXVECTOR3((x * m->_11 + y * m->_21 + z * m->_31 + m->_41) / w,
                       (x * m->_12 + y * m->_22 + z * m->_32 + m->_42) / w,
                       (x * m->_13 + y * m->_23 + z * m->_33 + m->_43) / w);
    return out;
}
// (x, y, z, 0) * m: directions ignore translation.
inline D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // Right for directions that move with the geometry. Surface normals under uneven scaling need
    // the inverse transpose of the matrix instead, or they stop being perpendicular to the
    // surface. Scale changes the length either way, so normalise afterwards if unit length
    // matters.
    const float x = v->x, y = v->y, z = v->z;
    *out = D3DXVECTOR3(x * m->_11 + y * m->_21 + z * m->_31, x * m->_12 + y * m->_22 + z * m->_32,
                       x * m->_13 + y * m->_23 + z * m->_33);
    return out;
}
// Strides are in bytes, as vertex buffers lay them out.
inline D3DXVECTOR3* D3DXVec3TransformCoordArray(D3DXVECTOR3* out, UINT outStride, const D3DXVECTOR3* v,
                                                UINT vStride, const D3DXMATRIX* m, UINT n)
{
    // With a stride of 32, element 3 starts 96 bytes in. Working in place is fine when out equals
    // v and the strides match, because each vector is read fully before it is written; overlapping
    // buffers with other strides could overwrite inputs still to come. n = 0 touches nothing.
    for (UINT i = 0; i < n; ++i)
        D3DXVec3TransformCoord(
            reinterpret_cast<D3DXVECTOR3*>(reinterpret_cast<char*>(out) + i * outStride),
            reinterpret_cast<const D3DXVECTOR3*>(reinterpret_cast<const char*>(v) + i * vStride), m);
    return out;
}
inline D3DXVECTOR3* D3DXVec3TransformNormalArray(D3DXVECTOR3* out, UINT outStride, const D3DXVECTOR3* v,
                                                 UINT vStride, const D3DXMATRIX* m, UINT n)
{
    // Steps like D3DXVec3TransformCoordArray, but without translation or division by w. Results
    // are not normalised, so scaled normals need a pass of their own.
    for (UINT i = 0; i < n; ++i)
        D3DXVec3TransformNormal(
            reinterpret_cast<D3DXVECTOR3*>(reinterpret_cast<char*>(out) + i * outStride),
            reinterpret_cast<const D3DXVECTOR3*>(reinterpret_cast<const char*>(v) + i * vStride), m);
    return out;
}

// ---------------------------------------------------------------------------------------------
// 4D vectors
// ---------------------------------------------------------------------------------------------

inline float D3DXVec4LengthSq(const D3DXVECTOR4* v)
{
    return v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w;
}
inline float D3DXVec4Length(const D3DXVECTOR4* v)
{
    return std::sqrt(D3DXVec4LengthSq(v));
}
inline float D3DXVec4Dot(const D3DXVECTOR4* a, const D3DXVECTOR4* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}
inline D3DXVECTOR4* D3DXVec4Add(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b)
{
    *out = *a + *b;
    return out;
}
inline D3DXVECTOR4* D3DXVec4Subtract(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b)
{
    *out = *a - *b;
    return out;
}
inline D3DXVECTOR4* D3DXVec4Minimize(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b)
{
    *out = D3DXVECTOR4(a->x < b->x ? a->x : b->x, a->y < b->y ? a->y : b->y, a->z < b->z ? a->z : b->z,
                       a->w < b->w ? a->w : b->w);
    return out;
}
inline D3DXVECTOR4* D3DXVec4Maximize(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b)
{
    *out = D3DXVECTOR4(a->x > b->x ? a->x : b->x, a->y > b->y ? a->y : b->y, a->z > b->z ? a->z : b->z,
                       a->w > b->w ? a->w : b->w);
    return out;
}
inline D3DXVECTOR4* D3DXVec4Scale(D3DXVECTOR4* out, const D3DXVECTOR4* v, float s)
{
    *out = *v * s;
    return out;
}
inline D3DXVECTOR4* D3DXVec4Lerp(D3DXVECTOR4* out, const D3DXVECTOR4* a, const D3DXVECTOR4* b, float s)
{
    *out = *a + (*b - *a) * s;
    return out;
}
// Divides by the length of all four components, w included. It is not the division by w that
// brings a projected point back to 3D.
inline D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v)
{
    const float len = D3DXVec4Length(v);
    if (len == 0.0f)
        *out = D3DXVECTOR4();
    else
        *out = *v / len;
    return out;
}
// The 4D vector orthogonal to all three.
inline D3DXVECTOR4* D3DXVec4Cross(D3DXVECTOR4* out, const D3DXVECTOR4* v1, const D3DXVECTOR4* v2,
                                  const D3DXVECTOR4* v3)
{
    // a to f are the 2x2 minors of v2 and v3 over the column pairs xy, xz, xw, yz, yw and zw. Each
    // output component is then a 3x3 determinant expanded along v1, with signs alternating between
    // components. The x, y and z unit vectors, in that order, give (0, 0, 0, -1). Linearly
    // dependent inputs give zero.
    const float a = v2->x * v3->y - v2->y * v3->x, b = v2->x * v3->z - v2->z * v3->x;
    const float c = v2->x * v3->w - v2->w * v3->x, d = v2->y * v3->z - v2->z * v3->y;
    const float e = v2->y * v3->w - v2->w * v3->y, f = v2->z * v3->w - v2->w * v3->z;
    *out = D3DXVECTOR4(f * v1->y - e * v1->z + d * v1->w, -(f * v1->x) + c * v1->z - b * v1->w,
                       e * v1->x - c * v1->y + a * v1->w, -(d * v1->x) + b * v1->y - a * v1->z);
    return out;
}
inline D3DXVECTOR4* D3DXVec4Hermite(D3DXVECTOR4* out, const D3DXVECTOR4* p1, const D3DXVECTOR4* t1,
                                    const D3DXVECTOR4* p2, const D3DXVECTOR4* t2, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    // Same weights as in the 2D and 3D versions, here applied to whole vectors, so w is
    // interpolated like the rest.
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f, h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2, h4 = s3 - s2;
    *out = *p1 * h1 + *t1 * h2 + *p2 * h3 + *t2 * h4;
    return out;
}
inline D3DXVECTOR4* D3DXVec4CatmullRom(D3DXVECTOR4* out, const D3DXVECTOR4* v0, const D3DXVECTOR4* v1,
                                       const D3DXVECTOR4* v2, const D3DXVECTOR4* v3, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    *out = (*v1 * 2.0f + (*v2 - *v0) * s + (*v0 * 2.0f - *v1 * 5.0f + *v2 * 4.0f - *v3) * s2 +
            (*v1 * 3.0f - *v0 - *v2 * 3.0f + *v3) * s3) *
           0.5f;
    return out;
}
inline D3DXVECTOR4* D3DXVec4BaryCentric(D3DXVECTOR4* out, const D3DXVECTOR4* v1, const D3DXVECTOR4* v2,
                                        const D3DXVECTOR4* v3, float f, float g)
{
    *out = *v1 + (*v2 - *v1) * f + (*v3 - *v1) * g;
    return out;
}
inline D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m)
{
    // Unlike D3DXVec3Transform it uses the vector's own w, so w = 0 leaves the translation row
    // out. No division follows; the caller divides by the resulting w if it needs a 3D point.
    const float x = v->x, y = v->y, z = v->z, w = v->w;
    *out = D3DXVECTOR4(
        x * m->_11 + y * m->_21 + z * m->_31 + w * m->_41, x * m->_12 + y * m->_22 + z * m->_32 + w * m->_42,
        x * m->_13 + y * m->_23 + z * m->_33 + w * m->_43, x * m->_14 + y * m->_24 + z * m->_34 + w * m->_44);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------------------------

inline D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}
// Exact test: the product of a matrix and its inverse is often off by rounding and then reports
// FALSE. It suits skipping work for a matrix that was set to the identity, not judging closeness.
inline BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m->m[r][c] != (r == c ? 1.0f : 0.0f)) return FALSE;
    return TRUE;
}
// a * b: a's transform first, then b's.
inline D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // The product is gathered here and not in out, because each input element is read several
    // times and out may be a or b, as in operator*=. Order matters: scaling by 2 and then moving
    // by 5 takes x = 1 to 7, the other order takes it to 12.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
    *out = r;
    return out;
}
inline D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
    // The copy makes transposing in place work, as D3DXMatrixMultiplyTranspose does: otherwise
    // m[0][1] would be overwritten before m[1][0] needs its old value.
    const D3DXMATRIX s = *m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = s.m[j][i];
    return out;
}
// Transpose of a * b (for shader constants laid out by columns).
inline D3DXMATRIX* D3DXMatrixMultiplyTranspose(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // out first holds the plain product and is then transposed onto itself; both steps work from
    // local copies, so out may also be a or b.
    D3DXMatrixMultiply(out, a, b);
    return D3DXMatrixTranspose(out, out);
}

namespace d3dxmath_detail
{
// The six 2x2 minors of the bottom two rows and of the top two rows give every cofactor.
struct Minors
{
    float s0, s1, s2, s3, s4, s5; // rows 1 and 2
    float c0, c1, c2, c3, c4, c5; // rows 3 and 4
};
// The numbers 0 to 5 stand for the column pairs 1-2, 1-3, 1-4, 2-3, 2-4 and 3-4, in the s set and
// the c set alike. Determinant and D3DXMatrixInverse rely on this numbering. Minors has no default
// values, so each one must be filled here.
inline Minors ComputeMinors(const D3DXMATRIX& m)
{
    Minors n;
    n.s0 = m._11 * m._22 - m._21 * m._12;
    n.s1 = m._11 * m._23 - m._21 * m._13;
    n.s2 = m._11 * m._24 - m._21 * m._14;
    n.s3 = m._12 * m._23 - m._22 * m._13;
    n.s4 = m._12 * m._24 - m._22 * m._14;
    n.s5 = m._13 * m._24 - m._23 * m._14;
    n.c5 = m._33 * m._44 - m._43 * m._34;
    n.c4 = m._32 * m._44 - m._42 * m._34;
    n.c3 = m._32 * m._43 - m._42 * m._33;
    n.c2 = m._31 * m._44 - m._41 * m._34;
    n.c1 = m._31 * m._43 - m._41 * m._33;
    n.c0 = m._31 * m._42 - m._41 * m._32;
    return n;
}
// Expands along the top two rows: each minor from there is multiplied by the bottom one over the
// other two columns, so s0 (columns 1-2) goes with c5 (columns 3-4). For diag(2, 3, 4, 1), s0 = 6
// and c5 = 4 are the only pair that counts, giving 24.
inline float Determinant(const Minors& n)
{
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}
} // namespace d3dxmath_detail

// A negative value means the matrix mirrors, which reverses triangle winding. The size alone is a
// poor test for singularity: scaling by 0.001 on all axes gives 1e-9 yet inverts well, which is
// why D3DXMatrixInverse compares it with the row lengths.
inline float D3DXMatrixDeterminant(const D3DXMATRIX* m)
{
    return d3dxmath_detail::Determinant(d3dxmath_detail::ComputeMinors(*m));
}

// nullptr (out untouched) when m has no inverse; det, if given, receives the determinant either way.
inline D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* det, const D3DXMATRIX* m)
{
    const D3DXMATRIX a = *m;
    const d3dxmath_detail::Minors n = d3dxmath_detail::ComputeMinors(a);
    const float d = d3dxmath_detail::Determinant(n);
    // Stored ahead of the singularity checks, so a caller that gets nullptr can still read it.
    if (det) *det = d;
    // Stops an exact zero before the division, and also an infinite or NaN determinant, which
    // comes from overflow or from bad elements in m.
    if (d == 0.0f || !std::isfinite(d)) return nullptr;
    // Rows so nearly dependent that float rounding decides the result count as singular too:
    // |det| against the product of the row lengths, its largest possible value.
    double rows = 1.0;
    // rows becomes the product of the squared row lengths. It is summed in double because the
    // square of an element such as 1e20 no longer fits a float.
    for (int i = 0; i < 4; ++i)
        rows *= double(a.m[i][0]) * a.m[i][0] + double(a.m[i][1]) * a.m[i][1] +
                double(a.m[i][2]) * a.m[i][2] + double(a.m[i][3]) * a.m[i][3];
    // Both sides are squared, so 1e-14 stands for a ratio of 1e-7, about the precision of a float.
    // The test does not depend on scale: for scaling by 0.001, d squared and rows are both about
    // 1e-18, so the matrix passes, while two nearly parallel rows fail at any size.
    if (double(d) * d <= 1e-14 * rows) return nullptr;
    const float inv = 1.0f / d;
    D3DXMATRIX r;
    // The inverse is the transposed cofactor matrix times 1 / det. Columns 1 and 2 of the result
    // use the c minors and columns 3 and 4 the s minors. For diag(2, 4, 8, 1), c5 = 8 and det =
    // 64, so _11 is 4 * 8 / 64 = 0.5. The result is collected in r while elements of the source
    // are still being read.
    r._11 = (a._22 * n.c5 - a._23 * n.c4 + a._24 * n.c3) * inv;
    r._12 = (-a._12 * n.c5 + a._13 * n.c4 - a._14 * n.c3) * inv;
    r._13 = (a._42 * n.s5 - a._43 * n.s4 + a._44 * n.s3) * inv;
    r._14 = (-a._32 * n.s5 + a._33 * n.s4 - a._34 * n.s3) * inv;
    r._21 = (-a._21 * n.c5 + a._23 * n.c2 - a._24 * n.c1) * inv;
    r._22 = (a._11 * n.c5 - a._13 * n.c2 + a._14 * n.c1) * inv;
    r._23 = (-a._41 * n.s5 + a._43 * n.s2 - a._44 * n.s1) * inv;
    r._24 = (a._31 * n.s5 - a._33 * n.s2 + a._34 * n.s1) * inv;
    r._31 = (a._21 * n.c4 - a._22 * n.c2 + a._24 * n.c0) * inv;
    r._32 = (-a._11 * n.c4 + a._12 * n.c2 - a._14 * n.c0) * inv;
    r._33 = (a._41 * n.s4 - a._42 * n.s2 + a._44 * n.s0) * inv;
    r._34 = (-a._31 * n.s4 + a._32 * n.s2 - a._34 * n.s0) * inv;
    r._41 = (-a._21 * n.c3 + a._22 * n.c1 - a._23 * n.c0) * inv;
    r._42 = (a._11 * n.c3 - a._12 * n.c1 + a._13 * n.c0) * inv;
    r._43 = (-a._41 * n.s3 + a._42 * n.s1 - a._43 * n.s0) * inv;
    r._44 = (a._31 * n.s3 - a._32 * n.s1 + a._33 * n.s0) * inv;
    *out = r;
    return out;
}

// A negative factor mirrors along its axis and an odd number of them reverses triangle winding. A
// factor of zero flattens the axis and leaves a matrix that D3DXMatrixInverse refuses.
inline D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}
// The offset sits in the fourth row, so it acts on points, whose w is 1, and leaves directions
// with w = 0 alone.
inline D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}
// Rotations are clockwise looking along the axis towards the origin (left-handed).
inline D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle)
{
    // At 90 degrees +y turns to +z: the second row, which is where (0, 1, 0) goes, becomes (0, 0,
    // 1).
    const float s = std::sin(angle), c = std::cos(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}
inline D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    // At 90 degrees +z turns to +x and +x to -z. The minus sign therefore sits in the first row
    // here, while the X and Z rotations have it in the later of their two rows.
    const float s = std::sin(angle), c = std::cos(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}
inline D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    // At 90 degrees +x turns to +y and +y to -x.
    const float s = std::sin(angle), c = std::cos(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}
// The axis need not be unit length; a zero axis gives the identity.
inline D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
    // The axis is normalised into a local copy, so the caller's vector is left alone and its
    // length does not leak into the matrix as scale.
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    // Rodrigues' formula: t weights the part along the axis, c the diagonal and s the turn across
    // it. For the axis (0, 2, 0) the first row is (c, 0, -s, 0), the same as D3DXMatrixRotationY.
    const float s = std::sin(angle), c = std::cos(angle), t = 1.0f - c;
    *out = D3DXMATRIX(t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0,
                      t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0,
                      t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c, 0, 0, 0, 0, 1);
    // With a zero axis the formula leaves cos(angle) on the diagonal, which would shrink or mirror
    // the geometry; the identity replaces it.
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) D3DXMatrixIdentity(out);
    return out;
}
// q is expected to be unit length.
inline D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q)
{
    // Each term multiplies two components, so q and -q give the same matrix. A length other than 1
    // distorts the result, so normalise after long chains of products. (0, 0, 0.7071, 0.7071)
    // gives (0, 1, 0) as its first row, the 90 degree turn about z.
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                      2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                      2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
    return out;
}
// Roll about z, then pitch about x, then yaw about y: RotationZ * RotationX * RotationY.
inline D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll)
{
    // The arguments come in the order yaw, pitch, roll, the reverse of the order in which they
    // act. The product is written out, which saves two matrix multiplications. With yaw alone it
    // equals D3DXMatrixRotationY. At a pitch of 90 degrees either way, yaw and roll turn about the
    // same axis and can no longer be told apart.
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sr = std::sin(roll), cr = std::cos(roll);
    *out = D3DXMATRIX(cr * cy + sr * sp * sy, sr * cp, -cr * sy + sr * sp * cy, 0, -sr * cy + cr * sp * sy,
                      cr * cp, sr * sy + cr * sp * cy, 0, cp * sy, -sp, cp * cy, 0, 0, 0, 0, 1);
    return out;
}

// View matrix: eye at the origin looking down +z with up along +y.
inline D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                      const D3DXVECTOR3* up)
{
    // The z axis points from the eye to the target. If both are the same point, all three axes end
    // up zero and the matrix is of no use as a view, so keep them apart.
    D3DXVECTOR3 zaxis = *at - *eye, xaxis, yaxis;
    D3DXVec3Normalize(&zaxis, &zaxis);
    // up need not be unit length or perpendicular to the view, since only its direction across the
    // view counts. When it is parallel to the view the cross product is zero, and so are the x and
    // y axes; choose another up for a camera looking straight up or down.
    D3DXVec3Cross(&xaxis, up, &zaxis);
    D3DXVec3Normalize(&xaxis, &xaxis);
    // z and x are already unit length and perpendicular, so y needs no normalising. The axes go
    // into the columns, which inverts the camera's rotation, and the negated dot products move the
    // eye to the origin. With the eye at (0, 0, -5) looking at the origin, the origin lands at
    // depth 5.
    D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
    *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0, xaxis.y, yaxis.y, zaxis.y, 0, xaxis.z, yaxis.z, zaxis.z,
                      0, -D3DXVec3Dot(&xaxis, eye), -D3DXVec3Dot(&yaxis, eye), -D3DXVec3Dot(&zaxis, eye), 1);
    return out;
}
// Right-handed: the eye looks down -z.
inline D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                      const D3DXVECTOR3* up)
{
    // Mirrors the target through the eye, so the left-handed builder gets a z axis pointing away
    // from the scene. With the eye at (0, 0, 5) and the target at the origin, behind is (0, 0, 10)
    // and the target lands at view z = -5.
    const D3DXVECTOR3 behind = *eye + (*eye - *at);
    return D3DXMatrixLookAtLH(out, eye, &behind, up);
}

// Projections map view depth zn..zf to 0..1; x and y to -1..1.
inline D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf)
{
    // fovy is the full vertical angle and aspect is width over height. The 1 in _34 copies view
    // depth to w, so after the division depth is q * (z - zn) / z: 0 at zn and 1 at zf. With zn =
    // 1 and zf = 101, z = 2 already gives 0.505, so a larger zn spreads precision better. zn must
    // be above zero and differ from zf.
    const float ys = 1.0f / std::tan(fovy * 0.5f), xs = ys / aspect, q = zf / (zf - zn);
    *out = D3DXMATRIX(xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, q, 1, 0, 0, -zn * q, 0);
    return out;
}
inline D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf)
{
    // View depth is negative in front of the eye, hence -1 in _34, which makes w positive there. q
    // is negative for the same reason, and depth still runs from 0 at z = -zn to 1 at z = -zf.
    const float ys = 1.0f / std::tan(fovy * 0.5f), xs = ys / aspect, q = zf / (zn - zf);
    *out = D3DXMATRIX(xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, q, -1, 0, 0, zn * q, 0);
    return out;
}
// w and h: size of the view volume at the near plane.
inline D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* out, float w, float h, float zn, float zf)
{
    // A point at x = w / 2 on the near plane gets 2 * zn / w * w / 2 = zn, which divided by its w
    // of zn is 1, the right edge. Because w and h are measured at zn, changing zn alone also
    // changes the angle of view.
    const float q = zf / (zf - zn);
    *out = D3DXMATRIX(2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, q, 1, 0, 0, -zn * q, 0);
    return out;
}
inline D3DXMATRIX* D3DXMatrixPerspectiveRH(D3DXMATRIX* out, float w, float h, float zn, float zf)
{
    // Differs from the left-handed form in the sign of q and in the -1 that makes w equal to -z.
    const float q = zf / (zn - zf);
    *out = D3DXMATRIX(2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, q, -1, 0, 0, zn * q, 0);
    return out;
}
inline D3DXMATRIX* D3DXMatrixPerspectiveOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t,
                                                    float zn, float zf)
{
    // The terms in the third row shift the picture in proportion to depth, which after division by
    // w is a constant offset. They vanish when l = -r and b = -t, leaving D3DXMatrixPerspectiveLH.
    // A point at x = l on the near plane comes out at -1.
    const float q = zf / (zf - zn);
    *out = D3DXMATRIX(2 * zn / (r - l), 0, 0, 0, 0, 2 * zn / (t - b), 0, 0, (l + r) / (l - r),
                      (t + b) / (b - t), q, 1, 0, 0, -zn * q, 0);
    return out;
}
inline D3DXMATRIX* D3DXMatrixPerspectiveOffCenterRH(D3DXMATRIX* out, float l, float r, float b, float t,
                                                    float zn, float zf)
{
    // The offset terms have the opposite sign to the left-handed version because they multiply a z
    // that is negative in front of the eye.
    const float q = zf / (zn - zf);
    *out = D3DXMATRIX(2 * zn / (r - l), 0, 0, 0, 0, 2 * zn / (t - b), 0, 0, (l + r) / (r - l),
                      (t + b) / (t - b), q, -1, 0, 0, zn * q, 0);
    return out;
}
// w stays 1, so size does not change with distance and depth is linear: with zn = 1 and zf = 101,
// z = 51 gives 0.5. Unlike the perspective forms, zn may be 0 here, but w, h and zf - zn must not
// be.
inline D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf)
{
    *out = D3DXMATRIX(2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zf - zn), 0, 0, 0, zn / (zn - zf), 1);
    return out;
}
// Only the depth scale changes sign against the left-handed form, so that z = -zn gives 0 and z =
// -zf gives 1.
inline D3DXMATRIX* D3DXMatrixOrthoRH(D3DXMATRIX* out, float w, float h, float zn, float zf)
{
    *out = D3DXMATRIX(2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zn - zf), 0, 0, 0, zn / (zn - zf), 1);
    return out;
}
// Passing b greater than t turns y over, which suits pixel coordinates counted from the top. With
// l = 0, r = 640, b = 480, t = 0 the point (0, 0) goes to (-1, 1) and (640, 480) to (1, -1).
inline D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn,
                                              float zf)
{
    *out = D3DXMATRIX(2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zf - zn), 0, (l + r) / (l - r),
                      (t + b) / (b - t), zn / (zn - zf), 1);
    return out;
}
// The x and y terms equal those of the left-handed version, since without a perspective division
// they do not depend on z; the depth scale alone is negated.
inline D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* out, float l, float r, float b, float t, float zn,
                                              float zf)
{
    *out = D3DXMATRIX(2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zn - zf), 0, (l + r) / (l - r),
                      (t + b) / (b - t), zn / (zn - zf), 1);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Quaternions
// ---------------------------------------------------------------------------------------------

inline D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out)
{
    *out = D3DXQUATERNION(0, 0, 0, 1);
    return out;
}
// Exact test on the members. (0, 0, 0, -1) is the same rotation as the identity but reports false.
inline BOOL D3DXQuaternionIsIdentity(const D3DXQUATERNION* q)
{
    return q->x == 0.0f && q->y == 0.0f && q->z == 0.0f && q->w == 1.0f;
}
inline float D3DXQuaternionLengthSq(const D3DXQUATERNION* q)
{
    return q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w;
}
inline float D3DXQuaternionLength(const D3DXQUATERNION* q)
{
    return std::sqrt(D3DXQuaternionLengthSq(q));
}
inline float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}
// For a unit quaternion this is already the inverse rotation, without the division that
// D3DXQuaternionInverse makes for other lengths.
inline D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    *out = D3DXQUATERNION(-q->x, -q->y, -q->z, q->w);
    return out;
}
inline D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    const float len = D3DXQuaternionLength(q);
    // A zero quaternion has no direction to scale up, so it stays zero instead of becoming NaN.
    // The result is then still not of unit length.
    if (len == 0.0f)
        *out = D3DXQUATERNION();
    else
        *out = *q / len;
    return out;
}
// Conjugate over squared length; the zero quaternion gives zero.
inline D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    // Dividing by the squared length makes the product with q come out as (0, 0, 0, 1) whatever
    // the length: (0, 0, 0, 2) gives (0, 0, 0, 0.5).
    const float lsq = D3DXQuaternionLengthSq(q);
    if (lsq == 0.0f)
        *out = D3DXQUATERNION();
    else
        *out = D3DXQUATERNION(-q->x / lsq, -q->y / lsq, -q->z / lsq, q->w / lsq);
    return out;
}
// The rotation q1 followed by q2 (the Hamilton product q2 q1).
inline D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                              const D3DXQUATERNION* q2)
{
    // a is applied first and b second. 90 degrees about x followed by 90 about y gives (0.5, 0.5,
    // -0.5, 0.5); the other order gives (0.5, 0.5, 0.5, 0.5). Rounding moves the length slightly
    // with each product, so long chains need normalising.
    const D3DXQUATERNION a = *q1, b = *q2;
    *out = D3DXQUATERNION(
        b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
        b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z);
    return out;
}
// The axis need not be unit length.
inline D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle)
{
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    // Half the angle goes in because a quaternion acts twice on the vector it turns. 90 degrees
    // about z gives (0, 0, 0.7071, 0.7071). A zero axis leaves (0, 0, 0, cos(angle / 2)), which is
    // shorter than unit length in general but still turns into the identity matrix.
    const float s = std::sin(angle * 0.5f);
    *out = D3DXQUATERNION(n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f));
    return out;
}
// Same rotation as D3DXMatrixRotationYawPitchRoll.
inline D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch,
                                                          float roll)
{
    // Half angles of the roll, pitch and yaw quaternions, whose product is written out below. With
    // yaw alone what remains is (0, sy, 0, cy), the turn about y.
    const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
    const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
    const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
    *out = D3DXQUATERNION(sy * cp * sr + cy * sp * cr, sy * cp * cr - cy * sp * sr,
                          cy * cp * sr - sy * sp * cr, cy * cp * cr + sy * sp * sr);
    return out;
}
// The rotation part of m, which should be a pure rotation (scale removed).
inline D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m)
{
    const float trace = m->_11 + m->_22 + m->_33;
    D3DXQUATERNION q;
    // For a rotation the trace is 4w² - 1. Each branch divides by four times a component known to
    // be large, so s is at least about 2 and rounding is not magnified. 180 degrees about x shows
    // the need: its trace is -1, so w is 0 and this branch would divide by zero, while the x
    // branch has s = 4 and gives (1, 0, 0, 0).
    if (trace > 0.0f)
    {
        const float s = 2.0f * std::sqrt(trace + 1.0f); // 4w
        q = D3DXQUATERNION((m->_23 - m->_32) / s, (m->_31 - m->_13) / s, (m->_12 - m->_21) / s, 0.25f * s);
    }
    else if (m->_11 >= m->_22 && m->_11 >= m->_33)
    {
        const float s = 2.0f * std::sqrt(1.0f + m->_11 - m->_22 - m->_33); // 4x
        q = D3DXQUATERNION(0.25f * s, (m->_12 + m->_21) / s, (m->_13 + m->_31) / s, (m->_23 - m->_32) / s);
    }
    else if (m->_22 >= m->_33)
    {
        const float s = 2.0f * std::sqrt(1.0f + m->_22 - m->_11 - m->_33); // 4y
        q = D3DXQUATERNION((m->_12 + m->_21) / s, 0.25f * s, (m->_23 + m->_32) / s, (m->_31 - m->_13) / s);
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + m->_33 - m->_11 - m->_22); // 4z
        q = D3DXQUATERNION((m->_13 + m->_31) / s, (m->_23 + m->_32) / s, 0.25f * s, (m->_12 - m->_21) / s);
    }
    *out = q;
    return out;
}
// Unit axis and angle of a unit quaternion; the identity gives angle 0 about (0, 0, 0).
inline void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* q, D3DXVECTOR3* axis, float* angle)
{
    // Either output may be null when it is not wanted.
    if (axis)
    {
        const D3DXVECTOR3 v(q->x, q->y, q->z);
        D3DXVec3Normalize(axis, &v);
    }
    if (angle)
    {
        // Rounding can leave w just outside -1..1, where acos returns NaN, so it is clamped. The
        // angle comes out between 0 and 2 pi; for a turn beyond pi the same rotation is also the
        // shorter turn about the opposite axis.
        const float w = q->w > 1.0f ? 1.0f : (q->w < -1.0f ? -1.0f : q->w);
        *angle = 2.0f * std::acos(w);
    }
}
// Spherical interpolation along the shorter arc.
inline D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                           const D3DXQUATERNION* q2, float t)
{
    float dot = D3DXQuaternionDot(q1, q2), sign = 1.0f;
    // q2 and -q2 are the same rotation, but one of them lies nearer to q1. A negative dot means it
    // is the other one, so the sign is carried into q2's weight and the blend does not swing the
    // long way round.
    if (dot < 0.0f)
    {
        dot = -dot;
        sign = -1.0f;
    }
    float k1 = 1.0f - t, k2 = t;
    // For nearly equal quaternions sin(theta) approaches zero and the division would lose
    // precision or fail, so the plain linear weights stay in force. Over so small an arc they
    // differ very little.
    if (1.0f - dot > 0.001f)
    {
        // theta is the angle between the quaternions, half that between the rotations. With dot =
        // 0.5 and t = 0.5 both weights are sin(30°) / sin(60°) = 0.577, which keeps unit length;
        // linear weights of 0.5 would shrink the result to 0.866.
        const float theta = std::acos(dot), st = std::sin(theta);
        k1 = std::sin(theta * (1.0f - t)) / st;
        k2 = std::sin(theta * t) / st;
    }
    *out = *q1 * k1 + *q2 * (sign * k2);
    return out;
}
// q1 + f (q2 - q1) + g (q3 - q1) on the sphere.
inline D3DXQUATERNION* D3DXQuaternionBaryCentric(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                                 const D3DXQUATERNION* q2, const D3DXQUATERNION* q3, float f,
                                                 float g)
{
    // Keeps the last step from dividing by zero. It holds for f = g = 0 and for any f = -g, and q1
    // is returned in both cases.
    if (f + g == 0.0f)
    {
        *out = *q1;
        return out;
    }
    // Two blends start from q1, each going f + g of the way, and a third goes between them by g's
    // share. With f = g = 0.25 each covers half the way and the last one meets in the middle. out
    // is written only at the end, so it may be any of the inputs.
    D3DXQUATERNION a, b;
    D3DXQuaternionSlerp(&a, q1, q2, f + g);
    D3DXQuaternionSlerp(&b, q1, q3, f + g);
    return D3DXQuaternionSlerp(out, &a, &b, g / (f + g));
}
// Logarithm of a unit quaternion: (axis * angle / 2, 0).
inline D3DXQUATERNION* D3DXQuaternionLn(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    // Clamped for acos, as in D3DXQuaternionToAxisAngle.
    const float w = q->w > 1.0f ? 1.0f : (q->w < -1.0f ? -1.0f : q->w);
    const float theta = std::acos(w), s = std::sin(theta);
    // When the sine is zero the vector part has nothing to scale, and 1 is also the limit of theta
    // / sin(theta) at theta = 0. A 90 degree turn about z has theta = 0.7854 and k = 1.1107, which
    // gives (0, 0, 0.7854, 0).
    const float k = s == 0.0f ? 1.0f : theta / s;
    *out = D3DXQUATERNION(q->x * k, q->y * k, q->z * k, 0.0f);
    return out;
}
// Exponential of a pure quaternion (w ignored).
inline D3DXQUATERNION* D3DXQuaternionExp(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    const float theta = std::sqrt(q->x * q->x + q->y * q->y + q->z * q->z);
    // Undoes D3DXQuaternionLn: (0, 0, 0.7854) comes back as (0, 0, 0.7071, 0.7071). A zero vector
    // avoids 0 / 0 here and gives the identity. The result has unit length apart from rounding,
    // since it is built from the sine and cosine of one angle.
    const float k = theta == 0.0f ? 1.0f : std::sin(theta) / theta;
    *out = D3DXQUATERNION(q->x * k, q->y * k, q->z * k, std::cos(theta));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Planes
// ---------------------------------------------------------------------------------------------

inline float D3DXPlaneDot(const D3DXPLANE* p, const D3DXVECTOR4* v)
{
    return p->a * v->x + p->b * v->y + p->c * v->z + p->d * v->w;
}
// Signed distance of a point when the plane is normalised.
inline float D3DXPlaneDotCoord(const D3DXPLANE* p, const D3DXVECTOR3* v)
{
    // Positive on the side the normal points to. For the plane y = 2, held as (0, 1, 0, -2), the
    // point (0, 5, 0) gives 3. With an unnormalised plane the sign still holds but the size is
    // scaled.
    return p->a * v->x + p->b * v->y + p->c * v->z + p->d;
}
// Leaves out d, so v is taken as a direction: the result is 0 when it runs parallel to the plane,
// which is how D3DXPlaneIntersectLine uses it.
inline float D3DXPlaneDotNormal(const D3DXPLANE* p, const D3DXVECTOR3* v)
{
    return p->a * v->x + p->b * v->y + p->c * v->z;
}
// Multiplies d along with the normal, so a factor other than zero leaves the same points on the
// plane; a negative one swaps its sides.
inline D3DXPLANE* D3DXPlaneScale(D3DXPLANE* out, const D3DXPLANE* p, float s)
{
    *out = *p * s;
    return out;
}
// Divides all four by the normal's length, so distances come out true.
inline D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* p)
{
    // Only the normal is measured, yet d is divided too, or the plane would move: (0, 2, 0, -4)
    // becomes (0, 1, 0, -2), still y = 2. A zero normal describes no plane and gives all zeros, d
    // included.
    const float len = std::sqrt(p->a * p->a + p->b * p->b + p->c * p->c);
    if (len == 0.0f)
        *out = D3DXPLANE();
    else
        *out = *p / len;
    return out;
}
// d is chosen so that the given point satisfies the equation. The normal is copied at its own
// length, so pass a unit normal when the plane is to measure distances.
inline D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point,
                                           const D3DXVECTOR3* normal)
{
    *out = D3DXPLANE(normal->x, normal->y, normal->z, -D3DXVec3Dot(point, normal));
    return out;
}
// Unit normal (v2 - v1) x (v3 - v1): facing the viewer who sees v1, v2, v3 clockwise.
inline D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2,
                                      const D3DXVECTOR3* v3)
{
    // Swapping two of the points turns the normal round. (0, 0, 0), (0, 0, 1), (1, 0, 0) gives the
    // normal (0, 1, 0). Points on one line, or repeated ones, give a zero normal and with it an
    // all-zero plane.
    const D3DXVECTOR3 e1 = *v2 - *v1, e2 = *v3 - *v1;
    D3DXVECTOR3 n;
    D3DXVec3Cross(&n, &e1, &e2);
    D3DXVec3Normalize(&n, &n);
    return D3DXPlaneFromPointNormal(out, v1, &n);
}
// Where the line through v1 and v2 meets the plane; nullptr (out untouched) when they are parallel.
inline D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* p, const D3DXVECTOR3* v1,
                                           const D3DXVECTOR3* v2)
{
    const D3DXVECTOR3 dir = *v2 - *v1;
    const float denom = D3DXPlaneDotNormal(p, &dir);
    // Also covers a line lying in the plane and the case v1 = v2. The test is for exact zero, so
    // an almost parallel line still returns a point, possibly very far away.
    if (denom == 0.0f) return nullptr;
    // The line is endless, so the point may fall outside v1..v2: from (0, 5, 0) to (0, 1, 0)
    // against y = 0, t is 1.25 and the hit lies past v2. Callers that need a segment must check
    // this themselves. The plane need not be normalised, as its scale cancels out.
    const float t = -D3DXPlaneDotCoord(p, v1) / denom;
    *out = *v1 + dir * t;
    return out;
}
// (a, b, c, d) * m as a row vector; pass the inverse transpose of the point transform.
inline D3DXPLANE* D3DXPlaneTransform(D3DXPLANE* out, const D3DXPLANE* p, const D3DXMATRIX* m)
{
    // For points moved up by 3, the inverse transpose has -3 in _24, so the plane y = 2, held as
    // (0, 1, 0, -2), becomes (0, 1, 0, -5), which is y = 5. The result is not normalised; scale in
    // the matrix changes the length of its normal.
    const D3DXVECTOR4 v(p->a, p->b, p->c, p->d);
    D3DXVECTOR4 r;
    D3DXVec4Transform(&r, &v, m);
    *out = D3DXPLANE(r.x, r.y, r.z, r.w);
    return out;
}

// Reflection through a plane (normalised first).
inline D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane)
{
    // Each point moves by twice its signed distance against the normal, which needs a unit normal,
    // hence the local normalised copy. For y = 2, _22 is -1 and _42 is 4, so y = 5 goes to -1. A
    // reflection reverses triangle winding, so culling has to be switched for what is drawn
    // through it.
    D3DXPLANE p;
    D3DXPlaneNormalize(&p, plane);
    *out = D3DXMATRIX(1 - 2 * p.a * p.a, -2 * p.a * p.b, -2 * p.a * p.c, 0, -2 * p.a * p.b, 1 - 2 * p.b * p.b,
                      -2 * p.b * p.c, 0, -2 * p.a * p.c, -2 * p.b * p.c, 1 - 2 * p.c * p.c, 0, -2 * p.a * p.d,
                      -2 * p.b * p.d, -2 * p.c * p.d, 1);
    return out;
}
// Flattens geometry onto a plane as seen from a light: w = 0 for a direction, w = 1 for a point.
inline D3DXMATRIX* D3DXMatrixShadow(D3DXMATRIX* out, const D3DXVECTOR4* light, const D3DXPLANE* plane)
{
    D3DXPLANE p;
    D3DXPlaneNormalize(&p, plane);
    // Every point p becomes d * p minus its own plane distance times the light. Points on the
    // plane are just scaled by d, which the later division by w removes, so the result needs that
    // division. With the plane y = 0 and the light (0, 1, 0, 0), d is 1 and (3, 5, 2) lands on (3,
    // 0, 2). d is 0 when the light lies in the plane, and there is then no usable shadow.
    const float d = D3DXPlaneDot(&p, light);
    // Copied into arrays so the loop can index them: the plane picks the row and the light the
    // column, as row vectors need.
    const float pl[4] = {p.a, p.b, p.c, p.d};
    const float l[4] = {light->x, light->y, light->z, light->w};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = (i == j ? d : 0.0f) - pl[i] * l[j];
    return out;
}
// Scaling, then rotation about a centre, then translation; any pointer may be null.
inline D3DXMATRIX* D3DXMatrixAffineTransformation(D3DXMATRIX* out, float scaling,
                                                  const D3DXVECTOR3* rotationCenter,
                                                  const D3DXQUATERNION* rotation,
                                                  const D3DXVECTOR3* translation)
{
    D3DXMATRIX r;
    if (rotation)
        D3DXMatrixRotationQuaternion(&r, rotation);
    else
        D3DXMatrixIdentity(&r);
    if (rotationCenter)
    {
        // p -> (p s - c) R + c: the centre stays where it is.
        const D3DXVECTOR3 c = *rotationCenter;
        D3DXVECTOR3 cr;
        // Uses the rotation before any scaling. For 90 degrees about z and the centre (1, 0, 0),
        // cr is (0, 1, 0) and the fourth row becomes (1, -1, 0), which brings the rotated centre
        // back to (1, 0, 0).
        D3DXVec3TransformNormal(&cr, &c, &r);
        r._41 = c.x - cr.x;
        r._42 = c.y - cr.y;
        r._43 = c.z - cr.z;
    }
    // Scales only the upper 3x3, after the centre's offset has been worked out; scaling first
    // would have scaled cr as well. The size changes about the origin and not about the rotation
    // centre.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] *= scaling;
    // Added last, so the offset is neither rotated nor scaled.
    if (translation)
    {
        r._41 += translation->x;
        r._42 += translation->y;
        r._43 += translation->z;
    }
    *out = r;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------

inline D3DXCOLOR* D3DXColorAdd(D3DXCOLOR* out, const D3DXCOLOR* a, const D3DXCOLOR* b)
{
    *out = *a + *b;
    return out;
}
// Alpha is subtracted as well, so two opaque colours give an alpha of 0. Negative channels are
// kept until packing turns them into 0.
inline D3DXCOLOR* D3DXColorSubtract(D3DXCOLOR* out, const D3DXCOLOR* a, const D3DXCOLOR* b)
{
    *out = *a - *b;
    return out;
}
inline D3DXCOLOR* D3DXColorScale(D3DXCOLOR* out, const D3DXCOLOR* c, float s)
{
    *out = *c * s;
    return out;
}
// Multiplies channel by channel, alpha included, so opaque white leaves the other colour unchanged
// and black clears its r, g and b.
inline D3DXCOLOR* D3DXColorModulate(D3DXCOLOR* out, const D3DXCOLOR* a, const D3DXCOLOR* b)
{
    *out = D3DXCOLOR(a->r * b->r, a->g * b->g, a->b * b->b, a->a * b->a);
    return out;
}
// Alpha is blended along with the colour, and s is not clamped.
inline D3DXCOLOR* D3DXColorLerp(D3DXCOLOR* out, const D3DXCOLOR* a, const D3DXCOLOR* b, float s)
{
    *out = *a + (*b - *a) * s;
    return out;
}
// 1 - rgb; alpha kept.
inline D3DXCOLOR* D3DXColorNegative(D3DXCOLOR* out, const D3DXCOLOR* c)
{
    *out = D3DXCOLOR(1.0f - c->r, 1.0f - c->g, 1.0f - c->b, c->a);
    return out;
}
// s = 0 gives grey, 1 the colour itself; alpha kept.
inline D3DXCOLOR* D3DXColorAdjustSaturation(D3DXCOLOR* out, const D3DXCOLOR* c, float s)
{
    // The weights follow how bright each primary looks and add up to 1, so a grey keeps its value
    // at any s. Pure red has the grey 0.2125, and s = 0.5 gives (0.606, 0.106, 0.106). An s above
    // 1 strengthens the colour and can push channels out of 0..1.
    const float grey = c->r * 0.2125f + c->g * 0.7154f + c->b * 0.0721f;
    *out = D3DXCOLOR(grey + s * (c->r - grey), grey + s * (c->g - grey), grey + s * (c->b - grey), c->a);
    return out;
}
// c = 0 gives 50% grey, 1 the colour itself; alpha kept.
inline D3DXCOLOR* D3DXColorAdjustContrast(D3DXCOLOR* out, const D3DXCOLOR* col, float c)
{
    *out =
        D3DXCOLOR(0.5f + c * (col->r - 0.5f), 0.5f + c * (col->g - 0.5f), 0.5f + c * (col->b - 0.5f), col->a);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Operators that need the functions above
// ---------------------------------------------------------------------------------------------

inline D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat)
{
    // this is both the output and the left factor, which works because D3DXMatrixMultiply collects
    // its result in a local matrix. The new transform is applied after the existing one.
    D3DXMatrixMultiply(this, this, &mat);
    return *this;
}
inline D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &mat);
    return r;
}
// q is applied after the rotation already held, the same order as for matrices, so the two kinds
// of code can be exchanged term by term.
inline D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& q)
{
    D3DXQuaternionMultiply(this, this, &q);
    return *this;
}
inline D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const
{
    D3DXQUATERNION r;
    D3DXQuaternionMultiply(&r, this, &q);
    return r;
}
