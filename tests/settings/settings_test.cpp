#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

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
    fileio::FinishFlushes();
    EXPECT_EQ(dir.Read("data.ini"), kDefaultDataIni);
}

TEST(DataIni, ExistingFileIsNotTouched) {
    TempDir dir;
    dir.Write("data.ini", "[GENERAL]\nSnap=20\n");
    EXPECT_FALSE(CreateDefaultDataIni(dir.File("data.ini")));
    EXPECT_EQ(dir.Read("data.ini"), "[GENERAL]\nSnap=20\n");
}

TEST(Settings, DefaultsLoadExpanded) {
    TempDir dir;
    ASSERT_TRUE(CreateDefaultDataIni(dir.File("data.ini")));
    Settings s;
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.boolTrans, kFalse);
    EXPECT_EQ(s.boolFade, kTrue);
    EXPECT_EQ(s.intTrans, 153);
    EXPECT_EQ(s.Snap, 10);
    EXPECT_EQ(s.ToolScrl, 300);
    EXPECT_EQ(s.ToolWait, 3);
    EXPECT_EQ(s.SmplScrl, 150);
    EXPECT_EQ(s.FvrtScrl, 150);
    EXPECT_EQ(s.WayMainText, 1);
    EXPECT_EQ(s.WaySampleText, 2);
    EXPECT_EQ(s.HSBW, 110);
    EXPECT_EQ(s.boolHSBW, kFalse);
    EXPECT_EQ(s.strBoth, " ");
    EXPECT_EQ(s.Complement[0][0], "<FONT COLOR=\"");
    EXPECT_EQ(s.Complement[0][1], "\"></FONT>");
    EXPECT_EQ(s.Complement[1][0], "<TABLE BGCOLOR=\"");
    EXPECT_EQ(s.Complement[1][1], "\">\r\n</TABLE>");
    EXPECT_EQ(s.Complement[2][0], "<BODY BGCOLOR=\"");
    EXPECT_EQ(s.Complement[2][1], "\">\r\n</BODY>");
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
    s.boolFade = 5;  // every field is overwritten, also by a missing key
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.boolFade, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, BooleanRule,
                         ::testing::Values(FlagRow{"MinusOne", "boolFade=-1\n", kTrue},
                                           FlagRow{"One", "boolFade=1\n", kTrue},
                                           FlagRow{"Seven", "boolFade=7\n", kTrue},
                                           FlagRow{"Zero", "boolFade=0\n", kFalse},
                                           FlagRow{"Word", "boolFade=True\n", kFalse},
                                           FlagRow{"Missing", "", kFalse}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, SixteenBitFieldsAreNarrowed) {
    TempDir dir;
    dir.Write("data.ini", "[GENERAL]\nintTrans=65537\nSnap=-1\nWayHeader=32768\nToolScrl=100000\n");
    Settings s;
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.intTrans, 1);
    EXPECT_EQ(s.Snap, -1);
    EXPECT_EQ(s.WayHeader, -32768);
    EXPECT_EQ(s.ToolScrl, 100000);  // a 32-bit setting keeps its value
}

TEST(Settings, MissingKeysReadAsZeroAndEmpty) {
    TempDir dir;
    dir.Write("data.ini", "[GENERAL]\n");
    Settings s;
    s.strBoth = "x";
    s.Complement[2][1] = "x";
    s.ToolScrl = 300;
    s.Snap = 10;
    LoadStartupSettings(dir.File("data.ini"), s);
    EXPECT_EQ(s.strBoth, "");
    EXPECT_EQ(s.Complement[2][1], "");
    EXPECT_EQ(s.ToolScrl, 0);
    EXPECT_EQ(s.Snap, 0);
}

TEST(LastState, WrittenInItsOrderIntoANewFile) {
    TempDir dir;
    LastState st;
    st.mainXTwips = -300;
    st.mainYTwips = 4500;
    st.intVis = 3;
    st.outer = 255;
    st.inner = 16777215;
    st.focus = 1;
    st.bAtt = kTrue;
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
    SaveLastState(dir.File("data.ini"), st);
    std::string expected = kDefaultDataIni;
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
    const std::string value300 = std::string(254, 'v') + "\xC3\xA9" + std::string(44, 'w');
    using namespace std::string_literals;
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
    const std::vector<std::string> lines{"intTrans=65537", "snap=-32769",   "boolFade=2",
                                         "BAtt=True",      "HSBW=12ab",     "ToolScrl=-1",
                                         "strBoth=%TAB%x", "WayHeader=0x7", "boolFade=0"};
    Settings s;
    ParseStartupSettings(lines, s);
    EXPECT_EQ(s.intTrans, 1);
    EXPECT_EQ(s.Snap, 32767);
    EXPECT_EQ(s.boolFade, kTrue);
    EXPECT_EQ(s.BAtt, kFalse);
    EXPECT_EQ(s.HSBW, 12);
    EXPECT_EQ(s.ToolScrl, -1);
    EXPECT_EQ(s.strBoth, "\tx");
    EXPECT_EQ(s.WayHeader, 0);
}

}  // namespace
}  // namespace quelda
