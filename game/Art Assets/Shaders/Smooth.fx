// Smooth.fx: edge smoothing over the finished 3D picture, for drivers without multisampling.
// Where the brightness steps across a pixel, the pixel looks along the edge for its two ends
// and takes its colour from across the edge in proportion to where it lies between them, so
// stair-stepped silhouettes read as smooth lines; a faint blend also softens single-pixel
// specks. Flat areas and soft gradients are left as they are.

shared {
uniform sampler2D gSceneTex;
uniform vec2 gTexelSize;
}

vertex SmoothVS {
layout(location = ATTR_POSITION) in vec4 inPosition;
layout(location = ATTR_TEXCOORD0) in vec2 inTex0;
out vec2 vTex;
void main()
{
    gl_Position = ScreenToClip(inPosition);
    vTex = inTex0;
}
}

fragment SmoothPS {
in vec2 vTex;
layout(location = 0) out vec4 outColour;

float Luma(vec2 uv) { return dot(texture(gSceneTex, uv).rgb, vec3(0.299, 0.587, 0.114)); }

void main()
{
    vec2 t = gTexelSize;
    vec3 centre = texture(gSceneTex, vTex).rgb;
    float m = dot(centre, vec3(0.299, 0.587, 0.114));
    float n = Luma(vTex + vec2(0.0, -t.y)), s = Luma(vTex + vec2(0.0, t.y));
    float w = Luma(vTex + vec2(-t.x, 0.0)), e = Luma(vTex + vec2(t.x, 0.0));
    float lowest = min(m, min(min(n, s), min(w, e)));
    float highest = max(m, max(max(n, s), max(w, e)));
    float contrast = highest - lowest;
    if (contrast < max(0.04, highest * 0.125))
    {
        outColour = vec4(centre, 1.0);
        return;
    }
    float nw = Luma(vTex + vec2(-t.x, -t.y)), ne = Luma(vTex + vec2(t.x, -t.y));
    float sw = Luma(vTex + vec2(-t.x, t.y)), se = Luma(vTex + vec2(t.x, t.y));

    // An edge that runs across (the brightness changes up and down) or down the picture.
    float across = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    float down = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    bool horizontal = across >= down;
    float before = horizontal ? n : w, after = horizontal ? s : e;
    bool towardsBefore = abs(before - m) >= abs(after - m);
    float step = horizontal ? t.y : t.x;
    float edgeLuma = 0.5 * (m + (towardsBefore ? before : after));
    float threshold = 0.25 * max(abs(before - m), abs(after - m));
    if (towardsBefore) step = -step;

    // Walk both ways along the edge, half a pixel over it, until the brightness leaves it.
    vec2 along = horizontal ? vec2(t.x, 0.0) : vec2(0.0, t.y);
    vec2 onEdge = vTex + (horizontal ? vec2(0.0, step * 0.5) : vec2(step * 0.5, 0.0));
    vec2 end1 = onEdge - along, end2 = onEdge + along;
    float delta1 = Luma(end1) - edgeLuma, delta2 = Luma(end2) - edgeLuma;
    bool done1 = abs(delta1) >= threshold, done2 = abs(delta2) >= threshold;
    const float kStride[7] = float[](1.0, 1.5, 2.0, 2.0, 2.0, 4.0, 8.0);
    for (int i = 0; i < 7; ++i)
    {
        if (done1 && done2) break;
        if (!done1)
        {
            end1 -= along * kStride[i];
            delta1 = Luma(end1) - edgeLuma;
            done1 = abs(delta1) >= threshold;
        }
        if (!done2)
        {
            end2 += along * kStride[i];
            delta2 = Luma(end2) - edgeLuma;
            done2 = abs(delta2) >= threshold;
        }
    }
    float distance1 = horizontal ? vTex.x - end1.x : vTex.y - end1.y;
    float distance2 = horizontal ? end2.x - vTex.x : end2.y - vTex.y;
    bool nearerFirst = distance1 < distance2;
    float shift = 0.5 - min(distance1, distance2) / max(distance1 + distance2, 1e-6);
    // Only the side of the edge whose end leaves it the other way from this pixel moves.
    bool darkerHere = m < edgeLuma;
    if (((nearerFirst ? delta1 : delta2) < 0.0) == darkerHere) shift = 0.0;

    // Specks thinner than a pixel: blend by how far the pixel stands out from its neighbours.
    float around = (2.0 * (n + s + w + e) + nw + ne + sw + se) / 12.0;
    float speck = clamp(abs(around - m) / contrast, 0.0, 1.0);
    speck = (-2.0 * speck + 3.0) * speck * speck;
    shift = max(shift, speck * speck * 0.75);

    vec2 uv = vTex + (horizontal ? vec2(0.0, shift * step) : vec2(shift * step, 0.0));
    outColour = vec4(texture(gSceneTex, uv).rgb, 1.0);
}
}

sampler gSceneTex { MinFilter = Linear; MagFilter = Linear; MipFilter = None; AddressU = Clamp; AddressV = Clamp; }

technique Smooth_Tech {
    pass P0 { VertexShader = SmoothVS; PixelShader = SmoothPS; ZEnable = false; ZWriteEnable = false;
              AlphaBlendEnable = false; CullMode = None; }
}
