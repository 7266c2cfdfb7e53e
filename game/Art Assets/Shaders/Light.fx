// Light.fx: the lit scene, one pass per light.
// Pass 0 lays down the sky-and-ground ambient, the emissive glow and the first light; every
// later pass adds one more light on top. Directional, point and spot lights, soft filtered
// shadows, a warm rim light and optional cell shading give the storybook dusk look.
// Outputs 1 to 3 feed the deferred view: view-space normal, view-space position, and the
// cell-shade information (flag, view depth, emissive, 1); a view depth of 0 is empty sky.

shared {
uniform mat4 gWorldMtx;
uniform mat4 gWorldViewProjMtx;
uniform mat4 gWorldViewMtx;
uniform mat4 gWorldInvTrans;
uniform mat4 gWorldViewInvTrans;
uniform vec3 gEyePosW;

uniform sampler2D gTexDiffuse;
uniform sampler2D gTexEmissive;
uniform sampler2D gTexSpecular;
uniform sampler2D gTexNormal;
uniform sampler2D gTexShadow;

uniform int gEmissiveFlag;
uniform int gMeshReceiveShadowFlag;
uniform int gMeshCanCastShadowFlag;
uniform int gCellShadeFlag;
uniform float gAlphaValue;

uniform vec4 gGlobalAmbient;
uniform int gNumLights;
uniform int gShadowFlag;

uniform vec3 gLightPosW;
uniform vec3 gLightDirW;
uniform vec4 gLightAmbient;
uniform vec4 gLightDiffuse;
uniform vec4 gLightSpec;
uniform vec3 gLightAtten;
uniform vec3 gLightSpotPwr;   // cos(inner), cos(outer), fall-off; x above 1 for lights without a cone
uniform mat4 gLightTexMtx;
uniform mat4 gLightWVPMtx;
uniform float gShadowTexSize;
uniform int gLightCastShadowFlag;
uniform float gLightRange;
uniform int gLightKind;       // 0 directional, 1 point, 2 spot
uniform int gGeometryTargets; // 1 while the deferred view's geometry pass fills outputs 1 to 3

// The dusk palette.
const vec3 kSky = vec3(0.58, 0.55, 0.82);
const vec3 kGround = vec3(0.50, 0.38, 0.30);
const vec3 kFog = vec3(0.46, 0.38, 0.60);
const vec3 kRim = vec3(1.00, 0.78, 0.55);

// A twelve-tap disc, for shadow edges that blur instead of stepping (high quality).
const vec2 kDisc[12] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

vec4 Picture(sampler2D picture, vec2 uv)
{
    // A mesh without a texture reads white rather than black.
    return textureSize(picture, 0).x > 0 ? texture(picture, uv) : vec4(1.0);
}

float FogAmount(vec3 positionW)
{
    return 0.35 * smoothstep(700.0, 2600.0, distance(positionW, gEyePosW));
}

#if LOW_QUALITY && defined(GL_ARB_texture_gather)
// Four taps on a small square, each the bilinear blend of the four comparisons around it: edges
// as soft as the disc's on a map of half the size, for a third of the lookups and no noise.
const vec2 kSquare[4] = vec2[](vec2(-0.55, -0.55), vec2(0.55, -0.55), vec2(-0.55, 0.55), vec2(0.55, 0.55));

float FilteredShadow(vec3 p, float bias)
{
    float size = max(gShadowTexSize, 1.0);
    float lit = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        vec2 uv = p.xy + kSquare[i] / size;
        vec2 f = fract(uv * size - 0.5);
        vec4 stored = textureGather(gTexShadow, uv);
        // The map is cleared to 0 where no caster was drawn: nothing there to cast a shadow.
        vec4 each = mix(clamp((stored - p.z + bias) * 600.0 + 0.5, 0.0, 1.0), vec4(1.0),
                        vec4(lessThanEqual(stored, vec4(0.0))));
        lit += mix(mix(each.w, each.z, f.x), mix(each.x, each.y, f.x), f.y);
    }
    return lit / 4.0;
}
#else
float FilteredShadow(vec3 p, float bias)
{
    float texel = 1.0 / max(gShadowTexSize, 1.0);
    // Rotate the disc per pixel so the blur hides its own pattern.
    float angle = fract(sin(dot(p.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float lit = 0.0;
    for (int i = 0; i < 12; ++i)
    {
        float stored = texture(gTexShadow, p.xy + turn * kDisc[i] * texel * 2.2).r;
        // The map is cleared to 0 where no caster was drawn: nothing there to cast a shadow.
        lit += stored <= 0.0 ? 1.0 : clamp((stored - p.z + bias) * 600.0 + 0.5, 0.0, 1.0);
    }
    return lit / 12.0;
}
#endif

float Shadow(vec4 coord, float slope)
{
    if (gShadowFlag == 0 || gLightCastShadowFlag == 0 || gMeshReceiveShadowFlag == 0 || coord.w <= 0.0)
        return 1.0;
    vec3 p = coord.xyz / coord.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    return FilteredShadow(p, (gLightKind == 2 ? 0.0004 : 0.0012) * (1.0 + 3.0 * slope));
}

// One light on a surface: diffuse with a soft wrap (or cell bands), a gentle highlight and a
// warm rim where the light grazes the silhouette.
vec3 LightSurface(vec3 albedo, vec3 n, vec3 positionW, vec4 shadowCoord)
{
    vec3 toLight;
    float attenuation = 1.0;
    if (gLightKind == 0)
        toLight = -normalize(gLightDirW);
    else
    {
        vec3 d = gLightPosW - positionW;
        float distance = length(d);
        toLight = d / max(distance, 0.0001);
        attenuation = 1.0 / max(gLightAtten.x + gLightAtten.y * distance + gLightAtten.z * distance * distance, 0.0001);
        attenuation = min(attenuation, 1.5);
        if (gLightRange > 0.0)
            attenuation *= 1.0 - smoothstep(gLightRange * 0.75, gLightRange, distance);
        if (gLightKind == 2)
        {
            float cosine = dot(-toLight, normalize(gLightDirW));
            float inner = gLightSpotPwr.x, outer = gLightSpotPwr.y;
            float cone = inner > outer + 0.0001 ? smoothstep(outer, inner, cosine) : step(outer, cosine);
            attenuation *= pow(cone, max(gLightSpotPwr.z, 1.0));
        }
    }
    if (attenuation <= 0.001)
        return vec3(0.0);

    vec3 toEye = normalize(gEyePosW - positionW);
    float facing = dot(n, toLight);
    float diffuse = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    if (gCellShadeFlag != 0)
        diffuse = 0.3 + 0.35 * smoothstep(0.18, 0.24, diffuse) + 0.35 * smoothstep(0.58, 0.64, diffuse);
    float shadow = Shadow(shadowCoord, 1.0 - clamp(facing, 0.0, 1.0));
    diffuse *= mix(0.12, 1.0, shadow);

    vec3 halfway = normalize(toLight + toEye);
    // Whole powers by multiplying: the software rasteriser works pow out through a logarithm
    // and an exponential, several times the cost.
    float h = max(dot(n, halfway), 0.0), h4 = h * h * h * h, h8 = h4 * h4;
    float highlight = h8 * h8 * h8 * h4 * 0.22 * shadow * step(0.0, facing); // h to the 28th
    float grazing = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rimEdge = grazing * grazing * grazing;
    float rimBehind = 0.45 + 0.55 * clamp(dot(-toEye, toLight), 0.0, 1.0);
    vec3 rim = kRim * rimEdge * rimBehind * 0.55;

    vec3 colour = gLightDiffuse.rgb;
    return attenuation * colour * (albedo * diffuse + vec3(highlight) + rim * (0.4 + 0.6 * shadow));
}
}

vertex LightVS {
layout(location = ATTR_POSITION) in vec3 inPosition;
layout(location = ATTR_NORMAL) in vec3 inNormal;
layout(location = ATTR_TEXCOORD0) in vec2 inTex;
invariant gl_Position;
out vec3 vPositionW;
out vec3 vNormalW;
out vec3 vPositionV;
out vec3 vNormalV;
out vec4 vShadowCoord;
out vec2 vTex;
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    // Quads carry no normal: they face the camera (-z).
    vec3 n = dot(inNormal, inNormal) > 1e-8 ? inNormal : vec3(0.0, 0.0, -1.0);
    gl_Position = gWorldViewProjMtx * p;
    vPositionW = (gWorldMtx * p).xyz;
    vNormalW = (gWorldInvTrans * vec4(n, 0.0)).xyz;
    // Only the deferred view reads the view-space position and normal.
    if (gGeometryTargets != 0)
    {
        vPositionV = (gWorldViewMtx * p).xyz;
        vNormalV = (gWorldViewInvTrans * vec4(n, 0.0)).xyz;
    }
    else
    {
        vPositionV = vec3(0.0);
        vNormalV = vec3(0.0);
    }
    vShadowCoord = gLightTexMtx * p;
    vTex = inTex;
}
}

fragment LightBasePS {
in vec3 vPositionW;
in vec3 vNormalW;
in vec3 vPositionV;
in vec3 vNormalV;
in vec4 vShadowCoord;
in vec2 vTex;
layout(location = 0) out vec4 outColour;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outPosition;
layout(location = 3) out vec4 outInfo;
void main()
{
    vec4 albedo = Picture(gTexDiffuse, vTex);
    float alpha = albedo.a * gAlphaValue;
    if (alpha < 0.02)
        discard;
    vec3 n = normalize(vNormalW);
    if (!gl_FrontFacing)
        n = -n;

    vec3 colour;
    if (gEmissiveFlag != 0)
        colour = Picture(gTexEmissive, vTex).rgb * 1.1;
    else
    {
        vec3 hemisphere = mix(kGround, kSky, n.y * 0.5 + 0.5);
        // The mesh's one picture is both its ambient and its diffuse colour: one lookup serves both.
        vec3 ambient = albedo.rgb * hemisphere * (0.16 + gGlobalAmbient.rgb);
        colour = ambient + LightSurface(albedo.rgb, n, vPositionW, vShadowCoord);
    }
    colour = mix(colour, kFog, FogAmount(vPositionW));

    outColour = vec4(colour, alpha);
    if (gGeometryTargets != 0)
    {
        vec3 nv = normalize(vNormalV);
        outNormal = vec4(nv * 0.5 + 0.5, 1.0);
        outPosition = vec4(vPositionV, 1.0);
        outInfo = vec4(float(gCellShadeFlag), vPositionV.z, float(gEmissiveFlag), 1.0);
    }
    else
    {
        outNormal = vec4(0.0);
        outPosition = vec4(0.0);
        outInfo = vec4(0.0);
    }
}
}

fragment LightAddPS {
in vec3 vPositionW;
in vec3 vNormalW;
in vec3 vPositionV;
in vec3 vNormalV;
in vec4 vShadowCoord;
in vec2 vTex;
layout(location = 0) out vec4 outColour;
layout(location = 1) out vec4 outNormal;
layout(location = 2) out vec4 outPosition;
layout(location = 3) out vec4 outInfo;
void main()
{
    vec4 albedo = Picture(gTexDiffuse, vTex);
    float alpha = albedo.a * gAlphaValue;
    if (alpha < 0.02 || gEmissiveFlag != 0)
        discard;
    vec3 n = normalize(vNormalW);
    if (!gl_FrontFacing)
        n = -n;
    vec3 colour = LightSurface(albedo.rgb, n, vPositionW, vShadowCoord) * (1.0 - FogAmount(vPositionW));
    outColour = vec4(colour, alpha);
    // Alpha 0 adds nothing to the geometry targets.
    outNormal = vec4(0.0);
    outPosition = vec4(0.0);
    outInfo = vec4(0.0);
}
}

// The flags that choose a path through the shaders are built into each program: a software
// rasteriser runs both sides of every branch, so the sky would otherwise pay for the shadows.
specialize { gEmissiveFlag gMeshReceiveShadowFlag gCellShadeFlag gShadowFlag gLightCastShadowFlag gLightKind gGeometryTargets }
// Combinations that draw the same are built once. A shadow is sampled only when all three of its
// flags are set; an emissive surface never reaches the lighting, and the adding passes discard it.
fold { gShadowFlag gLightCastShadowFlag gMeshReceiveShadowFlag }
fold LightBasePS when gEmissiveFlag { gMeshReceiveShadowFlag gShadowFlag gLightCastShadowFlag gLightKind }
fold LightAddPS when gEmissiveFlag { gMeshReceiveShadowFlag gCellShadeFlag gShadowFlag gLightCastShadowFlag gLightKind gGeometryTargets }

sampler gTexShadow { MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }

technique Light_Tech {
    pass Base { VertexShader = LightVS; PixelShader = LightBasePS; ZEnable = true; ZWriteEnable = true;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha;
                CullMode = None; }
    pass Add1 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
    pass Add2 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
    pass Add3 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
    pass Add4 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
    pass Add5 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
    pass Add6 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
    pass Add7 { VertexShader = LightVS; PixelShader = LightAddPS; ZEnable = true; ZWriteEnable = false;
                ZFunc = LessEqual; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; CullMode = None; }
}
