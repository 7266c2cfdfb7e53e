// PostEffect.fx: the deferred combine. One screen quad per light reads the lit colour and the
// geometry targets at the pixel and at five neighbours on a small circle, and draws:
//  - ink outlines where depth jumps or the surface folds, around cell-shaded objects,
//  - a soft contact shadow where a neighbour stands in front of the pixel,
//  - a warm glow on the surfaces near each lamp (point and spot lights).
// The quads blend with Max, so every light adds its own glow and the picture is the same
// whatever the number of lights.

shared {
uniform sampler2D gFinalRenderTargetTex;
uniform sampler2D gNormalRenderTargetTex;
uniform sampler2D gPosXYMapRenderTargetTex;
uniform sampler2D gRenderInfoTex;
uniform sampler2D gRandomTex;
uniform vec4 gGlobalAmbient;
uniform vec4 gLightDiffuse;
uniform vec3 gLightPosV;
uniform vec3 gLightDirV;
uniform vec3 gLightAtten;
uniform vec3 gLightSpotPwr;
uniform mat4 gLightTexMtx;
uniform mat4 gLightWVPMtx;
uniform int gLightCastShadowFlag;
uniform float gPixelStepX;
uniform float gPixelStepY;
}

vertex CombineVS {
layout(location = ATTR_POSITION) in vec4 inPosition;
layout(location = ATTR_TEXCOORD0) in vec2 inTex0;
layout(location = ATTR_TEXCOORD1) in vec2 inTex1;
layout(location = ATTR_TEXCOORD2) in vec2 inTex2;
layout(location = ATTR_TEXCOORD3) in vec2 inTex3;
layout(location = ATTR_TEXCOORD4) in vec2 inTex4;
layout(location = ATTR_TEXCOORD5) in vec2 inTex5;
out vec2 vCentre;
out vec2 vAround[5];
void main()
{
    gl_Position = ScreenToClip(inPosition);
    vCentre = inTex0;
    vAround[0] = inTex1;
    vAround[1] = inTex2;
    vAround[2] = inTex3;
    vAround[3] = inTex4;
    vAround[4] = inTex5;
}
}

fragment CombinePS {
in vec2 vCentre;
in vec2 vAround[5];
layout(location = 0) out vec4 outColour;

vec3 Normal(vec2 uv) { return texture(gNormalRenderTargetTex, uv).xyz * 2.0 - 1.0; }

void main()
{
    vec4 base = texture(gFinalRenderTargetTex, vCentre);
    vec4 info = texture(gRenderInfoTex, vCentre);      // cell flag, view depth (0: nothing drawn), emissive
    vec3 normal = Normal(vCentre);
    vec3 position = texture(gPosXYMapRenderTargetTex, vCentre).xyz;
    bool covered = info.y > 0.0;

    // Ink falls on the cell-shaded object's own side of its silhouettes and creases, stronger the
    // more of the five neighbours lie across the edge, so the line fades inwards softly.
    float ink = 0.0, occlusion = 0.0;
    for (int i = 0; i < 5; ++i)
    {
        vec4 near = texture(gRenderInfoTex, vAround[i]);
        if (!covered)
            continue;
        float across = 0.0;
        if (near.y <= 0.0)
            across = 1.0;
        else
        {
            float jump = (near.y - info.y) / max(info.y, 1.0);
            across = max(smoothstep(0.02, 0.06, jump), smoothstep(0.5, 0.85, 1.0 - dot(normal, Normal(vAround[i]))));
            occlusion += clamp((info.y - near.y) / max(info.y * 0.02, 0.5), 0.0, 1.0);
        }
        ink += across;
    }

    vec3 colour = base.rgb;
    colour *= 1.0 - 0.28 * (occlusion / 5.0) * (1.0 - info.z);
    vec3 inkColour = vec3(0.17, 0.10, 0.24);
    colour = mix(colour, inkColour, step(0.5, info.x) * smoothstep(0.0, 2.5, ink) * 0.9);

    // Lamp glow on nearby surfaces; lights without fall-off (the sun) give none.
    float falloff = gLightAtten.y + gLightAtten.z;
    if (covered && falloff > 0.0)
    {
        vec3 toSurface = position - gLightPosV;
        float distance = length(toSurface);
        float glow = 1.0 / max(gLightAtten.x + gLightAtten.y * distance + gLightAtten.z * distance * distance, 1.0);
        if (gLightSpotPwr.x <= 1.0 && gLightSpotPwr.x > gLightSpotPwr.y + 0.0001)
            glow *= smoothstep(gLightSpotPwr.y, gLightSpotPwr.x, dot(toSurface / max(distance, 0.0001),
                                                                    normalize(gLightDirV)));
        colour += gLightDiffuse.rgb * glow * 0.18;
    }

    // A touch of noise keeps the dusk gradients from banding.
    vec2 noiseAt = vCentre / vec2(gPixelStepX, gPixelStepY) / 64.0;
    colour += (texture(gRandomTex, noiseAt).rgb - 0.5) / 160.0;
    outColour = vec4(colour, 1.0);
}
}

sampler gRandomTex { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Wrap; AddressV = Wrap; }
sampler gFinalRenderTargetTex { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }
sampler gNormalRenderTargetTex { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }
sampler gPosXYMapRenderTargetTex { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }
sampler gRenderInfoTex { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }

technique CombinePostEffect_Tech {
    pass P0 { VertexShader = CombineVS; PixelShader = CombinePS; ZEnable = false; ZWriteEnable = false;
              AlphaBlendEnable = true; BlendOp = Max; SrcBlend = One; DestBlend = One; CullMode = None; }
}
