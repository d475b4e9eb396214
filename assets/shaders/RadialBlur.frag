// A blur outwards from the screen's centre: each pixel averages `_Samples` samples taken along
// the line to the centre, spread over `_EffectAmount` of that distance. 0 leaves the image as it is.
uniform float _EffectAmount;
uniform float _Samples;
void main() {
    vec2 towardsCentre = vec2(0.5) - uv;
    int count = int(clamp(_Samples, 1.0, 32.0));
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 32; ++i) {
        if (i >= count) break;
        float step = float(i) / float(max(count - 1, 1));
        sum += texture(_MainTex, uv + towardsCentre * _EffectAmount * step);
    }
    fragColor = vec4(sum.rgb / float(count), 1.0);
}
