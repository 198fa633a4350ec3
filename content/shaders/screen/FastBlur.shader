@shader X_Shader/P_PosEffect/FastBlur
@property _MainTex texture white
@property _Parameter vector 0 0 0 0

// Pass 0 shrinks the picture; passes 1 and 2 blur it vertically and horizontally, with taps _Parameter.x texels apart.
varying vec2 vUv;

vec4 Blur(vec2 direction) {
    const float weights[4] = float[](0.324, 0.232, 0.0855, 0.0205);
    vec2 gap = direction * _MainTex_TexelSize.xy * _Parameter.x;
    vec4 sum = texture(_MainTex, vUv) * weights[0];
    for (int i = 1; i < 4; ++i)
        sum += (texture(_MainTex, vUv + gap * float(i)) + texture(_MainTex, vUv - gap * float(i))) * weights[i];
    return sum;
}

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@pass
@fragment
void main() {
    vec4 corner = vec4(0.5, 0.5, -0.5, -0.5) * _MainTex_TexelSize.xyxy;
    fragColor = (texture(_MainTex, vUv + corner.xy) + texture(_MainTex, vUv + corner.zy) +
                 texture(_MainTex, vUv + corner.xw) + texture(_MainTex, vUv + corner.zw)) * 0.25;
}

@pass
@fragment
void main() { fragColor = Blur(vec2(0.0, 1.0)); }

@pass
@fragment
void main() { fragColor = Blur(vec2(1.0, 0.0)); }
