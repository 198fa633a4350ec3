@shader Engine/Sky
@property _MainTex texture white
@property _SkyColor color 0.3 0.52 0.9 1
@property _HorizonColor color 0.78 0.86 0.95 1
@property _GroundColor color 0.4 0.42 0.45 1
@property _Tint color 1 1 1 1
@property _Exposure float 1
@zwrite Off
@cull Off

#include "sky.glsl"
varying vec3 vDirection;

@vertex
void main() {
    gl_Position = SkyClipPosition();
    vDirection = SkyDirection();
}

@fragment
void main() {
    vec3 direction = normalize(vDirection);
    vec3 pole = direction.y > 0.0 ? _SkyColor.rgb : _GroundColor.rgb;
    float haze = 1.0 - abs(direction.y);
    vec3 color = mix(pole, _HorizonColor.rgb, haze * haze * haze);
    // Without a panorama the texture is one white texel, and not worth the trigonometry.
    if (_MainTex_TexelSize.z > 1.0) {
        vec2 uv = vec2(atan(direction.x, direction.z) * 0.1591549, asin(direction.y) * 0.3183099) + 0.5;
        color *= textureLod(_MainTex, uv, 0.0).rgb;
    }
    fragColor = vec4(color * _Tint.rgb * _Exposure, 1.0);
}
