// DebugWireFrame.fx: every object as its wire frame, in the glowing teal of a blueprint, the
// near lines brighter than the far ones.

shared {
uniform mat4 gWorldViewProjMtx;
}

vertex WireVS {
layout(location = ATTR_POSITION) in vec3 inPosition;
out float vDepth;
void main()
{
    gl_Position = gWorldViewProjMtx * vec4(inPosition, 1.0);
    vDepth = smoothstep(40.0, 700.0, gl_Position.w);
}
}

fragment WirePS {
in float vDepth;
layout(location = 0) out vec4 outColour;
void main()
{
    vec3 nearColour = vec3(0.55, 1.0, 0.92), farColour = vec3(0.20, 0.45, 0.70);
    outColour = vec4(mix(nearColour, farColour, vDepth), 1.0);
}
}

technique Simple_Tech {
    pass P0 { VertexShader = WireVS; PixelShader = WirePS; FillMode = Wireframe; CullMode = None; ZEnable = true;
              ZWriteEnable = true; ZFunc = LessEqual; AlphaBlendEnable = false; }
}
