// Feeds arbitrary bytes to the colour-code reader and checks what must hold for every
// text: reading ends with a colour or a message, never both; a message names no more
// than a cut of the text; and a colour read is written in every form as a code that
// reads back as the very same colour, without notes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "colour/css_color.h"
#include "fuzz/fuzz_support.h"

namespace {

using quelda::fuzz::Check;

using namespace quelda;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedColor parsed = ParseCssColor(text);
    if (!parsed.ok) {
        Check(!parsed.error.empty(), "a refusal without a message");
        Check(parsed.error.size() < 400, "a message longer than its cut of the text allows");
        return 0;
    }
    Check(parsed.error.empty(), "a colour with a message");
    Check(parsed.color >= 0 && parsed.color <= kWhite, "a colour outside 0..0xFFFFFF");
    for (int form = static_cast<int>(CodeForm::HexLower); form < kCodeFormCount; ++form) {
        const std::string code = CssCode(parsed.color, static_cast<CodeForm>(form));
        const ParsedColor back = ParseCssColor(code);
        if (!back.ok || back.color != parsed.color || back.alphaIgnored || back.gamutMapped) {
            std::fprintf(stderr, "form %d: %s\n", form, code.c_str());
            Check(false, "a written code does not read back as its colour");
        }
    }
    return 0;
}
