// Particles.fx: one textured quad per particle, tinted and faded by the particle's colour, the
// frame of its sprite sheet chosen by the texture matrix. Particles blend over the scene and
// never hide one another.

shared {
uniform mat4 gWVPMtx;
uniform mat4 gTexUVMtx;
uniform vec4 gParticleColor;
uniform sampler2D gTexParticle;
}

vertex ParticleVS {
layout(location = ATTR_POSITION) in vec3 inPosition;
layout(location = ATTR_TEXCOORD0) in vec2 inTex;
out vec2 vTex;
void main()
{
    gl_Position = gWVPMtx * vec4(inPosition, 1.0);
    // Sprite frames: translation of two coordinates sits in the third (or fourth) row.
    vTex = (gTexUVMtx * vec4(inTex, 1.0, 1.0)).xy;
}
}

fragment ParticlePS {
in vec2 vTex;
layout(location = 0) out vec4 outColour;
// In the deferred view the geometry targets are bound too: alpha 0 leaves them as they are.
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outPosition;
layout(location = 3) out vec4 outInfo;
void main()
{
    outNormal = outPosition = outInfo = vec4(0.0);
    vec4 texel = textureSize(gTexParticle, 0).x > 0 ? texture(gTexParticle, vTex) : vec4(1.0);
    vec4 colour = texel * gParticleColor;
    if (colour.a < 0.01)
        discard;
    outColour = colour;
}
}

sampler gTexParticle { MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; AddressU = Clamp; AddressV = Clamp; }

technique Particles_Tech {
    pass P0 { VertexShader = ParticleVS; PixelShader = ParticlePS; AlphaBlendEnable = true; SrcBlend = SrcAlpha;
              DestBlend = InvSrcAlpha; ZEnable = true; ZWriteEnable = false; ZFunc = LessEqual; CullMode = None; }
}
