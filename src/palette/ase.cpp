// Adobe Swatch Exchange (.ase): big-endian blocks after an "ASEF" header; colour
// entries with a UTF-16 name, a colour model and 32-bit floats; groups (flattened in
// order here). Every length is checked against the bytes that are really there.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "colour/css_color.h"
#include "palette/palette_detail.h"

namespace quelda::palette_detail {

namespace {

constexpr std::uint16_t kColorEntry = 0x0001;
constexpr std::uint16_t kGroupStart = 0xC001;
constexpr std::uint16_t kGroupEnd = 0xC002;
constexpr std::uint16_t kNormalColor = 2;  // the colour type: 0 global, 1 spot, 2 normal

// Reads big-endian values from a span of bytes; every read past the end fails.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - at_; }
    bool U16(std::uint16_t& v) {
        if (Left() < 2) return false;
        v = static_cast<std::uint16_t>(Byte(0) << 8 | Byte(1));
        at_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Left() < 4) return false;
        v = static_cast<std::uint32_t>(Byte(0)) << 24 | static_cast<std::uint32_t>(Byte(1)) << 16 |
            static_cast<std::uint32_t>(Byte(2)) << 8 | static_cast<std::uint32_t>(Byte(3));
        at_ += 4;
        return true;
    }
    bool F32(float& v) {
        std::uint32_t bits = 0;
        if (!U32(bits)) return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool Bytes(std::size_t n, std::string_view& out) {
        if (Left() < n) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }

  private:
    unsigned Byte(std::size_t k) const { return static_cast<unsigned char>(bytes_[at_ + k]); }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A name of `units` UTF-16 code units (the count includes the final NUL, which may be
// missing); false for a surrogate without its partner.
bool ReadName(Reader& in, std::uint16_t units, std::string& name) {
    name.clear();
    std::uint32_t high = 0;
    for (std::uint16_t i = 0; i < units; ++i) {
        std::uint16_t u = 0;
        if (!in.U16(u)) return false;
        if (high != 0) {
            if (u < 0xDC00 || u > 0xDFFF) return false;
            AppendUtf8(name, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
            high = 0;
        } else if (u >= 0xD800 && u <= 0xDBFF) {
            high = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else if (u == 0) {
            // The terminator; anything after it within the count is padding.
            for (++i; i < units; ++i)
                if (!in.U16(u)) return false;
            return true;
        } else {
            AppendUtf8(name, u);
        }
    }
    return high == 0;
}

double Unit(float v) {
    return v < 0 ? 0.0 : v > 1 ? 1.0 : static_cast<double>(v);
}

void PutU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

void PutF32(std::string& out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}

// UTF-16 code units of a well-formed UTF-8 name (CleanPaletteName made it so).
std::u16string Utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = c;
        std::size_t len = 1;
        if (c >= 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            len = 2;
        }
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

}  // namespace

PaletteRead ReadAse(std::string_view content) {
    Reader in(content);
    std::string_view signature;
    std::uint16_t major = 0, minor = 0;
    std::uint32_t blocks = 0;
    if (!in.Bytes(4, signature) || signature != "ASEF" || !in.U16(major) || !in.U16(minor) ||
        !in.U32(blocks))
        return Refused("The file is no Adobe swatch exchange file: its header is missing.");
    if (major != 1)
        return Refused("The swatch file has version " + std::to_string(major) +
                       ", which Quelda does not read (only 1).");
    PaletteRead read;
    Collector collect(read);
    std::string name;
    // Each block takes at least 6 bytes, so the loop ends with the data.
    for (std::uint32_t b = 0; b < blocks; ++b) {
        std::uint16_t type = 0;
        std::uint32_t length = 0;
        std::string_view payload;
        if (!in.U16(type) || !in.U32(length))
            return Refused("The swatch file is cut short: block " + std::to_string(b + 1) + " of " +
                           std::to_string(blocks) + " is missing.");
        if (!in.Bytes(length, payload))
            return Refused("The swatch file is damaged: block " + std::to_string(b + 1) +
                           " runs past the end of the file.");
        if (type == kGroupEnd) continue;
        if (type != kColorEntry && type != kGroupStart) continue;  // no block of ours
        Reader block(payload);
        std::uint16_t units = 0;
        if (!block.U16(units) || !ReadName(block, units, name))
            return Refused("The swatch file is damaged: the name in block " +
                           std::to_string(b + 1) + " is cut short or not valid UTF-16.");
        if (type == kGroupStart) continue;  // groups are flattened, their names dropped
        std::string_view model;
        if (!block.Bytes(4, model))
            return Refused("The swatch file is damaged: block " + std::to_string(b + 1) +
                           " has no colour model.");
        const int channels = model == "RGB "   ? 3
                             : model == "CMYK" ? 4
                             : model == "LAB " ? 3
                             : model == "Gray" ? 1
                                               : 0;
        if (channels == 0)
            return Refused("The swatch file uses a colour model Quelda does not know.");
        float v[4] = {0, 0, 0, 0};
        for (int k = 0; k < channels; ++k) {
            if (!block.F32(v[k]))
                return Refused("The swatch file is damaged: block " + std::to_string(b + 1) +
                               " is cut short.");
            if (!std::isfinite(v[k]))
                return Refused("The swatch file is damaged: a colour value is not a number.");
        }
        ColorTriple srgb;
        const auto bound = [](double x, double lo, double hi) {
            return x < lo ? lo : x > hi ? hi : x;
        };
        if (model == "RGB ") {
            // Beyond 0..1 is brought into gamut; far beyond it is nonsense, held back
            // so that the mapping works on finite numbers.
            srgb = {bound(v[0], -4, 4), bound(v[1], -4, 4), bound(v[2], -4, 4)};
        } else if (model == "CMYK") {
            const double k = 1 - Unit(v[3]);
            srgb = {(1 - Unit(v[0])) * k, (1 - Unit(v[1])) * k, (1 - Unit(v[2])) * k};
        } else if (model == "LAB ") {
            // L is kept as a fraction of 100; a and b as they are. Bounded so that no
            // value can push the conversion to infinities.
            srgb = LabD50ToSrgb(
                {bound(v[0], 0, 1) * 100, bound(v[1], -256, 256), bound(v[2], -256, 256)});
        } else {
            srgb = {Unit(v[0]), Unit(v[0]), Unit(v[0])};
        }
        collect.Add(name, SrgbToColorValue(srgb));
    }
    read.ok = true;
    return read;
}

std::string WriteAse(const Palette& palette) {
    std::string out = "ASEF";
    PutU16(out, 1);
    PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(palette.size()));
    for (const PaletteEntry& e : palette) {
        const std::u16string name = Utf16(CleanPaletteName(e.name));
        const std::uint16_t units = static_cast<std::uint16_t>(name.size() + 1);
        PutU16(out, kColorEntry);
        PutU32(out, 2 + 2u * units + 4 + 3 * 4 + 2);
        PutU16(out, units);
        for (const char16_t u : name) PutU16(out, static_cast<std::uint16_t>(u));
        PutU16(out, 0);
        out += "RGB ";
        PutF32(out, static_cast<float>((e.color & 255) / 255.0));
        PutF32(out, static_cast<float>(((e.color >> 8) & 255) / 255.0));
        PutF32(out, static_cast<float>(((e.color >> 16) & 255) / 255.0));
        PutU16(out, kNormalColor);
    }
    return out;
}

}  // namespace quelda::palette_detail
