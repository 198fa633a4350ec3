// Part of every shader: inputs, outputs and the way from the object to the screen.

uniform mat4 _ObjectToWorld;
uniform mat4 _View;
uniform mat4 _Projection;
uniform mat4 _ViewProjection;
uniform vec3 _CameraPosition;
uniform vec4 _ProjectionParams;
uniform vec4 _ScreenParams;
uniform vec4 _Time;
uniform vec4 _DrawColor;

vec2 TransformUv(vec2 uv, vec4 scaleOffset) { return uv * scaleOffset.xy + scaleOffset.zw; }

vec4 WorldToClip(vec3 world) { return _ViewProjection * vec4(world, 1.0); }

#if VERTEX_STAGE
#define varying out

// Projectors and later passes draw the same triangles again and must arrive at the same depth.
invariant gl_Position;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in vec2 aUv3;
layout(location = 6) in vec3 aNormal;
layout(location = 7) in vec4 aTangent;

#ifdef SKINNED
layout(location = 8) in vec4 aBoneIndices;
layout(location = 9) in vec4 aBoneWeights;

// The upper three rows of each bone's matrix, which leads straight to the world.
layout(std140) uniform Bones { vec4 _BoneRows[768]; };

vec4 BlendedBoneRow(int row) {
    ivec4 at = ivec4(aBoneIndices) * 3 + row;
    return _BoneRows[at.x] * aBoneWeights.x + _BoneRows[at.y] * aBoneWeights.y + _BoneRows[at.z] * aBoneWeights.z +
           _BoneRows[at.w] * aBoneWeights.w;
}

mat4x3 ObjectMatrix() { return transpose(mat3x4(BlendedBoneRow(0), BlendedBoneRow(1), BlendedBoneRow(2))); }
#else
mat4x3 ObjectMatrix() { return mat4x3(_ObjectToWorld); }
#endif

vec3 ObjectToWorld(vec3 point) { return ObjectMatrix() * vec4(point, 1.0); }
vec3 ObjectToWorldDirection(vec3 direction) { return ObjectMatrix() * vec4(direction, 0.0); }
vec3 WorldPosition() { return ObjectToWorld(aPosition); }
vec4 ClipPosition() { return WorldToClip(WorldPosition()); }

vec3 WorldNormal() {
    // Dividing by the squared scale keeps normals upright on objects that are stretched unevenly.
    mat3 axes = mat3(ObjectMatrix());
    vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    return normalize(axes * (aNormal / max(squaredScale, 1e-12)));
}
#else
#define varying in

#ifdef SHADOW_CASTER
// A shadow map takes no colour. With no output, the compiler drops all that does not lead to a discard.
vec4 fragColor;
#else
layout(location = 0) out vec4 fragColor;
#endif
#endif
