#include "platform/math/D3DXMath.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kEps = 1e-5f;

void ExpectVec3Near(const D3DXVECTOR3& got, float x, float y, float z, float eps = kEps)
{
    EXPECT_NEAR(got.x, x, eps);
    EXPECT_NEAR(got.y, y, eps);
    EXPECT_NEAR(got.z, z, eps);
}
} // namespace

TEST(D3DXMath, TranslationSitsInTheFourthRowAndMovesPointsNotDirections)
{
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, 5, -2, 7);
    EXPECT_EQ(t._41, 5.0f);
    EXPECT_EQ(t(3, 1), -2.0f);
    EXPECT_EQ(t.m[3][2], 7.0f);

    const D3DXVECTOR3 p(1, 2, 3);
    D3DXVECTOR3 out;
    ExpectVec3Near(*D3DXVec3TransformCoord(&out, &p, &t), 6, 0, 10);
    ExpectVec3Near(*D3DXVec3TransformNormal(&out, &p, &t), 1, 2, 3);
}
