#include <chrono>
#include <thread>

#include "main_fixture.h"
#include "resources/builtin.h"
#include "settings/file_io.h"
#include "settings/placeholders.h"
#include "windows/hsb/hsb_window.h"

namespace quelda::testing {
namespace {

using StartupTest = MainFixture;

TEST_F(StartupTest, FirstStartCreatesDataFilesAndShowsDefaults) {
    ASSERT_TRUE(Start());
    const auto lines = IniGetSection(dataIni, kGeneral);
    EXPECT_EQ(lines, DefaultDataIniLines());
    fileio::FinishFlushes();  // the new files are written by a thread
    EXPECT_TRUE(fs::exists(appDir + "data.ini"));
    EXPECT_TRUE(fs::exists(appDir + "key.ini"));

    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->visible);
    EXPECT_EQ(main->frame, Rect::fromSize(100, 100, 120, 150));
    EXPECT_EQ(Main().CodeText(0), "#000000");
    EXPECT_EQ(Main().CodeText(1), "#FFFFFF");
    EXPECT_EQ(app->Slots().Focus(), 0);
    EXPECT_EQ(app->VisibleToolWindow(), nullptr);
    // The idle text is the contrast read-out, black outer and white inner; the switch of
    // the read-out is not written to a new data.ini.
    EXPECT_EQ(Main().MessageShown(), "21.00:1 AAA");
    EXPECT_EQ(IniGetString(dataIni, kGeneral, kContrastReadoutKey), "");
    ASSERT_EQ(platform.Trays().size(), 1u);
    EXPECT_TRUE(platform.Trays()[0]->shown);
    EXPECT_EQ(platform.Trays()[0]->tip, "Quelda");
    // Every window exists, hidden, with its procedure installed.
    for (const char* caption : {"Quelda - HSB", "Quelda - Sample", "Quelda - Favorite"}) {
        fake::FakeWindow* w = platform.Find(caption);
        ASSERT_NE(w, nullptr) << caption;
        EXPECT_FALSE(w->visible) << caption;
    }
    EXPECT_NE(dynamic_cast<MainWindowProc*>(main->CurrentProc()), nullptr);
}

struct FocusRow {
    const char* name;
    const char* stored;
    int focus;
};

TEST_F(StartupTest, StoredFocusIsFlippedIntoAFullChangeFocus) {
    const FocusRow rows[] = {
        {"outer", "0", 0},
        {"inner", "1", 1},
        {"two", "2", 0},
        {"minus one", "-1", 1},
        {"three", "3", 1},
        {"no slot falls back to outer", "7", 0},
        // |-65534| = 65534 narrows to -2, whose flip names no slot; narrowing before
        // the flip would give 3 and the inner slot.
        {"narrowed after the flip", "-65533", 0},
    };
    for (const FocusRow& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare({{"Focus", row.stored}});
        ASSERT_TRUE(Start());
        EXPECT_EQ(app->Slots().Focus(), row.focus);
        // The HSB window follows the focused slot: outer black, inner white.
        EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().B, row.focus == 0 ? 0.0 : 1.0);
        const ButtonRect& copy = Main().Button(4 + row.focus);
        EXPECT_EQ(main->back.pixel(copy.x - 1, copy.y - 1), Main().SelectionFrameColor());
        // Once the window is shown the focused slot's box has the keyboard.
        EXPECT_TRUE(Main().CodeBox(row.focus).HasFocus());
        EXPECT_FALSE(Main().CodeBox(1 - row.focus).HasFocus());
        app.reset();
    }
}

// The stored coordinates are text in twips, as in data.ini; the expected point is in pixels.
struct PlacementRow {
    const char* name;
    const char* mainX;
    const char* mainY;
    Point expected;
};

// 3000 / 15 = 200 and 4500 / 15 = 300 fit as they are. The limits come from the window size: 1280
// - 120 = 1160 and 1000 - 150 = 850. The largest int must end at the same limits and not wrap
// round to a negative place.
TEST_F(StartupTest, StoredPositionIsKeptInsideTheWorkArea) {
    // Work area 1280 x 1000: the right-most place is 1160, the lowest 850.
    const PlacementRow rows[] = {
        {"stored", "3000", "4500", {200, 300}},
        {"beyond the right and bottom", "99999", "99999", {1160, 850}},
        {"negative", "-300", "-300", {0, 0}},
        {"huge", "2147483647", "2147483647", {1160, 850}},
    };
    for (const PlacementRow& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare({{"MainX", row.mainX}, {"MainY", row.mainY}});
        ASSERT_TRUE(Start());
        EXPECT_EQ(main->frame.left, row.expected.x);
        EXPECT_EQ(main->frame.top, row.expected.y);
        app.reset();
    }
}

