#pragma once
// The palette readers' fuzz targets share one check: whatever the input, a read
// either fails with a reason and nothing else, or gives bounded, clean entries that
// the format's writer turns into a file reading back as the same colours.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "palette/palette.h"

namespace quelda::fuzz {

inline void CheckPaletteRead(const std::uint8_t* data, std::size_t size, PaletteFormat format) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const PaletteRead read = ReadPalette(input, format);
    if (!read.ok) {
        Check(read.entries.empty() && read.leftOut == 0, "a failed read keeps nothing");
        Check(!read.error.empty(), "a failed read says why");
        return;
    }
    Check(read.entries.size() <= kPaletteMaxEntries, "entries bounded");
    for (const PaletteEntry& e : read.entries) {
        Check(e.color >= 0 && e.color <= 0xFFFFFF, "colour in range");
        Check(e.name.size() <= kPaletteMaxNameBytes, "name bounded");
        Check(ValidUtf8(e.name), "name is UTF-8");
        Check(CleanPaletteName(e.name) == e.name, "name is clean");
    }
    const PaletteRead again = ReadPalette(WritePalette(read.entries, format), format);
    Check(again.ok && again.entries.size() == read.entries.size(), "written file reads back");
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        Check(again.entries[i].color == read.entries[i].color, "colours read back");
        // A stylesheet's names come back as the identifiers the writer made.
        if (format != PaletteFormat::Css)
            Check(again.entries[i].name == read.entries[i].name, "names read back");
    }
}

}  // namespace quelda::fuzz
