// Colours that come in as text, in the running program on the fake platform: a code
// typed into a code box (double-click or F2, Enter, Escape), Paste Color, Readable
// Contrast; and the contrast read-out on the message line with its switch. A few rows
// need the full CSS parser and the readable-colour search: they say so.

#include "commands/colour_entry.h"

#include <gtest/gtest.h>

#include "colour/contrast.h"
#include "colour/css_color.h"
#include "fakes/fake_dialog.h"
#include "main_fixture.h"
#include "windows/hsb/hsb_window.h"
#include "windows/options/options_dialog.h"

namespace quelda::testing {
namespace {

constexpr ColorValue kSlate = PackRgb(0x33, 0x66, 0x99);

class ColourEntryTest : public MainFixture {
  protected:
    void SetUp() override {
        MainFixture::SetUp();
        if (HasFatalFailure()) return;
        Prepare(settings_);
        ASSERT_TRUE(Start());
    }
    fake::FakeTextBox& Box(int i) { return static_cast<fake::FakeTextBox&>(Main().CodeBox(i)); }
    ColorValue Slot(int i) const { return app->Slots().Color(i); }
    /// The colour the HSB window shows.
    ColorValue HsbColour() {
        HsbValue v = app->GetHsbWindow()->CurrentHsb();
        return HsbToRgb(v);
    }
    std::string Readout() { return ShortContrastText(Slot(1), Slot(0)); }