TEST_F(StartupTest, MissingWebColorsEndsWithTheMessageAndKeepsDataIni) {
    // Values other than the defaults, so that a data.ini rewritten with defaults or with an empty
    // state would differ from the copy taken next.
    Prepare({{"OuterColor", "255"}, {"InnerColor", "65280"}, {"Focus", "1"}});
    const std::string before = ReadFile(dataIni);
    fs::remove(appDir + "webcolor.ini");

    EXPECT_FALSE(Start());
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "Error:Failed web color initialization");
    EXPECT_EQ(platform.messageBoxes[0].title, "Quelda - Error");
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Stop);
    // Start looks the main window up by its caption, so null means that none was created before
    // start-up gave up.
    EXPECT_EQ(main, nullptr);
    EXPECT_TRUE(platform.Windows().empty());
    EXPECT_TRUE(platform.quitCalled);
    EXPECT_EQ(ReadFile(dataIni), before);
}

TEST_F(StartupTest, TranslucencyUnsupportedTurnsItOffForTheRunOnly) {
    Prepare({{"boolTrans", "1"}});
    platform.translucency = false;
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->GetSettings().translucent, kFalse);
    EXPECT_EQ(app->GetSettings().translucencySupported, kFalse);
    EXPECT_EQ(Stored("boolTrans"), "1");
}

TEST_F(StartupTest, IntVisReopensTheToolWindowBesideTheMain) {
    Prepare({{"intVis", "3"}, {"MainX", "3000"}, {"MainY", "1500"}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->VisibleToolWindow(), app->ToolWindow(ToolIndex(ToolKind::Favorites)));
    EXPECT_EQ(Tool(ToolKind::Favorites).frame, Rect::fromSize(50, 100, 150, 165));
    EXPECT_EQ(app->GetSettings().toolAttached, kTrue);
}

TEST_F(StartupTest, ToolWindowsAreBuiltAfterTheFirstPaintOrWhenAskedForSooner) {
    const auto hsbWindows = [this] {
        int n = 0;
        for (const fake::FakeWindow* w : platform.Windows()) n += w->Caption() == "Quelda - HSB";
        return n;
    };
    // Nothing asks: they come with the first paint, hidden, and the memory is trimmed.
    // The first start's new files reach the disk after that picture too.
    platform.holdFirstPaint = true;
    ASSERT_TRUE(Start());
    EXPECT_EQ(platform.Find("Quelda - HSB"), nullptr);
    EXPECT_EQ(app->VisibleToolWindow(), nullptr);
    EXPECT_FALSE(fs::exists(appDir + "data.ini"));
    const int trims = platform.trimCount;
    platform.RunFirstPaint();
    ASSERT_NE(app->GetHsbWindow(), nullptr);
    EXPECT_FALSE(platform.Find("Quelda - HSB")->visible);
    EXPECT_GT(platform.trimCount, trims);
    for (int i = 0; i < 500 && !fs::exists(appDir + "key.ini"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(appDir + "key.ini"));
    app.reset();

    // Asked for before the paint: built then, at the focused (inner, white) colour,
    // and not built again by the paint.
    Prepare({{"Focus", "1"}});
    platform.holdFirstPaint = true;
    ASSERT_TRUE(Start());
    app->DoAction(Action::Hsb);
    ASSERT_NE(app->GetHsbWindow(), nullptr);
    EXPECT_TRUE(platform.Find("Quelda - HSB")->visible);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().B, 1.0);
    platform.RunFirstPaint();
    EXPECT_EQ(hsbWindows(), 1);
    EXPECT_TRUE(platform.Find("Quelda - HSB")->visible);
    app.reset();

    // The program is gone before its first paint: the work left does nothing.
    platform.holdFirstPaint = true;
    ASSERT_TRUE(Start());
    app.reset();
    platform.RunFirstPaint();
    EXPECT_EQ(platform.Find("Quelda - HSB"), nullptr);
}

TEST_F(StartupTest, DamagedValuesStartWithoutHarm) {
    Prepare({{"OuterColor", "2147483647"},
             {"InnerColor", "-5"},
             {"Focus", "-32768"},
             {"ToolWait", "40000"},
             {"ToolScrl", "-7"},
             {"WayMainText", "99999"},
             {"WayHeader", "junk"},
             {"intVis", "77"},
             {"MainX", "-2147483648"}});
    const std::string before = ReadFile(dataIni);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFile(dataIni), before);
    EXPECT_EQ(main->frame.left, 0);
    EXPECT_EQ(Main().ToolTipTimer().Interval(), 0);
    EXPECT_EQ(app->VisibleToolWindow(), nullptr);
    Main().SetToolTip("a long text that does not fit", -1);
    platform.TickAll(5);
    Click(40, 24);
    app->DoAction(Action::WebColor);
    app->DoAction(Action::Undo);
    app->DoAction(Action::End);
}

