/*
 * Parses colour codes and prints them in one form or in every form, or prints the contrast of two
 * colours. For conversion, one Converter takes the codes in order, whether given directly or read
 * as lines of a stream. It sends results and messages to separate buffers and remembers if any
 * code failed, which decides the exit status. Because each buffer is written when it fills and
 * again when the converter is destroyed, the two streams do not keep their order relative to each
 * other. A form is an index into kCodeFormWords, with -1 for "every form" or "no such word".
 */
#include "app/convert_command.h"

#include <memory>
#include <unordered_map>

#include "colour/contrast.h"
#include "colour/css_color.h"
#include "commands/copytext.h"
#include "settings/webcolors.h"

namespace quelda {

namespace {

constexpr std::size_t kFlushAt = 1 << 16;    // bytes of output held before a write
constexpr std::size_t kReadChunk = 1 << 16;  // bytes of input read at once
constexpr std::size_t kLongestLine = 4097;   // kept of a line: one more than any code

// Output held in memory and written in large blocks: a million codes must not cost a
// million writes.
class Output {
  public:
    // The spare 256 bytes let a short text cross the threshold without a reallocation: 65535 bytes
    // held plus 200 added still fit in 65792.
    explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(kFlushAt + 256); }
    // Writes the last, partly filled block. The file is not closed here and must still be open at
    // this point.
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    void Add(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= kFlushAt) Flush();
    }
    void Flush() {
        if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }

  private:
    std::FILE* file_;
    std::string buffer_;
};

class Converter {
  public:
    Converter(int form, const std::function<std::string(ColorValue)>& webName, std::FILE* out,
              std::FILE* err)
        : form_(form), webName_(webName), out_(out), err_(err) {}

    // A code that cannot be parsed writes nothing to the output and does not stop the codes after
    // it; a code with mere notes is still converted and does not count as failed.
    void Convert(std::string_view code) {
        const ParsedColor parsed = ParseCssColor(code);
        if (!parsed.ok) {
            failed_ = true;
            err_.Add("quelda: ");
            err_.Add(parsed.error);
            err_.Add("\n");
            return;
        }
        if (parsed.alphaIgnored || parsed.gamutMapped) {
            err_.Add("quelda: ");
            err_.Add(ShownCode(code));
            err_.Add(": ");
            err_.Add(ParseNotes(parsed));
            err_.Add("\n");
        }
        if (form_ >= 0) {
            out_.Add(CodeInForm(parsed.color, form_, webName_));
            out_.Add("\n");
            return;
        }
        for (int form = 0; form < kCodeFormCount; ++form) {
            out_.Add(kCodeFormWords[form]);
            out_.Add("\t");
            out_.Add(CodeInForm(parsed.color, form, webName_));
            out_.Add("\n");
        }
        out_.Add("\n");
    }

    // A line may span several chunks: `line` carries the unfinished part into the next read, and
    // `finish` converts it and resets the state for the next line.
    void ConvertLines(std::FILE* in) {
        std::unique_ptr<char[]> chunk(new char[kReadChunk]);
        std::string line;
        bool overlong = false;
        auto finish = [&] {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(" \t\r\f") != std::string::npos) Convert(line);
            line.clear();
            overlong = false;
        };
        for (;;) {
            // fread returns only when the chunk is full or the input ends, so codes typed at a
            // terminal are not answered line by line.
            const std::size_t got = std::fread(chunk.get(), 1, kReadChunk, in);
            if (got == 0) break;
            std::string_view rest(chunk.get(), got);
            while (!rest.empty()) {
                const std::size_t nl = rest.find('\n');
                const std::string_view piece = rest.substr(0, nl);
                if (!overlong) {
                    // Takes only what still fits: with 4000 bytes held and a piece of 300, 97 are
                    // added, the line is 4097 long and the rest is skipped up to its newline.
                    line.append(
                        piece.substr(0, kLongestLine - std::min(line.size(), kLongestLine)));
                    overlong = line.size() >= kLongestLine;
                }
                if (nl == std::string_view::npos) break;
                finish();
                rest.remove_prefix(nl + 1);
            }
        }
        // The last line may end without a newline.
        if (!line.empty()) finish();
    }

    bool Failed() const { return failed_; }

  private:
    int form_;
    // Held by reference, so the function passed in must outlive the converter.
    const std::function<std::string(ColorValue)>& webName_;
    Output out_;
    Output err_;
    bool failed_ = false;
};

}  // namespace

