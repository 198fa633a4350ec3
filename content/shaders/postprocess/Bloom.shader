@shader Engine/PostProcess/Bloom
@property _MainTex texture white
@property _BloomTex texture black
@property _Threshold float 1
@property _Intensity float 0
@blend off
@zwrite Off

// Pass 0 keeps what is brighter than _Threshold at half size, pass 1 halves again, pass 2 adds the smaller _BloomTex
// to a larger copy, pass 3 adds _BloomTex times _Intensity to the picture.
varying vec2 vUv;

vec3 Box(sampler2D picture, vec4 texelSize, vec2 uv) {
    vec4 corner = vec4(-1.0, -1.0, 1.0, 1.0) * texelSize.xyxy;
    return (texture(picture, uv + corner.xy).rgb + texture(picture, uv + corner.zy).rgb +
            texture(picture, uv + corner.xw).rgb + texture(picture, uv + corner.zw).rgb) * 0.25;
}

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@pass
@fragment
void main() {
    vec3 color = Box(_MainTex, _MainTex_TexelSize, vUv);
    float brightness = max(color.r, max(color.g, color.b));
    fragColor = vec4(color * (max(brightness - _Threshold, 0.0) / max(brightness, 1e-4)), 1.0);
}

@pass
@fragment
void main() { fragColor = vec4(Box(_MainTex, _MainTex_TexelSize, vUv), 1.0); }

@pass
@fragment
void main() { fragColor = vec4(texture(_MainTex, vUv).rgb + Box(_BloomTex, _BloomTex_TexelSize * 0.5, vUv), 1.0); }

@pass
@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    fragColor = vec4(color.rgb + texture(_BloomTex, vUv).rgb * _Intensity, color.a);
}
