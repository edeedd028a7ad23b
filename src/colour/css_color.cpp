// The colour spaces of CSS Color 4 with the constants of its sample code, its gamut
// mapping into sRGB, and the writers of the modern code forms.
#include "colour/css_color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "colour/css_spaces.h"

namespace quelda {

// The index is the form's number: hsl, hwb and oklch stand at 5, 6 and 7, the forms the number
// writers below handle, so the order must not change.
const char* const kCodeFormWords[kCodeFormCount] = {"dec", "hex", "name", "hex-lower",
                                                    "rgb", "hsl", "hwb",  "oklch"};

namespace css {

namespace {

using Matrix = double[3][3];

ColorTriple Multiply(const Matrix& m, ColorTriple v) {
    return {m[0][0] * v.c0 + m[0][1] * v.c1 + m[0][2] * v.c2,
            m[1][0] * v.c0 + m[1][1] * v.c1 + m[1][2] * v.c2,
            m[2][0] * v.c0 + m[2][1] * v.c1 + m[2][2] * v.c2};
}

template <class F>
ColorTriple EachChannel(ColorTriple v, F f) {
    return {f(v.c0), f(v.c1), f(v.c2)};
}

constexpr double kPi = 3.14159265358979323846;

// The D50 white of Lab, from its CIE x,y chromaticities.
constexpr double kD50[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// Rows give X, Y and Z. The middle row adds up to 1, which gives sRGB white a luminance Y of 1.
constexpr Matrix kLinearSrgbToXyz = {
    {0.41239079926595934, 0.357584339383878, 0.1804807884018343},
    {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
    {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}};
// The inverse of the matrix above; the two change only together, or a colour no longer survives
// the trip to Oklab and back.
constexpr Matrix kXyzToLinearSrgb = {
    {3.2409699419045226, -1.537383177570094, -0.4986107602930034},
    {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
    {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}};
constexpr Matrix kLinearP3ToXyz = {{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                                   {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                                   {0.0000000000000000, 0.04511338185890264, 1.043944368900976}};
// Unlike the other RGB matrices here, this one ends in XYZ relative to D50, so its result needs
// kD50ToD65 before it can meet the D65 conversions.
constexpr Matrix kLinearProphotoToXyzD50 = {
    {0.7977604896723027, 0.13518583717574031, 0.0313493495815248},
    {0.2880711282292934, 0.7118432178101014, 0.00008565396060525902},
    {0.0, 0.0, 0.8251046025104601}};
constexpr Matrix kLinearA98ToXyz = {{0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
                                    {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
                                    {0.02703136138641234, 0.07068885253582723, 0.9913375368376388}};
constexpr Matrix kLinearRec2020ToXyz = {
    {0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
    {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
    {0.000000000000000, 0.028072693049087428, 1.060985057710791}};
constexpr Matrix kD65ToD50 = {{1.0479298208405488, 0.022946793341019088, -0.05019222954313557},
                              {0.029627815688159344, 0.990434484573249, -0.01707382502938514},
                              {-0.009243058152591178, 0.015055144896577895, 0.7518742899580008}};
constexpr Matrix kD50ToD65 = {{0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
                              {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
                              {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}};
constexpr Matrix kXyzToLms = {{0.8190224432164319, 0.3619062562801221, -0.12887378261216414},
                              {0.0329836671980271, 0.9292868468965546, 0.03614466816999844},
                              {0.048177199566046255, 0.26423952494422764, 0.6335478258136937}};
// Applied after the cube roots. The first row adds up to 0.9999999935, so white's lightness may
// land a hair off 1 and is best not compared for equality.
constexpr Matrix kLmsToOklab = {{0.2104542553, 0.7936177850, -0.0040720468},
                                {1.9779984951, -2.4285922050, 0.4505937099},
                                {0.0259040371, 0.7827717662, -0.8086757660}};
constexpr Matrix kLmsToXyz = {{1.2268798733741557, -0.5578149965554813, 0.28139105017721583},
                              {-0.04057576262431372, 1.1122868293970594, -0.07171106666151701},
                              {-0.07637294974672142, -0.4214933239627914, 1.5869240244272418}};
constexpr Matrix kOklabToLms = {
    {0.99999999845051981432, 0.39633779217376785678, 0.21580375806075880339},
    {1.0000000088817607767, -0.1055613423236563494, -0.063854174771705903402},
    {1.0000000546724109177, -0.089484182094965759684, -1.2914855378640917399}};

// Each transfer curve is extended to negative values by reflection.
double Signed(double v, double magnitude) {
    // Callers compute magnitude from the absolute value, because pow of a negative base with a
    // fractional exponent is not a number.
    return v < 0 ? -magnitude : magnitude;
}

double A98ToLinear(double v) {
    return Signed(v, std::pow(std::fabs(v), 563.0 / 256.0));
}

double ProphotoToLinear(double v) {
    constexpr double kEt2 = 16.0 / 512.0;
    const double a = std::fabs(v);
    // Line and power meet at 1/32: divided by 16 it gives 1/512, and (1/32)^1.8 is 1/512 as well.
    return a <= kEt2 ? v / 16.0 : Signed(v, std::pow(a, 1.8));
}

double Rec2020ToLinear(double v) {
    constexpr double kAlpha = 1.09929682680944;
    constexpr double kBeta = 0.018053968510807;
    const double a = std::fabs(v);
    // The threshold is on the encoded side: kBeta is a linear value, and times 4.5 it is about
    // 0.0812.
    return a < kBeta * 4.5 ? v / 4.5 : Signed(v, std::pow((a + kAlpha - 1) / kAlpha, 1 / 0.45));
}

double HueInDegrees(double y, double x) {
    const double hue = std::atan2(y, x) * 180 / kPi;
    // atan2 answers -180..180, so -30 becomes 330. Two zeros give 0. A tiny negative angle can
    // round to 360 itself, which AppendNumber turns back into 0.
    return hue >= 0 ? hue : hue + 360;
}

}  // namespace

double SrgbToLinear(double v) {
    const double a = std::fabs(v);
    // Values below 0 or above 1 pass through unclipped, so a colour outside sRGB keeps its
    // position until MapIntoSrgb deals with it.
    return a < 0.04045 ? v / 12.92 : Signed(v, std::pow((a + 0.055) / 1.055, 2.4));
}

double LinearToSrgb(double v) {
    const double a = std::fabs(v);
    // The switch points match across the two directions: 0.0031308 * 12.92 is about 0.04045.
    return a > 0.0031308 ? Signed(v, 1.055 * std::pow(a, 1 / 2.4) - 0.055) : 12.92 * v;
}

ColorTriple SrgbToLinear(ColorTriple srgb) {
    return EachChannel(srgb, [](double v) { return SrgbToLinear(v); });
}

ColorTriple LinearToSrgb(ColorTriple linear) {
    return EachChannel(linear, [](double v) { return LinearToSrgb(v); });
}

ColorTriple LinearSrgbToXyz(ColorTriple rgb) {
    return Multiply(kLinearSrgbToXyz, rgb);
}

ColorTriple XyzToLinearSrgb(ColorTriple xyz) {
    return Multiply(kXyzToLinearSrgb, xyz);
}

ColorTriple XyzD50ToD65(ColorTriple xyz) {
    return Multiply(kD50ToD65, xyz);
}

ColorTriple XyzD65ToD50(ColorTriple xyz) {
    return Multiply(kD65ToD50, xyz);
}

ColorTriple LabToXyzD50(ColorTriple lab) {
    constexpr double kKappa = 24389.0 / 27.0;
    constexpr double kEpsilon = 216.0 / 24389.0;
    // f1 comes from the lightness alone, f0 and f2 add the two colour axes. Lightness 50 gives f1
    // = 66 / 116 = 0.569, and its cube is Y = 0.184.
    const double f1 = (lab.c0 + 16) / 116;
    const double f0 = lab.c1 / 500 + f1;
    const double f2 = f1 - lab.c2 / 200;
    const double x = f0 * f0 * f0 > kEpsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kKappa;
    // kKappa * kEpsilon is 8: at lightness 8 and below Y is a straight line, as the cube would be
    // too large near black.
    const double y = lab.c0 > kKappa * kEpsilon ? f1 * f1 * f1 : lab.c0 / kKappa;
    const double z = f2 * f2 * f2 > kEpsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kKappa;
    return {x * kD50[0], y * kD50[1], z * kD50[2]};
}

ColorTriple XyzD50ToLab(ColorTriple xyz) {
    constexpr double kKappa = 24389.0 / 27.0;
    constexpr double kEpsilon = 216.0 / 24389.0;
    // At kEpsilon both sides give 6 / 29, so the curve has no jump; the line also spares values
    // near 0 the steep cube root.
    auto f = [](double v) { return v > kEpsilon ? std::cbrt(v) : (kKappa * v + 16) / 116; };
    const double f0 = f(xyz.c0 / kD50[0]), f1 = f(xyz.c1 / kD50[1]), f2 = f(xyz.c2 / kD50[2]);
    return {116 * f1 - 16, 500 * (f0 - f1), 200 * (f1 - f2)};
}

ColorTriple LabToLch(ColorTriple lab) {
    // Serves OKLCH as well. For a grey both axes hold only rounding noise, and so does the hue
    // made of it; CssCode therefore fixes a grey's hue.
    return {lab.c0, std::sqrt(lab.c1 * lab.c1 + lab.c2 * lab.c2), HueInDegrees(lab.c2, lab.c1)};
}

ColorTriple LchToLab(ColorTriple lch) {
    const double h = lch.c2 * kPi / 180;
    return {lch.c0, lch.c1 * std::cos(h), lch.c1 * std::sin(h)};
}

ColorTriple XyzToOklab(ColorTriple xyz) {
    const ColorTriple lms = Multiply(kXyzToLms, xyz);
    // cbrt takes negative values, unlike pow, so colours far outside sRGB need no Signed here.
    return Multiply(kLmsToOklab, EachChannel(lms, [](double v) { return std::cbrt(v); }));
}

ColorTriple OklabToXyz(ColorTriple oklab) {
    const ColorTriple lms = Multiply(kOklabToLms, oklab);
    return Multiply(kLmsToXyz, EachChannel(lms, [](double v) { return v * v * v; }));
}

ColorTriple DisplayP3ToXyz(ColorTriple rgb) {
    return Multiply(kLinearP3ToXyz, SrgbToLinear(rgb));  // P3 has sRGB's transfer curve
}

ColorTriple A98RgbToXyz(ColorTriple rgb) {
    return Multiply(kLinearA98ToXyz, EachChannel(rgb, A98ToLinear));
}

ColorTriple ProphotoRgbToXyzD50(ColorTriple rgb) {
    // Still relative to D50: XyzD50ToD65 has to follow before XyzToLinearSrgb or XyzToOklab.
    return Multiply(kLinearProphotoToXyzD50, EachChannel(rgb, ProphotoToLinear));
}

ColorTriple Rec2020ToXyz(ColorTriple rgb) {
    return Multiply(kLinearRec2020ToXyz, EachChannel(rgb, Rec2020ToLinear));
}

ColorTriple HslToSrgb(double hue, double saturation, double lightness) {
    // fmod keeps the sign, so -30 stays -30 and needs the turn below.
    hue = std::fmod(hue, 360);
    if (hue < 0) hue += 360;
    const double s = saturation / 100, l = lightness / 100;
    // a is how far a channel can lie from the lightness. Hue 120, saturation 100 and lightness 50
    // give l = a = 0.5 and k = 4, 0 and 8 for the three channels, hence 0, 1 and 0: pure green.
    const double a = s * std::min(l, 1 - l);
    auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

ColorTriple HwbToSrgb(double hue, double whiteness, double blackness) {
    const double w = whiteness / 100, b = blackness / 100;
    if (w + b >= 1) {
        // Shares of 100 % or more leave no room for the hue and are scaled to fit: 60 and 90 give
        // a grey of 0.4. The sum is at least 1, so this never divides by zero.
        const double grey = w / (w + b);
        return {grey, grey, grey};
    }
    const ColorTriple pure = HslToSrgb(hue, 100, 50);
    // The full hue is squeezed into the range left between white and black: whiteness 20 and
    // blackness 40 turn 0..1 into 0.2..0.6.
    return EachChannel(pure, [&](double v) { return v * (1 - w - b) + w; });
}

ColorTriple SrgbToHsl(ColorTriple srgb) {
    const double r = srgb.c0, g = srgb.c1, b = srgb.c2;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    double hue = 0, sat = 0;
    const double light = (min + max) / 2;
    const double d = max - min;
    if (d != 0) {
        // Channels outside 0..1, such as 1.2 and 0.8, can differ and still average to 1; the test
        // keeps that from dividing by zero.
        sat = (light == 0 || light == 1) ? 0 : (max - light) / std::min(light, 1 - light);
        if (max == r) {
            // The 6 keeps hues between magenta and red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5,
            // or 330 degrees.
            hue = (g - b) / d + (g < b ? 6 : 0);
        } else if (max == g) {
            hue = (b - r) / d + 2;
        } else {
            hue = (r - g) / d + 4;
        }
        hue *= 60;
    }
    // Far outside sRGB the saturation can come out negative.
    if (sat < 0) {
        // A negative saturation is the same colour seen from the opposite hue, so both are turned
        // together.
        hue += 180;
        sat = -sat;
    }
    if (hue >= 360) hue -= 360;
    return {hue, sat * 100, light * 100};
}

ColorTriple SrgbToHwb(ColorTriple srgb) {
    const ColorTriple hsl = SrgbToHsl(srgb);
    const double white = std::min({srgb.c0, srgb.c1, srgb.c2});
    const double black = 1 - std::max({srgb.c0, srgb.c1, srgb.c2});
    return {hsl.c0, white * 100, black * 100};
}

int ChannelToByte(double v) {
    // floor(s + 0.5) would round 0.49999999999999994 up; the difference from the floor
    // is exact.
    const double s = v * 255;
    if (!(s > 0)) return 0;  // also "no number"
    // Ends before the cast, so a huge or infinite value never reaches the conversion to int.
    if (s >= 255) return 255;
    const double f = std::floor(s);
    // A half goes up: 127.5 has the floor 127 and the difference 0.5, and becomes 128.
    return static_cast<int>(f) + (s - f >= 0.5 ? 1 : 0);
}

namespace {

bool InGamut(ColorTriple c) {
    // No tolerance: a channel a hair above 1 counts as outside and goes through MapIntoSrgb, which
    // as a rule just clips it. A NaN fails both tests.
    auto in = [](double v) { return v >= 0 && v <= 1; };
    return in(c.c0) && in(c.c1) && in(c.c2);
}

ColorTriple Clip(ColorTriple c) {
    // A channel that is no number becomes 0.
    return EachChannel(c, [](double v) { return v > 0 ? (v < 1 ? v : 1.0) : 0.0; });
}

double DeltaEok(ColorTriple a, ColorTriple b) {
    const double dl = a.c0 - b.c0, da = a.c1 - b.c1, db = a.c2 - b.c2;
    return std::sqrt(dl * dl + da * da + db * db);
}

// CSS Color 4's gamut mapping into sRGB: the OKLCH chroma is searched down, keeping
// lightness and hue, for the most colourful colour whose clipped form lies within a
// just noticeable difference of it; then that colour is clipped.
ColorTriple MapIntoSrgb(ColorTriple origin) {
    constexpr double kJnd = 0.02;
    constexpr double kEpsilon = 0.0001;
    const ColorTriple originLch = OklabToOklch(SrgbToOklab(origin));
    // At these ends the hue and chroma no longer count, and the search is skipped.
    if (originLch.c0 >= 1) return {1, 1, 1};
    if (originLch.c0 <= 0) return {0, 0, 0};
    ColorTriple current = originLch;
    ColorTriple clipped = Clip(origin);
    double e = DeltaEok(SrgbToOklab(clipped), OklchToOklab(current));
    // A colour barely outside is clipped at once. With NaN in it this test and the loop condition
    // are both false, and the clipped colour is returned.
    if (e < kJnd) return clipped;
    double min = 0, max = originLch.c1;
    bool minInGamut = true;
    // Each pass halves the range: a chroma of 0.4 needs at most 12 passes to come under 0.0001.
    while (max - min > kEpsilon) {
        const double chroma = (min + max) / 2;
        current.c1 = chroma;
        const ColorTriple srgb = OklabToSrgb(OklchToOklab(current));
        // While min is inside the gamut, a chroma that needs no clipping just raises it. Once a
        // clipped colour has been accepted, min lies outside and this test is dropped.
        if (minInGamut && InGamut(srgb)) {
            min = chroma;
            continue;
        }
        clipped = Clip(srgb);
        e = DeltaEok(SrgbToOklab(clipped), OklchToOklab(current));
        if (e < kJnd) {
            // Close enough beneath the limit: less chroma would be duller, more would pass it.
            if (kJnd - e < kEpsilon) return clipped;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return clipped;
}

}  // namespace

ColorValue ColorFromHsl(double hue, double saturation, double lightness, bool* mapped) {
    // Only the saturation is held at 0 or above. A lightness of 120 with saturation 0 gives 1.2 in
    // each channel, which is mapped to white and reported through mapped.
    return SrgbToColorValue(HslToSrgb(hue, std::max(saturation, 0.0), lightness), mapped);
}

ColorValue ColorFromHwb(double hue, double whiteness, double blackness, bool* mapped) {
    return SrgbToColorValue(HwbToSrgb(hue, whiteness, blackness), mapped);
}

// lightness is a fraction 0..1 here, so CssCode divides its percentage by 100. It is clamped
// before the conversion, so 1.2 counts as 1 and does not by itself set mapped.
ColorValue ColorFromOklch(double lightness, double chroma, double hue, bool* mapped) {
    const ColorTriple lab =
        OklchToOklab({std::clamp(lightness, 0.0, 1.0), std::max(chroma, 0.0), hue});
    return SrgbToColorValue(OklabToSrgb(lab), mapped);
}

}  // namespace css

ColorTriple SrgbToOklab(ColorTriple srgb) {
    return css::XyzToOklab(css::LinearSrgbToXyz(css::SrgbToLinear(srgb)));
}

ColorTriple OklabToSrgb(ColorTriple oklab) {
    return css::LinearToSrgb(css::XyzToLinearSrgb(css::OklabToXyz(oklab)));
}

ColorTriple OklabToOklch(ColorTriple oklab) {
    return css::LabToLch(oklab);  // the same polar form
}

ColorTriple OklchToOklab(ColorTriple oklch) {
    return css::LchToLab(oklch);
}

ColorTriple LabD50ToSrgb(ColorTriple lab) {
    // Lab is relative to D50 and sRGB to D65; without the middle step white would come out
    // yellowish.
    return css::LinearToSrgb(css::XyzToLinearSrgb(css::XyzD50ToD65(css::LabToXyzD50(lab))));
}

ColorValue SrgbToColorValue(ColorTriple srgb, bool* mapped) {
    // Outside sRGB by less than half an 8-bit step, mapping and clipping give the same
    // colour: that much is the rounding's, not a colour outside.
    constexpr double kLow = -0.5 / 255, kHigh = 255.5 / 255;
    auto near = [](double v) { return v > kLow && v < kHigh; };
    // Must be set before srgb is overwritten. It is looser than InGamut: 1.001 is 255.255 in 8-bit
    // steps, so it is mapped below yet reported as not mapped.
    if (mapped != nullptr) *mapped = !(near(srgb.c0) && near(srgb.c1) && near(srgb.c2));
    if (!css::InGamut(srgb)) srgb = css::MapIntoSrgb(srgb);
    return PackRgb(css::ChannelToByte(srgb.c0), css::ChannelToByte(srgb.c1),
                   css::ChannelToByte(srgb.c2));
}

// ---------------------------------------------------------------------------
// The writers of forms 5..7: each number with the fewest decimals that still reads
// back as the colour.

namespace {

constexpr int kMostDecimals = 4;
constexpr double kPow10[kMostDecimals + 1] = {1, 10, 100, 1000, 10000};

// One number of a code while its text is searched: exact is the aim, mantissa and decimals are the
// present try, so 12.34 is 1234 with 2 decimals. As an integer it prints without binary rounding.
struct Number {
    double exact = 0;
    int decimals = 0;
    std::int64_t mantissa = 0;  // the number written is mantissa / 10^decimals
    bool fixed = false;         // a grey's hue or chroma: always 0
    double Value() const { return static_cast<double>(mantissa) / kPow10[decimals]; }
};

// The one or two numbers of `decimals` decimals next to the exact value, nearer first.
int Neighbours(double exact, int decimals, std::int64_t out[2]) {
    // 12.345 with one decimal gives 123.45, so out becomes 123, 124. When the value is whole
    // already only out[0] is filled, and the returned count says so.
    const double scaled = exact * kPow10[decimals];
    const double low = std::floor(scaled);
    const auto lowMantissa = static_cast<std::int64_t>(low);
    if (scaled == low) {
        out[0] = lowMantissa;
        return 1;
    }
    const bool upFirst = scaled - low >= 0.5;
    out[0] = upFirst ? lowMantissa + 1 : lowMantissa;
    out[1] = upFirst ? lowMantissa : lowMantissa + 1;
    return 2;
}

// Tries the numbers of `decimals` decimals beside `around` for number i; keeps the
// first that reads back as the colour.
template <class Reads>
bool TryDecimals(Number (&numbers)[3], int i, int decimals, double around, const Reads& reads) {
    // reads needs all three numbers, so the try is made in place and undone when neither candidate
    // reads back.
    const Number kept = numbers[i];
    std::int64_t candidates[2];
    const int count = Neighbours(around, decimals, candidates);
    numbers[i].decimals = decimals;
    for (int k = 0; k < count; ++k) {
        numbers[i].mantissa = candidates[k];
        if (reads(numbers[0].Value(), numbers[1].Value(), numbers[2].Value())) return true;
    }
    numbers[i] = kept;
    return false;
}

// The start: every number with four decimals, the nearest ones when they read back,
// else the nearest combination a few last digits away that does (a dark channel of a
// bright colour can swing by more than an 8-bit step across 0.0001 of chroma).
template <class Reads>
bool StartAtMostDecimals(Number (&numbers)[3], const Reads& reads) {
    for (Number& n : numbers) {
        // A fixed number stays at mantissa 0 and no decimals.
        if (n.fixed) continue;
        n.decimals = kMostDecimals;
        n.mantissa = std::llround(n.exact * kPow10[kMostDecimals]);
    }
    if (reads(numbers[0].Value(), numbers[1].Value(), numbers[2].Value())) return true;
    constexpr int kReach = 3;
    const std::int64_t base[3] = {numbers[0].mantissa, numbers[1].mantissa, numbers[2].mantissa};
    // total is the summed distance in last digits, so nearer combinations are tried first; 9 is
    // all three numbers moved by 3.
    for (int total = 1; total <= 3 * kReach; ++total) {
        for (int d0 = -kReach; d0 <= kReach; ++d0) {
            for (int d1 = -kReach; d1 <= kReach; ++d1) {
                for (int d2 = -kReach; d2 <= kReach; ++d2) {
                    const int offsets[3] = {d0, d1, d2};
                    int sum = 0;
                    bool movesFixed = false;
                    for (int i = 0; i < 3; ++i) {
                        sum += offsets[i] < 0 ? -offsets[i] : offsets[i];
                        movesFixed = movesFixed || (numbers[i].fixed && offsets[i] != 0);
                    }
                    if (sum != total || movesFixed) continue;
                    for (int i = 0; i < 3; ++i) numbers[i].mantissa = base[i] + offsets[i];
                    if (reads(numbers[0].Value(), numbers[1].Value(), numbers[2].Value()))
                        return true;
                }
            }
        }
    }
    // Puts the nearest values back, so a caller that ignores the failure still writes the closest
    // text of four decimals.
    for (int i = 0; i < 3; ++i) numbers[i].mantissa = base[i];
    return false;
}

template <class Reads, class Start>
bool FewestDecimals(Number (&numbers)[3], const Reads& reads, const Start& start) {
    if (!start(numbers)) return false;
    for (int i = 0; i < 3; ++i) {
        if (numbers[i].fixed) continue;
        // Counts up from no decimals and stops at the first that reads back. In hsl the grey 128
        // has lightness 50.196; 50 already gives 127.5, which rounds to 128, so the text is 50%.
        for (int d = 0; d < numbers[i].decimals; ++d) {
            if (TryDecimals(numbers, i, d, numbers[i].exact, reads)) break;
        }
    }
    // Shortening one number can let another lose a decimal too. A number loses its
    // last decimal to either of the two numbers one decimal shorter beside it.
    for (bool changed = true; changed;) {
        // Ends because each change takes away a decimal.
        changed = false;
        for (int i = 0; i < 3; ++i) {
            if (numbers[i].fixed || numbers[i].decimals == 0) continue;
            if (TryDecimals(numbers, i, numbers[i].decimals - 1, numbers[i].Value(), reads))
                changed = true;
        }
    }
    return true;
}

template <class Reads>
bool FewestDecimals(Number (&numbers)[3], const Reads& reads) {
    return FewestDecimals(numbers, reads,
                          [&reads](Number(&n)[3]) { return StartAtMostDecimals(n, reads); });
}

// A quick test of OKLCH numbers against one 8-bit colour for the writer's search: the
// conversion as far as linear light (no transfer curve), against each channel's window
// of linear values that round to it. The text found is checked once more the way the
// parser reads it.
class OklchProbe {
  public:
    explicit OklchProbe(ColorValue target) {
        for (int i = 0; i < 3; ++i) {
            const int c = (target >> (8 * i)) & 255;
            // The half steps on each side are the rounding limits of ChannelToByte, carried into
            // linear light. For 0 the lower limit is negative, so values a little below black
            // still count.
            low_[i] = css::SrgbToLinear((c - 0.5) / 255);
            high_[i] = css::SrgbToLinear((c + 0.5) / 255);
        }
    }
    bool operator()(double lightnessPercent, double chroma, double hue) const {
        const ColorTriple rgb = Linear(lightnessPercent, chroma, hue);
        // The lower limit belongs to the window and the upper does not, as a half rounds up.
        return rgb.c0 >= low_[0] && rgb.c0 < high_[0] && rgb.c1 >= low_[1] && rgb.c1 < high_[1] &&
               rgb.c2 >= low_[2] && rgb.c2 < high_[2];
    }

    // How far each channel lies from the middle of its window, in half windows
    // (inside: -1 <= x < 1).
    ColorTriple Miss(double lightnessPercent, double chroma, double hue) const {
        const ColorTriple rgb = Linear(lightnessPercent, chroma, hue);
        auto miss = [&](double v, int i) {
            // Dividing by the window's width gives a narrow dark channel the same weight as a
            // bright one in the solver.
            return (2 * v - low_[i] - high_[i]) / (high_[i] - low_[i]);
        };
        return {miss(rgb.c0, 0), miss(rgb.c1, 1), miss(rgb.c2, 2)};
    }

    ColorTriple Linear(double lightnessPercent, double chroma, double hue) const {
        // Sine and cosine are kept from the last hue, since trying another lightness or chroma
        // leaves it unchanged. The call changes these members although it is const, so one probe
        // must not serve two threads at once.
        if (hue != hue_) {
            hue_ = hue;
            const double h = hue * css::kPi / 180;
            cos_ = std::cos(h);
            sin_ = std::sin(h);
        }
        const double l = std::clamp(lightnessPercent / 100, 0.0, 1.0);
        const ColorTriple lms =
            css::EachChannel(css::Multiply(css::kOklabToLms, {l, chroma * cos_, chroma * sin_}),
                             [](double v) { return v * v * v; });
        return css::XyzToLinearSrgb(css::Multiply(css::kLmsToXyz, lms));
    }

  private:
    double low_[3], high_[3];
    mutable double hue_ = -1, cos_ = 1, sin_ = 0;
};

void AppendNumber(std::string& out, const Number& n, bool isHue) {
    std::int64_t mantissa = n.mantissa;
    int decimals = n.decimals;
    // 359.6 without decimals rounds up to 360.
    if (isHue && mantissa == static_cast<std::int64_t>(360 * kPow10[decimals])) {
        mantissa = 0;  // 360 reads as 0
        decimals = 0;
    }
    while (decimals > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --decimals;
    }
    // The sign is written by itself, since the whole part of -0.25 is 0 and would lose it.
    if (mantissa < 0) {
        out += '-';
        mantissa = -mantissa;
    }
    const auto scale = static_cast<std::int64_t>(kPow10[decimals]);
    out += std::to_string(mantissa / scale);
    if (decimals > 0) {
        out += '.';
        std::int64_t rest = mantissa % scale;
        // Digit by digit, so that zeros after the point survive: 12005 with 3 decimals gives 12
        // and 005.
        for (int d = decimals - 1; d >= 0; --d) {
            const auto place = static_cast<std::int64_t>(kPow10[d]);
            out += static_cast<char>('0' + rest / place);
            rest %= place;
        }
    }
}

std::string WriteForm(const char* head, const Number (&numbers)[3], int hueIndex,
                      const char* const (&units)[3]) {
    std::string out(head);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += ' ';
        AppendNumber(out, numbers[i], i == hueIndex);
        out += units[i];
    }
    out += ')';
    return out;
}

Number Exact(double value, bool fixedZero = false) {
    Number n;
    n.exact = fixedZero ? 0 : value;
    n.fixed = fixedZero;
    return n;
}

// Where no OKLCH text of four decimals next to the exact numbers reads back (a chroma
// step of 0.0001 moving a dark channel of a bright colour by more than its window),
// the lightness and hue, which four decimals set far more finely, make up for the
// chroma's rounding: for each chroma near the exact one a few Gauss-Newton steps find
// the lightness and hue that put every channel in the middle of its window.
bool SolveOklchAtMostDecimals(Number (&numbers)[3], const OklchProbe& probe) {
    const double scale = kPow10[kMostDecimals];
    const std::int64_t nearest = std::llround(numbers[1].exact * scale);
    for (const int offset : {0, -1, 1, -2, 2}) {
        const double chroma = static_cast<double>(nearest + offset) / scale;
        if (chroma < 0) continue;
        double l = numbers[0].exact, h = numbers[2].exact;
        for (int step = 0; step < 4; ++step) {
            // Steps for the slopes: 0.0001 of a lightness percent and 0.001 of a degree.
            constexpr double kDl = 1e-4, kDh = 1e-3;
            const ColorTriple f = probe.Miss(l, chroma, h);
            const ColorTriple fl = probe.Miss(l + kDl, chroma, h);
            const ColorTriple fh = probe.Miss(l, chroma, h + kDh);
            const double jl[3] = {(fl.c0 - f.c0) / kDl, (fl.c1 - f.c1) / kDl, (fl.c2 - f.c2) / kDl};
            const double jh[3] = {(fh.c0 - f.c0) / kDh, (fh.c1 - f.c1) / kDh, (fh.c2 - f.c2) / kDh};
            const double r[3] = {f.c0, f.c1, f.c2};
            // Three channels against two unknowns: a, b and c are the products of the slopes, u
            // and v those of slopes and misses, which is the least-squares system for lightness
            // and hue.
            double a = 0, b = 0, c = 0, u = 0, v = 0;
            for (int i = 0; i < 3; ++i) {
                a += jl[i] * jl[i];
                b += jl[i] * jh[i];
                c += jh[i] * jh[i];
                u += jl[i] * r[i];
                v += jh[i] * r[i];
            }
            const double det = a * c - b * b;
            // With chroma 0 the hue changes nothing, jh is 0 and so is det; the negated test also
            // stops on NaN.
            if (!(std::fabs(det) > 1e-300)) break;
            l -= (c * u - b * v) / det;
            h -= (a * v - b * u) / det;
        }
        // llround has no defined result for these.
        if (!std::isfinite(l) || !std::isfinite(h)) continue;
        const std::int64_t baseL = std::llround(l * scale), baseH = std::llround(h * scale);
        for (int total = 0; total <= 4; ++total) {
            for (int dl = -2; dl <= 2; ++dl) {
                for (int dh = -2; dh <= 2; ++dh) {
                    if ((dl < 0 ? -dl : dl) + (dh < 0 ? -dh : dh) != total) continue;
                    const double lv = static_cast<double>(baseL + dl) / scale;
                    const double hv = static_cast<double>(baseH + dh) / scale;
                    // numbers is written only on success.
                    if (probe(lv, chroma, hv)) {
                        numbers[0].mantissa = baseL + dl;
                        numbers[1].mantissa = nearest + offset;
                        numbers[2].mantissa = baseH + dh;
                        for (Number& n : numbers) n.decimals = kMostDecimals;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace

std::string CssCode(ColorValue color, CodeForm form) {
    if (color < 0 || color > kWhite) return {};
    const int r = color & 255, g = (color >> 8) & 255, b = (color >> 16) & 255;
    const bool grey = r == g && g == b;
    const ColorTriple srgb{r / 255.0, g / 255.0, b / 255.0};
    char text[32];
    switch (form) {
        case CodeForm::HexLower:
            std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
            return text;
        case CodeForm::Rgb:
            std::snprintf(text, sizeof text, "rgb(%d %d %d)", r, g, b);
            return text;
        case CodeForm::Hsl: {
            const ColorTriple hsl = css::SrgbToHsl(srgb);
            Number numbers[3] = {Exact(hsl.c0, grey), Exact(hsl.c1, grey), Exact(hsl.c2)};
            FewestDecimals(numbers, [color](double h, double s, double l) {
                bool mapped = false;
                // mapped must stay false, or a text outside sRGB that happens to land on the
                // colour would be taken.
                return css::ColorFromHsl(h, s, l, &mapped) == color && !mapped;
            });
            return WriteForm("hsl(", numbers, 0, {"", "%", "%"});
        }
        case CodeForm::Hwb: {
            const ColorTriple hwb = css::SrgbToHwb(srgb);
            // Whiteness and blackness stay free even for a grey, since together they set its
            // level.
            Number numbers[3] = {Exact(hwb.c0, grey), Exact(hwb.c1), Exact(hwb.c2)};
            FewestDecimals(numbers, [color](double h, double w, double k) {
                bool mapped = false;
                return css::ColorFromHwb(h, w, k, &mapped) == color && !mapped;
            });
            return WriteForm("hwb(", numbers, 0, {"", "%", "%"});
        }
        case CodeForm::Oklch: {
            const ColorTriple lch = OklabToOklch(SrgbToOklab(srgb));
            Number numbers[3] = {Exact(lch.c0 * 100), Exact(lch.c1, grey), Exact(lch.c2, grey)};
            const auto exact = [color](double l, double c, double h) {
                bool mapped = false;
                return css::ColorFromOklch(l / 100, c, h, &mapped) == color && !mapped;
            };
            // Searched on a copy, so the slow search below starts from untouched numbers.
            Number quick[3] = {numbers[0], numbers[1], numbers[2]};
            // The quick test and the parser's reading differ at most in the last bits
            // of a double: only a text on a window's very edge needs the slow search.
            const OklchProbe probe(color);
            const auto start = [&probe](Number(&n)[3]) {
                return StartAtMostDecimals(n, probe) || SolveOklchAtMostDecimals(n, probe);
            };
            if (FewestDecimals(quick, probe, start) &&
                exact(quick[0].Value(), quick[1].Value(), quick[2].Value())) {
                return WriteForm("oklch(", quick, 2, {"%", "", ""});
            }
            FewestDecimals(numbers, exact);
            return WriteForm("oklch(", numbers, 2, {"%", "", ""});
        }
        default:
            // The other forms give the same empty text as a colour out of range.
            return {};
    }
}

std::string ParseNotes(const ParsedColor& parsed) {
    std::string notes;
    if (parsed.alphaIgnored) notes += "Alpha ignored.";
    if (parsed.gamutMapped) {
        if (!notes.empty()) notes += ' ';
        notes += "Outside sRGB: brought into gamut.";
    }
    return notes;
}

}  // namespace quelda
