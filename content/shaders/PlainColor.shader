@shader Engine/PlainColor
@property _Color color 1 1 1 1
@property _SrcBlend float 5
@property _DstBlend float 10
@property _ZWrite float 1
@property _ZTest float 4
@property _Cull float 0
@tag RenderType Transparent
@queue 3000
@blend [_SrcBlend] [_DstBlend] One OneMinusSrcAlpha
@zwrite [_ZWrite]
@ztest [_ZTest]
@cull [_Cull]

varying vec4 vTint;

@vertex
void main() {
    gl_Position = WorldToClip(WorldPosition());
    vTint = aColor * _Color;
}

@fragment
void main() {
    fragColor = vTint;
}
