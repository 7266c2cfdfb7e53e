// Shadow.fx: shadow casters seen from the light. Each texel keeps the nearest depth in the
// light's projection, which Light.fx compares against with a soft, filtered lookup. Drawn to
// the screen (the shadow-map view) the depth shows in red, and what is near the light glows in
// green and blue, so the casters stand out.

shared {
uniform mat4 gLightWVPMtx;
}

vertex ShadowVS {
layout(location = ATTR_POSITION) in vec3 inPosition;
out vec2 vDepth;
void main()
{
    gl_Position = gLightWVPMtx * vec4(inPosition, 1.0);
    vDepth = gl_Position.zw;
}
}

fragment ShadowPS {
in vec2 vDepth;
layout(location = 0) out vec4 outDepth;
void main()
{
    float depth = vDepth.x / vDepth.y;
    float near = 1.0 - smoothstep(0.0, 0.5, depth);
    outDepth = vec4(depth, near * 0.9, near, 1.0);
}
}

technique ShadowMap_Tech {
    pass P0 { VertexShader = ShadowVS; PixelShader = ShadowPS; ZEnable = true; ZWriteEnable = true; ZFunc = LessEqual;
              AlphaBlendEnable = false; CullMode = None; }
}