TEST_F(StartupTest, StoredNumbersAreNarrowedAndFlagsBecomeMinusOne) {
    Prepare({{"boolFront", "5"},
             {"boolSafe", "-3"},
             {"BWithoutSharp", "2"},
             {"boolFade", "9"},
             {"BAtt", "7"},
             {"WayHeader", "65538"},
             {"Snap", "65546"},
             {"intTrans", "65636"},
             {"ToolWait", "65539"},
             {"WayMainText", "65536"},
             {"intVis", "65539"}});
    ASSERT_TRUE(Start());
    const Settings& s = app->GetSettings();
    EXPECT_EQ(s.onTop, kTrue);
    EXPECT_EQ(s.webSafe, kTrue);
    EXPECT_EQ(s.copyWithoutHash, kTrue);
    EXPECT_EQ(s.fade, kTrue);
    EXPECT_EQ(s.toolAttached, kTrue);
    EXPECT_EQ(s.copyButtonAction, 2);
    EXPECT_EQ(s.snapDistance, 10);
    EXPECT_EQ(s.translucentAlpha, 100);
    EXPECT_EQ(s.messageWait, 3);
    EXPECT_EQ(Main().CodeText(0), "(0,0,0)");  // WayMainText 0
    EXPECT_TRUE(main->topmost);
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);  // intVis 3
    EXPECT_TRUE(Tool(ToolKind::Favorites).topmost);
}

