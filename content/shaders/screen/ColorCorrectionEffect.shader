@shader X_Shader/P_PosEffect/ColorCorrectionEffect
@property _MainTex texture white
@property _RampTex texture grey
@property _Saturation float 1

// Each channel is looked up in its own row of the ramp (red at the top, green in the middle, blue at the bottom), and
// the graded colour is mixed with its luminance by _Saturation.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    // From the first texel's centre to the last one's, whatever the ramp's wrap mode.
    float edge = 0.5 * _RampTex_TexelSize.x;
    vec3 place = mix(vec3(edge), vec3(1.0 - edge), clamp(color.rgb, 0.0, 1.0));
    vec3 graded = vec3(texture(_RampTex, vec2(place.r, 5.0 / 6.0)).r, texture(_RampTex, vec2(place.g, 0.5)).g,
                       texture(_RampTex, vec2(place.b, 1.0 / 6.0)).b);
    float luminance = dot(graded, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(luminance), graded, _Saturation), color.a);
}