// Only `word` is folded, and only A to Z, so the known words must be in lower case. Comparing
// sizes first keeps known[i] in range and stops "hex" from matching "hex-lower".
int CodeFormFromWord(std::string_view word) {
    for (int form = 0; form < kCodeFormCount; ++form) {
        const std::string_view known = kCodeFormWords[form];
        if (known.size() != word.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i) {
            const char c = word[i];
            same = ((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) == known[i];
        }
        if (same) return form;
    }
    return -1;
}

std::string CodeFormWordList() {
    std::string list;
    for (int form = 0; form < kCodeFormCount; ++form) {
        // The last word is joined with " or ", the ones before it with a comma.
        if (form > 0) list += form + 1 == kCodeFormCount ? " or " : ", ";
        list += kCodeFormWords[form];
    }
    return list;
}

// The form is not checked: callers must replace -1 first, as it would go to CodeText unchanged.
std::string CodeInForm(ColorValue color, int form,
                       const std::function<std::string(ColorValue)>& webName) {
    if (form <= static_cast<int>(CodeForm::Name)) return CodeText(color, form, webName);
    return CssCode(color, static_cast<CodeForm>(form));
}

// Copies of the returned function share one table through the shared_ptr, so the names are loaded
// once for all of them. Whatever `folder` refers to must live until the first call. There is no
// lock, so calls must not overlap between threads.
std::function<std::string(ColorValue)> WebColorNames(const std::function<std::string()>& folder) {
    struct Names {
        bool loaded = false;
        std::unordered_map<ColorValue, std::string> byColor;
    };
    auto names = std::make_shared<Names>();
    return [names, folder](ColorValue color) -> std::string {
        if (!names->loaded) {
            // Set before loading, so that a missing folder or file is not tried again for each
            // colour.
            names->loaded = true;
            const std::string dir = folder ? folder() : std::string();
            WebColorTable table{};
            if (!dir.empty() && LoadWebColors(dir, table)) {
                for (const ColorValue c : table) {
                    if (!names->byColor.count(c))
                        names->byColor.emplace(c, FindWebColorName(dir, table, c));
                }
            }
        }
        const auto it = names->byColor.find(color);
        return it != names->byColor.end() ? it->second : std::string();
    };
}

int RunConvert(const std::vector<std::string>& codes, int form,
               const std::function<std::string(ColorValue)>& webName, std::FILE* in, std::FILE* out,
               std::FILE* err) {
    Converter converter(form, webName, out, err);
    for (const std::string& code : codes) {
        if (code == "-") {
            // A second "-" reads on from where the first one stopped.
            converter.ConvertLines(in);
        } else {
            converter.Convert(code);
        }
    }
    return converter.Failed() ? 1 : 0;
}

int RunContrast(std::string_view text, std::string_view background, std::FILE* out,
                std::FILE* err) {
    const ParsedColor front = ParseCssColor(text);
    const ParsedColor back = ParseCssColor(background);
    bool failed = false;
    // Both colours are parsed before either is reported, so two unreadable ones give two messages
    // in a single run.
    for (const ParsedColor* p : {&front, &back}) {
        if (!p->ok) {
            std::fprintf(err, "quelda: %s\n", p->error.c_str());
            failed = true;
        }
    }
    if (failed) return 1;
    std::fprintf(out, "%s\n", FullContrastText(front.color, back.color).c_str());
    return 0;
}

}  // namespace quelda
