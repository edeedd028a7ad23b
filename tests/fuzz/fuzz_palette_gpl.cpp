// The gpl palette reader on arbitrary bytes (see fuzz_palette.h for what is checked).

#include "fuzz/fuzz_palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quelda::fuzz::CheckPaletteRead(data, size, quelda::PaletteFormat::Gpl);
    return 0;
}
