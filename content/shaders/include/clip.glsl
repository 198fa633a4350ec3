// The draw's clip rectangle (xMin, yMin, xMax, yMax), in the space of its vertices.

#ifdef CLIP_RECT
uniform vec4 _ClipRect;
varying vec2 vClipPoint;
#endif

#if VERTEX_STAGE
void PassClip() {
#ifdef CLIP_RECT
    vClipPoint = aPosition.xy;
#endif
}
#else
float ClipCoverage() {
#ifdef CLIP_RECT
    vec2 inside = step(_ClipRect.xy, vClipPoint) * step(vClipPoint, _ClipRect.zw);
    return inside.x * inside.y;
#else
    return 1.0;
#endif
}
#endif
