// DeferredRender.fx: the geometry buffers of one object (colour, view-space normal, view-space
// position), for a deferred path that builds them without lighting.

shared {
uniform mat4 gWorldViewProjMtx;
uniform mat4 gWorldViewMtx;
uniform mat4 gWorldViewInvTransMtx;
uniform sampler2D gTexDiffuse;
}

vertex GeometryVS {
layout(location = ATTR_POSITION) in vec3 inPosition;
layout(location = ATTR_NORMAL) in vec3 inNormal;
layout(location = ATTR_TEXCOORD0) in vec2 inTex;
out vec3 vPositionV;
out vec3 vNormalV;
out vec2 vTex;
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    vec3 n = dot(inNormal, inNormal) > 1e-8 ? inNormal : vec3(0.0, 0.0, -1.0);
    gl_Position = gWorldViewProjMtx * p;
    vPositionV = (gWorldViewMtx * p).xyz;
    vNormalV = (gWorldViewInvTransMtx * vec4(n, 0.0)).xyz;
    vTex = inTex;
}
}

fragment GeometryPS {
in vec3 vPositionV;
in vec3 vNormalV;
in vec2 vTex;
layout(location = 0) out vec4 outColour;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outPosition;
void main()
{
    outColour = textureSize(gTexDiffuse, 0).x > 0 ? texture(gTexDiffuse, vTex) : vec4(1.0);
    outNormal = vec4(normalize(vNormalV) * 0.5 + 0.5, 1.0);
    outPosition = vec4(vPositionV, 1.0);
}
}

technique Geometry_Tech {
    pass P0 { VertexShader = GeometryVS; PixelShader = GeometryPS; ZEnable = true; ZWriteEnable = true;
              AlphaBlendEnable = false; CullMode = None; }
}
