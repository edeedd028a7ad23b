/*
 * Follows a colour from its text form to the clipboard and the tip that reports the copy. CodeText
 * turns a colour into text, ExpandPlaceholders fills in the stored heads and tails around it, and
 * CopyToClipboard hands the result to the clipboard and a report to the tip callback. The first
 * tables check the text form and the report alone; the fixture tests then run the whole path
 * against a recording clipboard and a list of tips.
 */
#include "commands/copytext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quelda {
namespace {

// The stored defaults of data.ini, as they stand in the file.
const std::string kStoredHead1 = "<FONT%SPACE%COLOR=\"";
const std::string kStoredTail1 = "\"></FONT>";
const std::string kStoredHead2 = "<TABLE%SPACE%BGCOLOR=\"";
const std::string kStoredTail2 = "\">%RETURN%</TABLE>";
const std::string kStoredBoth = "%SPACE%";

// Red is the low byte and green the next one, so the orange below is 255 + 128 * 256 = 33023.
constexpr ColorValue kRed = 255;
constexpr ColorValue kOrange = 33023;  // (255, 128, 0)

// An empty result means the colour has no name; CodeText then falls back to the hex form.
std::string NameOfRedOnly(ColorValue c) {
    return c == kRed ? "Red" : "";
}

// ---------------------------------------------------------------------------

struct CodeRow {
    const char* name;
    ColorValue color;
    // Picks the form: 0 decimal, 1 upper-case hex, 2 name, 3 lower-case hex, 4 the rgb() syntax
    // with blanks. The rows with 8 and -1 expect empty text.
    int way;
    const char* text;
};
void PrintTo(const CodeRow& row, std::ostream* os) {
    *os << row.name;
}

class CodeTextTest : public testing::TestWithParam<CodeRow> {};

TEST_P(CodeTextTest, BuildsTheForm) {
    const CodeRow& row = GetParam();
    EXPECT_EQ(CodeText(row.color, row.way, NameOfRedOnly), row.text);
}

INSTANTIATE_TEST_SUITE_P(Table, CodeTextTest,
                         testing::Values(CodeRow{"DecimalNoBlanks", kOrange, 0, "(255,128,0)"},
                                         CodeRow{"DecimalBlack", 0, 0, "(0,0,0)"},
                                         CodeRow{"DecimalWhite", kWhite, 0, "(255,255,255)"},
                                         CodeRow{"HexRedFirst", kOrange, 1, "#FF8000"},
                                         CodeRow{"HexBlackPadded", 0, 1, "#000000"},
                                         CodeRow{"NameWhenInTable", kRed, 2, "Red"},
                                         CodeRow{"NameFallsBackToHex", kOrange, 2, "#FF8000"},
                                         CodeRow{"HexLowerCase", kOrange, 3, "#ff8000"},
                                         CodeRow{"RgbSpaceSyntax", kOrange, 4, "rgb(255 128 0)"},
                                         CodeRow{"NoColourCssEmpty", kNoColor, 4, ""},
                                         CodeRow{"OtherWayEmpty", kRed, 8, ""},
                                         CodeRow{"NegativeWayEmpty", kRed, -1, ""},
                                         CodeRow{"NoColourDecimalEmpty", kNoColor, 0, ""},
                                         CodeRow{"NoColourHexEmpty", kNoColor, 1, ""},
                                         CodeRow{"NoColourNameEmpty", kNoColor, 2, ""}),
                         [](const testing::TestParamInfo<CodeRow>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold no blanks or punctuation other than an
                             // underscore.
                             return info.param.name;
                         });

// A null lookup is allowed and counts as a name that was not found.
TEST(CodeTextLookupTest, NameFormWithoutLookupIsHex) {
    EXPECT_EQ(CodeText(kRed, 2, nullptr), "#FF0000");
}

// ---------------------------------------------------------------------------

struct MessageRow {
    const char* name;
    std::string message;
    std::string copied;
    std::string shown;
};
void PrintTo(const MessageRow& row, std::ostream* os) {
    *os << row.name;
}

class EncodeTextCopyTest : public testing::TestWithParam<MessageRow> {};

TEST_P(EncodeTextCopyTest, BuildsTheReport) {
    EXPECT_EQ(CopyReport(GetParam().message, GetParam().copied), GetParam().shown);
}

// The report keeps to one line: a CR LF pair in the copied text is shown as %RETURN% and a tab as
// %TAB%. The copied text is put in once and not searched again for %COPYTEXT%, or a copied
// placeholder would expand into itself. %SPACE% differs, as it turns into a blank even when it
// comes from the copied text.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodeTextCopyTest,
    testing::Values(MessageRow{"DefaultMessage", kDefaultCopyMessage, "#FF0000",
                               "Copy:\"#FF0000\""},
                    MessageRow{"BreakShownAsPlaceholder", kDefaultCopyMessage, "a\r\nb\tc",
                               "Copy:\"a%RETURN%b%TAB%c\""},
                    MessageRow{"CopiedPlaceholderNotExpandedAgain", kDefaultCopyMessage,
                               "x%COPYTEXT%y", "Copy:\"x%COPYTEXT%y\""},
                    MessageRow{"SpacePlaceholderInCopiedTextBecomesBlank", kDefaultCopyMessage,
                               "a%SPACE%b", "Copy:\"a b\""},
                    MessageRow{"MessageWithoutPlaceholder", "Copied!", "#FF0000", "Copied!"},
                    MessageRow{"PlaceholderTwice", "%COPYTEXT%|%COPYTEXT%", "x", "x|x"},
                    MessageRow{"EmptyCopy", kDefaultCopyMessage, "", "Copy:\"\""}),
    [](const testing::TestParamInfo<MessageRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------

struct RecordingClipboard : Clipboard {
    void SetText(const std::string& utf8) override {
        text = utf8;
        ++sets;
    }
    std::string Text() const override { return text; }
    // Starts non-empty so that copying an empty text can be told from not writing at all.
    std::string text = "previous";
    int sets = 0;
};

// GoogleTest builds a new fixture for each test, so the tips and the count of writes start at
// nothing. Within one test they add up over several calls of Copy.
class CopyToClipboardTest : public testing::Test {
  protected:
    void Copy(const std::string& text, bool withoutSharp,
              const std::string& message = kDefaultCopyMessage) {
        CopyToClipboard(text, withoutSharp, clipboard, message,
                        [this](const std::string& t, int hold) { tips.emplace_back(t, hold); });
    }
    static std::string Complement(const std::string& head, const std::string& code,
                                  const std::string& tail) {
        // Expands the head and tail but leaves the code as it is, so %SPACE% in a stored head
        // becomes a blank before the text is copied.
        return ExpandPlaceholders(head) + code + ExpandPlaceholders(tail);
    }
    RecordingClipboard clipboard;
    std::vector<std::pair<std::string, int>> tips;
};

TEST_F(CopyToClipboardTest, ComplementCopy1WrapsCodeInFontElement) {
    Copy(Complement(kStoredHead1, CodeText(kRed, 1, nullptr), kStoredTail1), false);
    EXPECT_EQ(clipboard.text, "<FONT COLOR=\"#FF0000\"></FONT>");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "Copy:\"<FONT COLOR=\"#FF0000\"></FONT>\"");
    EXPECT_EQ(tips[0].second, 10);
}

TEST_F(CopyToClipboardTest, ComplementCopy2ShowsBreakAsPlaceholder) {
    Copy(Complement(kStoredHead2, "#FF0000", kStoredTail2), false);
    // The clipboard gets this platform's line break; the report keeps the placeholder.
    EXPECT_EQ(clipboard.text,
              std::string("<TABLE BGCOLOR=\"#FF0000\">") + ClipboardLineBreak() + "</TABLE>");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "Copy:\"<TABLE BGCOLOR=\"#FF0000\">%RETURN%</TABLE>\"");
}

