/*
 * Checks how data.ini is created with its defaults, read into a Settings at start-up and updated
 * with a LastState. Most tests write raw text into a TempDir and read it through
 * LoadStartupSettings; others hand lines to ParseStartupSettings without a file. Creating the file
 * leaves the writing to a thread, so the tests that compare the fresh defaults on disk call
 * fileio::FinishFlushes first. Two golden files fix the bytes of a first start and the results of
 * reading damaged input.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

// Brings a key to the form in which two spellings of one INI name are equal. Comparing the raw
// strings would let "Snap" and "SNAP" pass as two keys, although a lookup finds just the first of
// them.
std::string FoldedKey(std::string_view key) {
    std::string out(IniName(key));
    for (char& c : out) c = IniFoldCase(c);
    return out;
}

// Written out in full and not built from kDataIniFields, so a changed default or a moved row makes
// the comparison fail. The same text is also the undamaged input of the golden start-up reads and
// the starting point for the LastState test that edits defaults.
const char kDefaultDataIni[] =
    "[GENERAL]\n"
    "OuterColor=0\n"
    "InnerColor=16777215\n"
    "Focus=0\n"
    "ToolWait=3\n"
    "boolTrans=0\n"
    "boolFade=-1\n"
    "intTrans=153\n"
    "boolFront=0\n"
    "Snap=10\n"
    "BAtt=0\n"
    "boolSafe=0\n"
    "ToolScrl=300\n"
    "SmplScrl=150\n"
    "FvrtScrl=150\n"
    "WayMainText=1\n"
    "WaySampleText=2\n"
    "BWithoutSharp=0\n"
    "strComplement00=<FONT%SPACE%COLOR=\"\n"
    "strComplement01=\"></FONT>\n"
    "strComplement10=<TABLE%SPACE%BGCOLOR=\"\n"
    "strComplement11=\">%RETURN%</TABLE>\n"
    "strComplement20=<BODY%SPACE%BGCOLOR=\"\n"
    "strComplement21=\">%RETURN%</BODY>\n"
    "strBoth=%SPACE%\n"
    "WayHeader=0\n"
    "MainX=1500\n"
    "MainY=1500\n"
    "HSBW=110\n"
    "boolHSBW=0\n"
    "intVis=0\n";

TEST(DataIni, CreatedWithEveryDefaultInTableOrder) {
    TempDir dir;
    EXPECT_TRUE(CreateDefaultDataIni(dir.File("data.ini")));
    // Read back at once, on disk once the thread that writes it is done.
    EXPECT_EQ(IniGetString(dir.File("data.ini"), kGeneral, "HSBW"), "110");
    // Without this wait the read from disk could come before the thread has written the file.
    fileio::FinishFlushes();
    EXPECT_EQ(dir.Read("data.ini"), kDefaultDataIni);
}

// The table's invariants: keys unique as the INI layer compares names, each field in
// one row, defaults inside their ranges and stored back as written.
TEST(DataIniFields, DefaultsRoundTripThroughTheirRows) {
    Settings s;
    // One parse of all default lines fills s, so each row can be compared with its own field
    // below.
    ParseStartupSettings(DefaultDataIniLines(), s);
    for (std::size_t i = 0; i < kDataIniFields.size(); ++i) {
        const DataIniField& row = kDataIniFields[i];
        SCOPED_TRACE(row.key);
        // Comparing with the earlier rows only is enough to meet each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(FoldedKey(kDataIniFields[j].key), FoldedKey(row.key));
            // A row whose field holds alternative 0 is bound to no member of Settings, so such
            // rows may repeat.
            if (row.field.index() != 0) {
                EXPECT_FALSE(kDataIniFields[j].field == row.field);
            }
        }
        if (row.kind != SettingKind::Text) {
            const std::int32_t value = IniParseInt(row.defaultText);
            // Going back to text also rejects a default that is not in plain form: "010" could
            // never equal what std::to_string returns.
            EXPECT_EQ(std::to_string(value), row.defaultText);
            EXPECT_LE(row.range.min, value);
            EXPECT_GE(row.range.max, value);
        }
        if (row.field.index() != 0) {
            // Compares addresses, so the lookup must return the element of the table itself; row
            // has to stay a reference for this.
            EXPECT_EQ(&DataIniFieldOf(row.field), &row);
            // For text rows this runs both conversions: strComplement11 holds a CR LF in s and
            // must come back as %RETURN%.
            EXPECT_EQ(StoredText(row, s), row.defaultText);
        }
    }
}

TEST(DataIni, ExistingFileIsNotTouched) {
    TempDir dir;
    dir.Write("data.ini", "[GENERAL]\nSnap=20\n");
    // False tells the caller that nothing was created. The keys the file lacks are not filled in
    // either, as the unchanged text shows.
    EXPECT_FALSE(CreateDefaultDataIni(dir.File("data.ini")));
    EXPECT_EQ(dir.Read("data.ini"), "[GENERAL]\nSnap=20\n");
}

TEST(Settings, DefaultsLoadExpanded) {
    TempDir dir;
    ASSERT_TRUE(CreateDefaultDataIni(dir.File("data.ini")));
    Settings s;
    // No FinishFlushes comes before this: a file just created must be readable at once, even while
    // its text is still on the way to disk.
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.translucent, kFalse);
    EXPECT_EQ(s.fade, kTrue);
    EXPECT_EQ(s.translucentAlpha, 153);
    EXPECT_EQ(s.snapDistance, 10);
    EXPECT_EQ(s.messageScrollInterval, 300);
    EXPECT_EQ(s.messageWait, 3);
    EXPECT_EQ(s.sampleScrollInterval, 150);
    EXPECT_EQ(s.favoritesScrollInterval, 150);
    EXPECT_EQ(s.mainCodeForm, 1);
    EXPECT_EQ(s.sampleCodeForm, 2);
    EXPECT_EQ(s.hsbWidth, 110);
    EXPECT_EQ(s.hsbKeepsSize, kFalse);
    EXPECT_EQ(s.bothSeparator, " ");
    EXPECT_EQ(s.copyWrappers[0][0], "<FONT COLOR=\"");
    EXPECT_EQ(s.copyWrappers[0][1], "\"></FONT>");
    EXPECT_EQ(s.copyWrappers[1][0], "<TABLE BGCOLOR=\"");
    EXPECT_EQ(s.copyWrappers[1][1], "\">\r\n</TABLE>");
    EXPECT_EQ(s.copyWrappers[2][0], "<BODY BGCOLOR=\"");
    EXPECT_EQ(s.copyWrappers[2][1], "\">\r\n</BODY>");
}

struct FlagRow {
    const char* name;
    const char* line;  // "" leaves the key out
    Bool16 expected;
};

class BooleanRule : public ::testing::TestWithParam<FlagRow> {};

TEST_P(BooleanRule, AnyNonZeroIntegerIsTrue) {
    TempDir dir;
    dir.Write("data.ini", std::string("[GENERAL]\n") + GetParam().line);
    Settings s;
    s.fade = 5;  // every field is overwritten, also by a missing key
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.fade, GetParam().expected);
}

// The value is parsed as an integer and then reduced to a flag, so 7 must come out as kTrue and
// not as 7. The word True has no leading digits, parses as 0 and therefore reads as off.
INSTANTIATE_TEST_SUITE_P(Rows, BooleanRule,
                         ::testing::Values(FlagRow{"MinusOne", "boolFade=-1\n", kTrue},
                                           FlagRow{"One", "boolFade=1\n", kTrue},
                                           FlagRow{"Seven", "boolFade=7\n", kTrue},
                                           FlagRow{"Zero", "boolFade=0\n", kFalse},
                                           FlagRow{"Word", "boolFade=True\n", kFalse},
                                           FlagRow{"Missing", "", kFalse}),
                         [](const auto& info) { return std::string(info.param.name); });

// Narrowing keeps the low 16 bits and does not clamp: 65537 - 65536 gives 1, and 32768 - 65536
// gives -32768.
TEST(Settings, SixteenBitFieldsAreNarrowed) {
    TempDir dir;
    dir.Write("data.ini", "[GENERAL]\nintTrans=65537\nSnap=-1\nWayHeader=32768\nToolScrl=100000\n");
    Settings s;
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.translucentAlpha, 1);
    EXPECT_EQ(s.snapDistance, -1);
    EXPECT_EQ(s.copyButtonAction, -32768);
    EXPECT_EQ(s.messageScrollInterval, 100000);  // a 32-bit setting keeps its value
}

// The defaults of the table apply only when the file is created. A key missing from an existing
// file does not fall back to them: Snap reads as 0 here, not as the 10 of a new file. The fields
// are filled first so that one left alone would show.
TEST(Settings, MissingKeysReadAsZeroAndEmpty) {
    TempDir dir;
    dir.Write("data.ini", "[GENERAL]\n");
    Settings s;
    s.bothSeparator = "x";
    s.copyWrappers[2][1] = "x";
    s.messageScrollInterval = 300;
    s.snapDistance = 10;
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.bothSeparator, "");
    EXPECT_EQ(s.copyWrappers[2][1], "");
    EXPECT_EQ(s.messageScrollInterval, 0);
    EXPECT_EQ(s.snapDistance, 0);
}

// The contrast read-out's switch is the one setting whose missing key reads as on, so
// that a first start writes no line for it.
TEST(Settings, ContrastReadoutIsOnUnlessSwitchedOff) {
    // An empty value reads as on, like a missing key, and the name is matched without regard to
    // case.
    const std::pair<const char*, Bool16> rows[] = {
        {"", kTrue},
        {"boolContrast=0\n", kFalse},
        {"boolContrast=-1\n", kTrue},
        {"boolContrast=1\n", kTrue},
        {"boolContrast=\n", kTrue},
        {"BOOLCONTRAST=0\n", kFalse},
    };
    for (const auto& [line, expected] : rows) {
        Settings s;
        s.contrastReadout = expected == kTrue ? kFalse : kTrue;  // overwritten either way
        // The parser gets lines without their line break, so the row is cut at it. For the empty
        // row find returns npos and substr gives the whole, empty string, which is passed on as an
        // empty line.
        ParseStartupSettings(
            {std::string("ToolWait=3"), std::string(line).substr(0, std::string(line).find('\n'))},
            s);
        EXPECT_EQ(s.contrastReadout, expected) << line;
    }
    // Searching backwards from position 0 can match only at the start of the line, so this checks
    // that no default line begins with the key.
    for (const std::string& line : DefaultDataIniLines())
        EXPECT_EQ(line.rfind(kContrastReadoutKey, 0), std::string::npos) << line;
}

// What today's code wrote at a first start, kept as a file: the table of defaults
// must keep producing exactly these bytes.
TEST(DataIni, FirstStartWritesTheGoldenFile) {
    TempDir dir;
    ASSERT_TRUE(CreateDefaultDataIni(dir.File("data.ini")));
    fileio::FinishFlushes();
    testing::ExpectGolden("settings/golden/first_start_data.ini", dir.Read("data.ini").value());
}

// Every field after a start-up read, labelled by its data.ini key; every field set to
// a mark first, so that a field the read leaves alone shows as well.
std::string StartupDump(const std::string& path) {
    Settings s;
    s.messageWait = s.translucentAlpha = s.snapDistance = s.mainCodeForm = s.sampleCodeForm =
        s.copyButtonAction = 77;
    // A flag is read as kTrue or kFalse, so a 5 in the dump belongs to one that the read did not
    // set.
    s.translucent = s.fade = s.onTop = s.toolAttached = s.webSafe = s.copyWithoutHash =
        s.hsbKeepsSize = s.translucencySupported = 5;
    s.messageScrollInterval = s.sampleScrollInterval = s.favoritesScrollInterval = s.hsbWidth = 777;
    s.bothSeparator = "mark";
    for (auto& pair : s.copyWrappers) pair = {"mark", "mark"};
    LoadStartupSettings(path, s);
    std::string out;
    const auto line = [&out](const char* key, const auto& value) {
        // The key becomes a std::string first, so that the additions join text; with two character
        // pointers they would not compile.
        out += std::string(key) + "=" + value + "\n";
    };
    // Widening to long long lets one lambda print the 16-bit and the 32-bit settings alike.
    const auto num = [&line](const char* key, long long v) { line(key, std::to_string(v)); };
    num("ToolWait", s.messageWait);
    num("boolTrans", s.translucent);
    num("boolFade", s.fade);
    num("intTrans", s.translucentAlpha);
    num("boolFront", s.onTop);
    num("Snap", s.snapDistance);
    num("BAtt", s.toolAttached);
    num("boolSafe", s.webSafe);
    num("ToolScrl", s.messageScrollInterval);
    num("SmplScrl", s.sampleScrollInterval);
    num("FvrtScrl", s.favoritesScrollInterval);
    num("WayMainText", s.mainCodeForm);
    num("WaySampleText", s.sampleCodeForm);
    num("BWithoutSharp", s.copyWithoutHash);
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t part = 0; part < 2; ++part) {
            const std::string key = "strComplement" + std::to_string(k) + std::to_string(part);
            // The brackets make empty texts and blanks at either end visible in the golden file.
            line(key.c_str(), "[" + s.copyWrappers[k][part] + "]");
        }
    }
    line("strBoth", "[" + s.bothSeparator + "]");
    num("WayHeader", s.copyButtonAction);
    num("HSBW", s.hsbWidth);
    num("boolHSBW", s.hsbKeepsSize);
    // This label is not among the keys of the default file; the line records what a read leaves in
    // the field. A setting added later needs a mark above and a line in this list, or the golden
    // file won't notice how it is read.
    num("TransSupported", s.translucencySupported);
    return out;
}

// Start-up reads of damaged and out-of-range files, as today's code read them.
TEST(StartupSettings, DamagedFilesReadAsTheGoldenFile) {
    using namespace std::string_literals;
    // 250 letters and the five characters of %TAB% fill 255 bytes, so the two-byte é starts right
    // behind them. With the 45 letters at the end the value has 302 bytes, and the dump shows
    // whether its tail survives.
    const std::string snippet300 = std::string(250, 's') + "%TAB%\xC3\xA9" + std::string(45, 't');
    // The s suffix on one of several adjacent literals applies to the joined text, which keeps the
    // bytes behind a NUL. Where digits follow \0 the literal has to be split: "\0150" in one piece
    // would mean the octal escape \015 and a 0.
    const std::pair<const char*, std::string> files[] = {
        {"defaults", kDefaultDataIni},
        {"empty file", ""},
        {"no GENERAL section", "[OTHER]\nSnap=5\nboolTrans=-1\n"},
        {"out of range",
         "[GENERAL]\nToolWait=65537\nintTrans=-1\nSnap=32768\nWayMainText=-32769\n"
         "WaySampleText=99999999999\nWayHeader=-99999999999\nToolScrl=2147483648\n"
         "SmplScrl=-2147483649\nFvrtScrl=-0\nHSBW=65536\nboolTrans=65536\nboolFade=2\n"
         "boolFront=-7\nBAtt=1\nboolSafe=00\nBWithoutSharp=4294967296\nboolHSBW=-1\n"},
        {"damaged values",
         "[GENERAL]\r\nToolWait=True\r\nintTrans=12ab\r\nSnap= \t 7 \t\r\nWayMainText=0x2\r\n"
         "WaySampleText=+2\r\nWayHeader=- 3\r\nToolScrl=1e3\r\nSmplScrl=\r\nFvrtScrl=.5\r\n"
         "HSBW=\0"s
         "150\r\nboolTrans=-\r\nboolFade=yes\r\nboolFront=1\0"s
         "0\r\n"
         "strBoth=%SPACE%and%TAB%%RETURN%%space%\r\n"
         "strComplement00=has\0"s
         "nul\r\nstrComplement01= \t blanks \t \r\n"
         "strComplement10=a=b=c\r\nstrComplement11=" +
             snippet300 +
             "\r\n"
             "strComplement20=%RETURN\r\nstrComplement21=%%SPACE%%\r\n"},
        {"names and duplicates",
         "; comment\n[general]\n  SNAP  =3\nsnap=4\nBOOLTRANS=-1\nbooltrans=0\nno equals sign\n"
         "=no name\nint\0"s
         "Trans=9\n Way Header=2\nstrBoth\t=\tx\n[GENERAL]\nHSBW=190\n"
         "[Other]\nToolWait=5\n"},
        {"value lines only", "Snap=5\nboolTrans=-1\n[GENERAL]\nintTrans=100\n"},
    };
    std::string dump;
    for (const auto& [name, text] : files) {
        TempDir dir;
        dir.Write("data.ini", text);
        // Drops what the INI layer holds from earlier files, so that the result depends on the
        // text just written.
        IniClearCache();
        dump += std::string("# ") + name + "\n" + StartupDump(dir.File("data.ini"));
    }
    testing::ExpectGolden("settings/golden/startup_reads.txt", dump);
}

TEST(LastState, WrittenInItsOrderIntoANewFile) {
    TempDir dir;
    LastState st;
    st.mainXTwips = -300;
    st.mainYTwips = 4500;
    st.visibleTool = 3;
    st.outer = 255;
    st.inner = 16777215;
    st.focus = 1;
    st.toolAttached = kTrue;
    // There is no file yet, so the order of the lines is the order in which SaveLastState writes
    // its keys. Nothing waits for a thread before the read below: the text must be on disk when
    // the call returns.
    SaveLastState(dir.File("data.ini"), st);
    EXPECT_EQ(dir.Read("data.ini"),
              "[GENERAL]\nMainX=-300\nMainY=4500\nintVis=3\nOuterColor=255\nInnerColor=16777215\n"
              "Focus=1\nBAtt=-1\n");
}

TEST(LastState, ReplacesTheDefaultsInPlace) {
    TempDir dir;
    ASSERT_TRUE(CreateDefaultDataIni(dir.File("data.ini")));
    LastState st;
    st.mainXTwips = 30;
    st.mainYTwips = 45;
    st.outer = 1;
    st.inner = 2;
    // The defaults may still be on their way to disk at this point. The new state has to end up on
    // top of them and must not be overwritten by the late write.
    SaveLastState(dir.File("data.ini"), st);
    std::string expected = kDefaultDataIni;
    // Focus, intVis and BAtt are not listed because a LastState whose members are left alone
    // writes the 0 that already stands there. Should a default named here change, find returns
    // npos and replace throws, so the list must follow kDefaultDataIni.
    for (const auto& [from, to] : {std::pair{"OuterColor=0", "OuterColor=1"},
                                   {"InnerColor=16777215", "InnerColor=2"},
                                   {"MainX=1500", "MainX=30"},
                                   {"MainY=1500", "MainY=45"}}) {
        expected.replace(expected.find(from), std::string(from).size(), to);
    }
    EXPECT_EQ(dir.Read("data.ini"), expected);
}

// The start-up readers parse the lines of a section in memory; what they read must
// be what IniGetString and IniGetInt read from the file, for awkward lines too.
TEST(SectionValues, ReadsAsTheIniReaderReadsTheFile) {
    // The é occupies bytes 254 and 255, counted from 0, and the whole value has 254 + 2 + 44 = 300
    // bytes. A cut after 255 bytes would leave half of the character, so GetString has to stop at
    // 254.
    const std::string value300 = std::string(254, 'v') + "\xC3\xA9" + std::string(44, 'w');
    using namespace std::string_literals;
    // The s behind "long=" covers all the literals joined before it, so the two NULs stay inside
    // the text.
    const std::string file =
        "[GENERAL]\n"
        "Snap=1\n"
        "SNAP=2\n"  // a duplicate in another case: the first counts
        "  Blank Name \t=  \t 12ab \t\n"
        "nul\0tail=7\n"
        "value=has\0nul\n"
        "eq=a=b\n"
        "=empty name\n"
        "; comment=9\n"
        "big=99999999999\n"
        "neg=-2147483649\n"
        "long="s +
        value300 + "\n[OTHER]\nother=1\n";
    TempDir dir;
    dir.Write("data.ini", file);
    const std::string path = dir.File("data.ini");
    const SectionValues general(IniGetSection(path, kGeneral));
    // The list holds names with other case and outer blanks, an empty name, a comment line taken
    // as a name, and "other", whose key stands in a different section. Both readers must agree on
    // each, whether they find it or not.
    for (const char* key : {"Snap", "snap", "blank name", " Blank Name ", "nul", "value", "eq", "",
                            "; comment", "big", "neg", "long", "other", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(general.GetString(key), IniGetString(path, kGeneral, key));
        EXPECT_EQ(general.GetInt(key), IniGetInt(path, kGeneral, key));
    }
    EXPECT_EQ(general.GetString("long"), value300.substr(0, 254));  // é not split
    EXPECT_EQ(general.GetText("long"), value300);                   // texts come whole
    EXPECT_EQ(general.GetText("value"), "has");
    EXPECT_EQ(general.GetText("missing"), "");
}

TEST(StartupSettings, ParsedFromLinesAsFromTheFile) {
    // The lines carry no section header and stand in no particular order. Of the two boolFade
    // lines the first counts, so fade is on.
    const std::vector<std::string> lines{"intTrans=65537", "snap=-32769",   "boolFade=2",
                                         "BAtt=True",      "HSBW=12ab",     "ToolScrl=-1",
                                         "strBoth=%TAB%x", "WayHeader=0x7", "boolFade=0"};
    Settings s;
    ParseStartupSettings(lines, s);
    EXPECT_EQ(s.translucentAlpha, 1);
    // -32769 + 65536 = 32767: the sign flips when the low 16 bits are kept.
    EXPECT_EQ(s.snapDistance, 32767);
    EXPECT_EQ(s.fade, kTrue);
    EXPECT_EQ(s.toolAttached, kFalse);
    // Parsing takes the digits up to the first other character, so 12ab gives 12, and 0x7 further
    // down gives 0.
    EXPECT_EQ(s.hsbWidth, 12);
    EXPECT_EQ(s.messageScrollInterval, -1);
    EXPECT_EQ(s.bothSeparator, "\tx");
    EXPECT_EQ(s.copyButtonAction, 0);
}

}  // namespace
}  // namespace quelda