TEST_F(StartupTest, HsbWindowTakesItsStoredWidth) {
    Prepare({{"HSBW", "150"}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Tool(ToolKind::Hsb).frame.width(), 150);
    EXPECT_EQ(Tool(ToolKind::Hsb).frame.height(), 143);
}

struct SkinRow {
    const char* name;
    int width, height;
    ColorValue frameColor;  // the skin pixel (132, 125) as read at load
};

TEST_F(StartupTest, OtherSizedSkinLiesOverTheBuiltInOne) {
    constexpr ColorValue kGreen = PackRgb(0, 255, 0);
    const SkinRow rows[] = {
        {"smaller: the rest stays built in", 50, 50, PackRgb(150, 180, 255)},
        {"larger: cut to the layout", 600, 400, kGreen},
    };
    std::ofstream(appDir + "img.bmp") << "BM";
    for (const SkinRow& row : rows) {
        SCOPED_TRACE(row.name);
        Surface bmp(row.width, row.height, kRed);
        bmp.setPixel(132, 125, kGreen);
        platform.bitmaps[appDir + "img.bmp"] = bmp;
        ASSERT_TRUE(Start());
        EXPECT_EQ(main->back.pixel(5, 5), kRed);
        EXPECT_EQ(Main().FrameColor(), row.frameColor);
        EXPECT_EQ(app->Skin().width(), 400);
        EXPECT_EQ(app->Skin().height(), 306);
        // The main background beyond a small file is the built-in one.
        EXPECT_EQ(main->back.pixel(60, 140), row.width > 60 ? kRed : BuiltinSkin().pixel(60, 140));
        app.reset();
    }
}

TEST_F(StartupTest, UndecodableSkinKeepsTheBuiltInOne) {
    std::ofstream(appDir + "img.bmp") << "not a bitmap";
    ASSERT_TRUE(Start());
    EXPECT_EQ(Main().SelectionFrameColor(), PackRgb(255, 127, 0));
    EXPECT_EQ(Main().FrameColor(), PackRgb(150, 180, 255));
}

TEST_F(StartupTest, EndSavesTheLastStateAndASecondStartRestoresIt) {
    Prepare({});
    ASSERT_TRUE(Start());
    main->Move(200, 300);
    app->SetSlotColor(0, kRed, true);
    app->SetSlotColor(1, kBlue, true);
    app->ChangeFocus(1);
    app->DoAction(Action::Sample);  // sample window, attached
    app->DoAction(Action::End);

    EXPECT_EQ(Stored("MainX"), "3000");
    EXPECT_EQ(Stored("MainY"), "4500");
    EXPECT_EQ(Stored("intVis"), "2");
    EXPECT_EQ(Stored("OuterColor"), std::to_string(kRed));
    EXPECT_EQ(Stored("InnerColor"), std::to_string(kBlue));
    EXPECT_EQ(Stored("Focus"), "1");
    EXPECT_EQ(Stored("BAtt"), "-1");
    EXPECT_TRUE(platform.quitCalled);
    // The end may run inside a window's own handler: the windows only go out of sight
    // until the event loop has returned.
    ASSERT_FALSE(platform.Windows().empty());
    for (const fake::FakeWindow* w : platform.Windows()) EXPECT_FALSE(w->visible) << w->caption;
    app->Shutdown();
    EXPECT_TRUE(platform.Windows().empty());
    EXPECT_TRUE(platform.Trays().empty());

    ASSERT_TRUE(Start());
    EXPECT_EQ(main->frame.left, 200);
    EXPECT_EQ(main->frame.top, 300);
    EXPECT_EQ(app->Slots().Color(0), kRed);
    EXPECT_EQ(app->Slots().Color(1), kBlue);
    EXPECT_EQ(app->Slots().Focus(), 1);
    EXPECT_TRUE(Tool(ToolKind::Sample).visible);
}

// An installed program: the supplied files in a read-only share folder, everything
// the program writes in the per-user folder.
TEST_F(StartupTest, InstalledFoldersWriteOnlyIntoTheDataFolder) {
    const std::string share = appDir + "share/";
    const std::string user = appDir + "user/";
    fs::create_directories(share);
    fs::create_directories(user);
    fs::rename(appDir + "webcolor.ini", share + "webcolor.ini");
    std::ofstream(share + "quelda.html") << "<html>";
    DataFolders folders;
    folders.data = user;
    folders.supplied = share;
    folders.notice = "settings moved";

    ASSERT_TRUE(Start(folders));
    fileio::FinishFlushes();
    EXPECT_TRUE(fs::exists(user + "data.ini"));
    EXPECT_TRUE(fs::exists(user + "key.ini"));
    EXPECT_FALSE(fs::exists(share + "data.ini"));
    EXPECT_FALSE(fs::exists(share + "key.ini"));
    EXPECT_EQ(app->WebColorDir(), share);
    EXPECT_EQ(app->WebColors()[0],
              IniParseInt(IniGetString(share + "webcolor.ini", "COLOR CODE", "WebColCode0")));
    EXPECT_EQ(Main().MessageText(), "settings moved");
    app->OpenHelp("");
    ASSERT_FALSE(platform.helpShown.empty());
    EXPECT_EQ(platform.helpShown.back().first, share + "quelda.html");
    EXPECT_TRUE(platform.messageBoxes.empty());

    // A user's own webcolor.ini wins over the supplied one.
    app->DoAction(Action::End);
    app->Shutdown();
    fs::copy_file(share + "webcolor.ini", user + "webcolor.ini");
    ASSERT_TRUE(Start(folders));
    EXPECT_EQ(app->WebColorDir(), user);
}

// A folder that cannot be written costs one message box and no more, whereas missing web colours
// end the program.
TEST_F(StartupTest, UnwritableDataFolderIsReportedAndTheProgramStillRuns) {
    DataFolders folders = PortableFolders(appDir);
    // The folder on disk stays writable; the test covers how start-up reacts to the flag and the
    // error text, not a failing write.
    folders.writable = false;
    folders.error = "cannot write";
    ASSERT_TRUE(Start(folders));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "cannot write");
    EXPECT_EQ(platform.messageBoxes[0].title, "Quelda - Error");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->visible);
}

// A first start where data.ini and key.ini cannot be written (here: the data folder is
// a regular file, which stops root too) runs on their defaults in memory, and the one
// message box says why nothing is saved: the folder check's text, or, where the folder
// looked writable and only the writes failed (a full disk), the start-up's own.
class UnwritableStartTest : public MainFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(UnwritableStartTest, RunsOnTheDefaultsAndSaysNothingIsSaved) {
    const bool folderChecked = GetParam();
    std::ofstream(appDir + "file") << "";
    DataFolders folders;
    folders.data = appDir + "file/";
    folders.supplied = appDir;
    if (folderChecked) {
        folders.writable = false;
        folders.error = "cannot write";
    }
    ASSERT_TRUE(Start(folders));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text,
              folderChecked ? "cannot write" : CannotSaveMessage(folders.data));
    EXPECT_EQ(platform.messageBoxes[0].title, "Quelda - Error");

    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->visible);
    EXPECT_EQ(main->frame, Rect::fromSize(100, 100, 120, 150));
    EXPECT_EQ(Main().CodeText(0), "#000000");
    EXPECT_EQ(Main().CodeText(1), "#FFFFFF");
    EXPECT_EQ(app->GetSettings().snapDistance, 10);
    EXPECT_EQ(app->GetSettings().copyWrappers[0][0], "<FONT COLOR=\"");
    auto& box = static_cast<fake::FakeTextBox&>(Main().CodeBox(0));
    box.PressKey(67, kCtrlMask);
    EXPECT_EQ(platform.clipboard.text, "#000000");
    box.PressKey(70);  // F: the favourite window
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);

    app->DoAction(Action::End);
    fileio::FinishFlushes();
    EXPECT_EQ(ReadFile(appDir + "file"), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, UnwritableStartTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FolderCheckFailed" : "WritesFailed");
});