TEST(ClipboardLineBreak, IsTheLinuxOneHereAndOnlyPairsAreReplaced) {
#ifndef _WIN32
    // The exact break is checked off Windows only; the expectations below ask ClipboardLineBreak()
    // and so hold on either platform.
    EXPECT_STREQ(ClipboardLineBreak(), "\n");
#endif
    RecordingClipboard clipboard;
    // Two CR LF pairs are replaced, after a and after d, while the single CR after b and the
    // single LF after c pass through. The null callback shows that a copy works without a tip.
    CopyToClipboard("a\r\nb\rc\nd\r\n", false, clipboard, kDefaultCopyMessage, nullptr);
    const std::string br = ClipboardLineBreak();
    EXPECT_EQ(clipboard.text, "a" + br + "b\rc\nd" + br) << "a lone CR or LF stays";
}

TEST_F(CopyToClipboardTest, WithoutSharpRemovesEveryHash) {
    Copy("#FF0000" + ExpandPlaceholders(kStoredBoth) + "#FFFFFF", true);
    EXPECT_EQ(clipboard.text, "FF0000 FFFFFF");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "Copy:\"FF0000 FFFFFF\"");  // reports what was copied

    // The option strips hashes wherever they stand, not just in front of a colour: the link target
    // loses its own and the closing pair vanishes. This second copy adds a second tip, which is
    // not looked at.
    Copy("<a href=\"#top\" c=\"#FF0000\">##", true);
    EXPECT_EQ(clipboard.text, "<a href=\"top\" c=\"FF0000\">");
}

TEST_F(CopyToClipboardTest, HashesStayWithoutTheOption) {
    Copy("#FF0000", false);
    EXPECT_EQ(clipboard.text, "#FF0000");
}

// %COPYTEXT% has a meaning in the message alone. In the copied text it is plain characters, both
// on the clipboard and in the report.
TEST_F(CopyToClipboardTest, HeadWithCopyTextPlaceholderReachesClipboardUnchanged) {
    Copy("<%COPYTEXT%>#FF0000", false);
    EXPECT_EQ(clipboard.text, "<%COPYTEXT%>#FF0000");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "Copy:\"<%COPYTEXT%>#FF0000\"");
}

TEST_F(CopyToClipboardTest, EmptyTextIsCopiedToo) {
    Copy("", false);
    // The count proves that the empty text was really handed over.
    EXPECT_EQ(clipboard.sets, 1);
    EXPECT_EQ(clipboard.text, "");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "Copy:\"\"");
}

TEST_F(CopyToClipboardTest, CustomMessageIsUsed) {
    Copy("(255,0,0)", false, "Kopiert: %COPYTEXT%");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "Kopiert: (255,0,0)");
}

}  // namespace
}  // namespace quelda