    std::vector<std::pair<std::string, std::string>> settings_;
};

// ---------------------------------------------------------------------------
// Code entry

TEST_F(ColourEntryTest, DoubleClickTypeEnterPutsTheCodeIntoTheSlotAsEveryColourChange) {
    app->DoAction(Action::Hsb);  // open: it follows the slot, and H would close it
    Box(1).DoubleClick();
    EXPECT_EQ(app->Slots().Focus(), 1);
    EXPECT_EQ(Main().EditedCodeBox(), 1);
    EXPECT_FALSE(Box(1).readOnly);
    EXPECT_EQ(Box(1).selLength, 7);  // "#FFFFFF" selected: typing replaces it
    Box(1).Type("#336699");
    EXPECT_FALSE(Box(1).PressKey(72));  // "H" edits the code: no shortcut runs
    EXPECT_TRUE(app->ToolVisible(ToolIndex(ToolKind::Hsb)));
    Box(1).text = "#336699";
    EXPECT_TRUE(Box(1).PressKey(vk::Return));
    EXPECT_EQ(Slot(1), kSlate);
    EXPECT_EQ(Box(1).text, "#336699");
    EXPECT_TRUE(Box(1).readOnly);
    EXPECT_EQ(Main().EditedCodeBox(), -1);
    EXPECT_EQ(HsbColour(), kSlate);
    EXPECT_EQ(Main().UndoColor(1), kWhite);
    app->DoAction(Action::Undo);
    EXPECT_EQ(Slot(1), kWhite);
}

TEST_F(ColourEntryTest, F2ThenACodeThatNamesNoColourKeepsTheSlotAndEscapeRestores) {
    Box(0).PressKey(vk::F2);
    ASSERT_EQ(Main().EditedCodeBox(), 0);
    Box(0).Type("bluish");
    EXPECT_TRUE(Box(0).PressKey(vk::Return));
    EXPECT_EQ(Slot(0), 0);
    const std::string error = ParseCssColor("bluish").error;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Main().MessageText(), error);
    EXPECT_EQ(Main().HoldTicks(), kReportHold);
    // Still editable, with the text to put right.
    EXPECT_EQ(Main().EditedCodeBox(), 0);
    EXPECT_EQ(Box(0).text, "bluish");
    EXPECT_TRUE(Box(0).PressKey(vk::Escape));
    EXPECT_EQ(Box(0).text, "#000000");
    EXPECT_TRUE(Box(0).readOnly);
    EXPECT_EQ(Main().UndoColor(0), 0);  // no colour change happened
}

TEST_F(ColourEntryTest, LeavingTheBoxWhileEditingRestoresIt) {
    Box(0).DoubleClick();
    Box(0).Type("#ff0000");
    Box(1).Click();  // the focus goes to the other box
    EXPECT_EQ(Box(0).text, "#000000");
    EXPECT_TRUE(Box(0).readOnly);
    EXPECT_EQ(Slot(0), 0);
    EXPECT_EQ(Main().EditedCodeBox(), -1);
}

class ColourEntryWebSafeTest : public ColourEntryTest {
  protected:
    void SetUp() override {
        settings_ = {{"boolSafe", "1"}};
        ColourEntryTest::SetUp();
    }
};

TEST_F(ColourEntryWebSafeTest, AnEnteredCodeTakesTheNearestWebColour) {
    Box(0).DoubleClick();
    Box(0).Type("#123456");
    Box(0).PressKey(vk::Return);
    EXPECT_EQ(Slot(0), NearestWebColor(PackRgb(0x12, 0x34, 0x56), app->WebColors()));
    EXPECT_NE(Slot(0), PackRgb(0x12, 0x34, 0x56));
}

// Needs the full parser: an alpha other than 1 is dropped, and said so.
TEST_F(ColourEntryTest, AnIgnoredAlphaIsSaid) {
    Box(0).DoubleClick();
    Box(0).Type("#33669980");
    Box(0).PressKey(vk::Return);
    EXPECT_EQ(Slot(0), kSlate);
    const std::string notes = ParseNotes(ParseCssColor("#33669980"));
    EXPECT_FALSE(notes.empty());
    EXPECT_EQ(Main().MessageText(), notes);
}

// ---------------------------------------------------------------------------
// Paste Color

struct PasteRow {
    const char* name;
    const char* clipboard;
    ColorValue expected;  // kNoColor: the slot stays
    const char* message;  // nullptr: the parser's own error or notes
};

TEST_F(ColourEntryTest, PasteColorPutsTheClipboardsCodeIntoTheFocusedSlot) {
    const PasteRow rows[] = {
        {"hex", "#336699", kSlate, nullptr},
        {"blanks and a line break around it", "  #336699\n", kSlate, nullptr},
        {"no colour", "a sentence", kNoColor, nullptr},
        {"empty", "", kNoColor, "The clipboard holds no colour code"},
        {"blanks only", " \r\n", kNoColor, "The clipboard holds no colour code"},
        // Needs the full parser.
        {"oklch", "oklch(62.8% 0.2577 29.23)", PackRgb(255, 0, 0), nullptr},
        // Outside sRGB: the gamut mapping keeps its hue and lightness, near sRGB's red.
        {"display-p3, mapped into sRGB", "color(display-p3 1 0 0)", PackRgb(255, 11, 12), nullptr},
    };
    app->ChangeFocus(1);
    for (const PasteRow& r : rows) {
        SCOPED_TRACE(r.name);
        app->SetSlotColor(1, kWhite, true);
        platform.TickAll(kReportHold);  // no report held from the row before
        platform.clipboard.text = r.clipboard;
        app->DoAction(Action::PasteColor);
        const ParsedColor parsed = ParseCssColor(r.clipboard);
        if (r.expected == kNoColor) {
            EXPECT_EQ(Slot(1), kWhite);
            EXPECT_EQ(Main().MessageText(), r.message != nullptr ? r.message : parsed.error);
        } else {
            EXPECT_EQ(Slot(1), r.expected);
            EXPECT_EQ(Slot(0), 0);
            if (!ParseNotes(parsed).empty()) {
                EXPECT_EQ(Main().MessageText(), ParseNotes(parsed));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Readable Contrast

TEST_F(ColourEntryTest, AReadablePairStaysAndTheMessageSaysSo) {
    app->DoAction(Action::ReadableContrast);
    EXPECT_EQ(Slot(0), 0);
    EXPECT_EQ(Main().UndoColor(0), 0);
    EXPECT_EQ(Main().MessageText(), "Already readable: " + ShortContrastText(kWhite, 0));
}

// Needs the readable-colour search.
TEST_F(ColourEntryTest, ReadableContrastReachesAAKeepsTheHueAndUndoes) {
    const ColorValue grey = PackRgb(0x77, 0x77, 0x77), orange = PackRgb(0xE1, 0x4B, 0x26);
    for (const ColorValue start : {grey, orange}) {
        SCOPED_TRACE(start);
        app->SetSlotColor(0, kWhite, true);
        app->SetSlotColor(1, start, true);
        app->ChangeFocus(1);
        app->DoAction(Action::ReadableContrast);
        EXPECT_NE(Slot(1), start);
        EXPECT_GE(ContrastRatio(Slot(1), kWhite), kReadableRatio);
        EXPECT_EQ(Slot(0), kWhite);
        if (start == grey) {
            RgbTriple rgb;
            SplitRgb(Slot(1), rgb);
            EXPECT_TRUE(rgb.R == rgb.G && rgb.G == rgb.B) << "a grey stays grey";
        }
        app->DoAction(Action::Undo);
        EXPECT_EQ(Slot(1), start);
    }
}

// Needs the readable-colour search.
TEST_F(ColourEntryWebSafeTest, ReadableContrastPicksAWebColour) {
    app->SetSlotColor(0, kWhite, true);
    app->SetSlotColor(1, PackRgb(0x99, 0x99, 0x99), true);
    app->ChangeFocus(1);
    app->DoAction(Action::ReadableContrast);
    EXPECT_GE(ContrastRatio(Slot(1), kWhite), kReadableRatio);
    EXPECT_EQ(NearestWebColor(Slot(1), app->WebColors()), Slot(1));
}

// ---------------------------------------------------------------------------
// The contrast read-out

TEST_F(ColourEntryTest, IdleTextFollowsEveryColourChangeWhereItIsShown) {
    EXPECT_EQ(Main().MessageText(), Readout());
    app->SetSlotColor(0, kSlate, true);
    EXPECT_EQ(Main().MessageText(), ShortContrastText(kWhite, kSlate));
    // A hover text stays; the background shows the read-out of the slots as they are.
    Main().MouseMove(0, 0, 5, 20);
    ASSERT_EQ(Main().MessageText(), "HSB");
    app->SetSlotColor(1, 0, true);
    EXPECT_EQ(Main().MessageText(), "HSB");
    Main().MouseMove(0, 0, 60, 5);
    EXPECT_EQ(Main().MessageText(), ShortContrastText(0, kSlate));
    // A held report stays too.
    app->SetToolTip("Report", kReportHold);
    app->SetSlotColor(1, kWhite, true);
    EXPECT_EQ(Main().MessageText(), "Report");
    // The swatches show the whole read-out.
    platform.TickAll(kReportHold);
    Main().MouseMove(0, 0, 45, 30);
    EXPECT_EQ(Main().MessageText(), FullContrastText(kWhite, kSlate));
}

TEST_F(ColourEntryTest, ADragShowsTheContrastItsColourWouldGive) {
    const ColorValue dragged = PackRgb(200, 200, 200);  // into the outer slot (focused)
    EXPECT_TRUE(app->ShowDragColor(dragged));
    EXPECT_EQ(Main().MessageText(), ShortContrastText(kWhite, dragged));
    EXPECT_EQ(Slot(0), 0);  // the slot changes only at the release
    EXPECT_FALSE(app->ShowDragColor(kNoColor));
    EXPECT_EQ(Main().MessageText(), Readout());
}

class ContrastReadoutOffTest : public ColourEntryTest {
  protected:
    void SetUp() override {
        settings_ = {{kContrastReadoutKey, "0"}};
        ColourEntryTest::SetUp();
    }
};

TEST_F(ContrastReadoutOffTest, TheCaptionTextsAsBeforeAndTheDialogSwitchesItOn) {
    EXPECT_EQ(Main().MessageText(), "Quelda");
    Main().MouseMove(0, 0, 45, 30);
    EXPECT_EQ(Main().MessageText(), "Outer Color");
    EXPECT_FALSE(app->ShowDragColor(kWhite));
    EXPECT_EQ(Main().MessageText(), "Outer Color");
    app->ShowDragColor(kNoColor);
    Main().MouseMove(0, 0, 60, 5);
    ASSERT_EQ(Main().MessageText(), "Quelda");

    platform.dialogScript = [](fake::FakeDialog& d) {
        EXPECT_FALSE(d.Checked(ControlId(OptionControl::ContrastCheck)));
        d.SetChecked(ControlId(OptionControl::ContrastCheck), true);
        d.Click(ControlId(OptionControl::Ok));
    };
    app->ShowOptions();
    EXPECT_EQ(Stored(kContrastReadoutKey), "-1");
    EXPECT_EQ(Main().MessageText(), Readout());  // at once, where the idle text stood
}

// ---------------------------------------------------------------------------
// The code boxes' font and their cut codes

// The boxes take the largest size at which every code of the form in use shows whole:
// the hexadecimal forms the largest size there is, the decimal and name forms (and the
// CSS forms, which show whole on hover) the size of "(255,255,255)" and CornflowerBlue;
// a new form in the options refits them.
TEST_F(ColourEntryTest, EveryOldFormsCodesShowWholeInTheFormInUse) {
    constexpr int kLargest = 12;
    for (int i = 0; i < 2; ++i) {  // hexadecimal, the default
        EXPECT_EQ(Box(i).fontPixels, kLargest) << i;
        EXPECT_TRUE(Box(i).TextFits("#FFFFFF"));
    }
    const struct {
        int form;
        bool largest;
    } rows[] = {{0, false}, {2, false}, {3, true}, {4, false}, {7, false}, {1, true}};
    for (const auto& row : rows) {
        platform.dialogScript = [&row](fake::FakeDialog& d) {
            d.SetChecked(row.form < 3 ? ControlId(OptionControl::CodeFormatOptions, row.form)
                                      : ControlId(OptionControl::CssFormatOptions, row.form - 3),
                         true);
            d.Click(ControlId(OptionControl::Ok));
        };
        app->ShowOptions();
        ASSERT_EQ(app->GetSettings().mainCodeForm, row.form);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Box(i).fontPixels == kLargest, row.largest) << row.form;
            for (const char* code : {"(255,255,255)", "#FFFFFF", "CornflowerBlue"}) {
                if (!row.largest || code[0] == '#') {
                    EXPECT_TRUE(Box(i).TextFits(code)) << row.form << " " << code;
                }
            }
            EXPECT_FALSE(Box(i).TextFits("LightGoldenrodYellow"));
        }
    }
}

class CssFormTest : public ColourEntryTest {
  protected:
    void SetUp() override {
        settings_ = {{"WayMainText", "4"}};
        ColourEntryTest::SetUp();
    }
};

TEST_F(CssFormTest, ACodeTheBoxCutsShowsWholeWhileThePointerRestsOnIt) {
    ASSERT_EQ(Box(1).text, "rgb(255 255 255)");
    ASSERT_FALSE(Box(1).TextFits(Box(1).text));
    Box(1).PointerEnter();
    EXPECT_EQ(Main().MessageText(), "rgb(255 255 255)");
    // One that fits is not repeated there.
    Main().MouseMove(0, 0, 60, 5);
    ASSERT_TRUE(Box(0).TextFits(Box(0).text));
    Box(0).PointerEnter();
    EXPECT_EQ(Main().MessageText(), Readout());
    // The copies take the form too.
    app->DoAction(Action::CopyBoth);
    EXPECT_EQ(platform.clipboard.text, "rgb(0 0 0) rgb(255 255 255)");
}

}  // namespace
}  // namespace quelda::testing