// Snippets of any length, as the options dialog stores them, come back whole from a
// data.ini written before: the copies hold every byte.
TEST_F(StartupTest, LongSnippetsAreReadAndCopiedWhole) {
    std::string head = "<DIV%SPACE%TITLE=\"";
    while (head.size() < 1000) head += "abc\xC3\xA9%TAB%";
    const std::string tail = "\">" + std::string(600, 'z');
    const std::string both = std::string(300, '-');
    Prepare({{"strComplement00", head}, {"strComplement01", tail}, {"strBoth", both}});
    ASSERT_TRUE(Start());
    app->DoAction(Action::ComplementCopy1);
    EXPECT_EQ(platform.clipboard.text, ExpandPlaceholders(head) + "#000000" + tail);
    app->DoAction(Action::CopyBoth);
    EXPECT_EQ(platform.clipboard.text, "#000000" + both + "#FFFFFF");
}

// Without a notification area Minimum sends the main window to the task bar, and the
// tray's way back (a second start uses it) shows it again.
TEST_F(StartupTest, MinimumWithoutATrayHostMinimisesAndComesBack) {
    Prepare({{"intVis", "2"}});
    platform.trayAvailable = false;
    ASSERT_TRUE(Start());
    app->DoAction(Action::Minimum);
    EXPECT_TRUE(main->minimized);
    EXPECT_FALSE(main->Visible());
    EXPECT_FALSE(Tool(ToolKind::Sample).Visible());
    app->ShowRunningWindow();
    EXPECT_TRUE(main->Visible());
    EXPECT_FALSE(main->minimized);

    platform.trayAvailable = true;
    app->DoAction(Action::Minimum);
    EXPECT_FALSE(main->minimized);
    EXPECT_FALSE(main->visible);  // hidden: the tray icon brings it back
    app->ShowRunningWindow();
    EXPECT_TRUE(main->Visible());
}

// Two monitors side by side (the right one shorter): the stored place is corrected
// against the monitor the window was left on, not the primary one.
TEST_F(StartupTest, StoredPlaceIsKeptOnTheMonitorItWasLeftOn) {
    platform.workArea = {0, 0, 1280, 1000};
    platform.monitorWorkAreas = {{0, 0, 1280, 1000}, {1280, 0, 2560, 700}, {-1024, 0, 0, 768}};
    struct Row {
        const char* name;
        int x, y;  // stored, pixels
        int left, top;
    };
    const Row rows[] = {
        {"on the right monitor", 2000, 300, 2000, 300},
        {"below the right monitor's bottom", 2000, 650, 2000, 700 - 150},
        {"past the right monitor's edge", 2500, 100, 2560 - 120, 100},
        {"on the monitor left of the primary", -900, 100, -900, 100},
        {"off every monitor, far left", -5000, 100, -1024, 100},
        {"on the primary", 100, 100, 100, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare({{"MainX", std::to_string(row.x * kTwipsPerPixel)},
                 {"MainY", std::to_string(row.y * kTwipsPerPixel)}});
        ASSERT_TRUE(Start());
        EXPECT_EQ(main->frame.left, row.left);
        EXPECT_EQ(main->frame.top, row.top);
        app->DoAction(Action::End);
        app->Shutdown();
        IniClearCache();
    }
}

TEST_F(StartupTest, BAttFalseIsSavedAsZeroAndActionsAfterTheEndAreIgnored) {
    Prepare({});
    ASSERT_TRUE(Start());
    app->DoAction(Action::End);
    EXPECT_EQ(Stored("BAtt"), "0");
    EXPECT_EQ(Stored("intVis"), "0");
    const int trims = platform.trimCount;
    app->DoAction(Action::Hsb);
    app->ForwardKey(67, 2);
    EXPECT_EQ(platform.trimCount, trims);
}

}  // namespace
}  // namespace quelda::testing
