@shader X_Shader/P_PosEffect/Flare
@property _MainTex texture white

// Ghosts of the bright parts, mirrored through the centre of the picture and fading toward the edges.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec2 mirrored = vec2(1.0) - vUv;
    vec2 towardCentre = vec2(0.5) - mirrored;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 3; ++i) {
        vec2 uv = mirrored + towardCentre * (float(i) * 0.45);
        float fade = 1.0 - smoothstep(0.3, 0.7, length(uv - vec2(0.5)));
        sum += texture(_MainTex, uv).rgb * fade;
    }
    fragColor = vec4(sum * 0.5, 1.0);
}
