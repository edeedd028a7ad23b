#include "platform/qt/qt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "qt_test_env.h"

namespace quelda {
namespace {

std::string Str(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Records every handler call and procedure message as text.
class Recorder final : public WindowHandler, public WindowProc {
  public:
    std::vector<std::string> log;
    // Must be set before moveOnDown or resizeOnDown is used, since MouseDown follows it unchecked;
    // Showing does allow for null.
    Window* window = nullptr;
    bool moveOnDown = false;
    bool resizeOnDown = false;
    int shiftProposalX = 0;  // the procedure moves every proposal by this much

    void MouseDown(int b, int s, int x, int y) override {
        // Logged before the loop starts, so "down" comes ahead of any "moving" or "sizing" entry.
        Add("down", b, s, x, y);
        if (moveOnDown) window->StartSystemMove();
        if (resizeOnDown) window->StartSystemResize();
    }
    void MouseMove(int b, int s, int x, int y) override { Add("move", b, s, x, y); }
    void MouseUp(int b, int s, int x, int y) override { Add("up", b, s, x, y); }
    void DblClick() override { log.push_back("dbl"); }
    void KeyDown(int code, int shift) override {
        log.push_back("key " + std::to_string(code) + " " + std::to_string(shift));
    }
    void CloseRequest() override { log.push_back("close"); }
    void Resized() override { log.push_back("resized"); }
    // Adds "visible" if the window already counts as shown when the call arrives, which lets a
    // test prove that the handler is told first.
    void Showing() override {
        log.push_back(window && window->Visible() ? "showing visible" : "showing");
    }

    long Call(Window&, WindowMessage msg, long wParam, Rect* rect) override {
        switch (msg) {
            case WindowMessage::Moving:
            case WindowMessage::Sizing:
                log.push_back(std::string(msg == WindowMessage::Moving ? "moving " : "sizing ") +
                              Str(*rect));
                rect->left += shiftProposalX;
                rect->right += shiftProposalX;
                break;
            case WindowMessage::ExitSizeMove:
                log.push_back("exit");
                break;
            case WindowMessage::ActivateApp:
                log.push_back("activate " + std::to_string(wParam));
                break;
        }
        return 0;
    }

  private:
    void Add(const char* what, int b, int s, int x, int y) {
        log.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                      std::to_string(x) + " " + std::to_string(y));
    }
};

class QtWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = test::Qt().CreateWindow("Quelda - Test", 50, 40);
        // Set before Show, because Showing asks this pointer whether the window is visible.
        recorder.window = window.get();
        window->SetHandler(&recorder);
        window->Move(100, 100);
        window->Show();
        // Lets events caused by showing arrive now, so that clearing the log next removes them too
        // and each test starts from an empty list.
        QApplication::processEvents();
        recorder.log.clear();
    }

    // The cast is to a reference, so a window of another type throws instead of giving a null
    // pointer. Needs a live window.
    QWidget* widget() { return dynamic_cast<QtWindow&>(*window).widget(); }

    // Takes local as an offset from the starting place (100, 100), even after the window has
    // moved: {12, 11} is screen point (112, 111) throughout. The real cursor is put there as well,
    // so event and cursor position agree.
    void Mouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint global = local + QPoint(100, 100);
        QCursor::setPos(global);
        QMouseEvent event(type, local, global, button, buttons, modifiers);
        QApplication::sendEvent(widget(), &event);
    }

    // Declared before window, so it is destroyed after it and the handler pointer the window holds
    // stays good to the end.
    Recorder recorder;
    std::unique_ptr<Window> window;
};

TEST_F(QtWindowTest, IsABorderlessToolWindowTitledWithItsCaption) {
    EXPECT_EQ(widget()->windowTitle(), QStringLiteral("Quelda - Test"));
    EXPECT_TRUE(widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Qt's window types share bits, so the type is compared whole under the mask; testing for the
    // Tool bits alone would also accept a splash screen.
    EXPECT_EQ(widget()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(window->Frame(), Rect::fromSize(100, 100, 50, 40));
    EXPECT_TRUE(window->Visible());
}

TEST_F(QtWindowTest, DoubleClickReplacesTheSecondPress) {
    Mouse(QEvent::MouseButtonPress, {5, 7}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, {5, 7}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    // Qt reports the second press of a double click as this event type, so the handler gets "dbl"
    // with no second "down", while the release that follows still comes through as "up".
    Mouse(QEvent::MouseButtonDblClick, {5, 7}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {5, 7}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"down 1 1 5 7", "up 1 1 5 7", "dbl", "up 1 0 5 7"}));
}

TEST_F(QtWindowTest, PointerEventsCarryButtonsModifiersAndClientPixels) {
    Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    // A move carries the sum of the buttons held, here right 2 + left 1 = 3, while a press or
    // release names the one that changed. The point lies outside the 50x40 window and must arrive
    // unclamped.
    Mouse(QEvent::MouseMove, {-20, 60}, Qt::NoButton, Qt::RightButton | Qt::LeftButton,
          Qt::AltModifier);
    Mouse(QEvent::MouseButtonRelease, {-20, 60}, Qt::RightButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, {1, 1}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down 2 2 3 4", "move 3 4 -20 60",
                                                      "up 2 0 -20 60", "down 4 0 1 1"}));
}

TEST_F(QtWindowTest, KeysAndCloseRequestsReachTheHandler) {
    // The handler must get the key code 67 and not the control character in the event's text.
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QApplication::sendEvent(widget(), &ctrlC);
    // The event itself carries no modifier, yet the expected entry is "18 4": pressing Alt must
    // already count Alt as held.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(widget(), &alt);
    QCloseEvent close;
    QApplication::sendEvent(widget(), &close);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"key 67 2", "key 18 4", "close"}));
    // A close event starts out accepted, so this shows that the window turned it down and left the
    // decision to its handler.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window->Visible());
}

TEST_F(QtWindowTest, MoveLoopPutsTheWindowWhereTheProcedureSays) {
    recorder.moveOnDown = true;
    recorder.shiftProposalX = 1;
    window->SetWindowProc(&recorder);
    // Pressed at screen (110, 110). StartSystemMove has to return at once, since the events that
    // drive the move are sent afterwards from this same thread.
    Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // Screen (140, 125) is 30 right and 15 down from the press, so the proposal is 130,115 and the
    // procedure's shift makes it 131,115. The handler gets no "move" meanwhile.
    Mouse(QEvent::MouseMove, {40, 25}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->Frame(), Rect::fromSize(131, 115, 50, 40));
    // Proposals are measured from where the drag began: 2 right and 1 down gives 102,101, and then
    // 103 after the shift. The earlier shift does not add up.
    Mouse(QEvent::MouseMove, {12, 11}, Qt::NoButton, Qt::LeftButton);  // client of the old place
    // Ends the loop with "exit" and no "up" for the handler; the next move reaches it again as
    // usual.
    Mouse(QEvent::MouseButtonRelease, {12, 11}, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, {13, 11}, Qt::NoButton, Qt::NoButton);  // the loop is over
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"down 1 0 10 10", "moving 130,115,180,155",
                                        "moving 102,101,152,141", "exit", "move 0 0 13 11"}));
    EXPECT_EQ(window->Frame(), Rect::fromSize(103, 101, 50, 40));
}

TEST_F(QtWindowTest, ResizeLoopGrowsFromTheBottomRightCorner) {
    recorder.resizeOnDown = true;
    window->SetWindowProc(&recorder);
    Mouse(QEvent::MouseButtonPress, {45, 35}, Qt::LeftButton, Qt::LeftButton);
    // The drag of +20, -5 turns 50x40 into 70x35 with the top left corner fixed, hence
    // 100,100,170,135.
    Mouse(QEvent::MouseMove, {65, 30}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {65, 30}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down 1 0 45 35", "sizing 100,100,170,135",
                                                      "resized", "exit"}));
    EXPECT_EQ(window->Frame(), Rect::fromSize(100, 100, 70, 35));
    EXPECT_EQ(widget()->size(), QSize(70, 35));
}

TEST_F(QtWindowTest, DefaultProcedureLeavesProposalsAsTheyAre) {
    WindowProc* proc = window->CurrentProc();
    ASSERT_NE(proc, nullptr);
    Rect r = Rect::fromSize(1, 2, 3, 4);
    EXPECT_EQ(proc->Call(*window, WindowMessage::Moving, 0, &r), 0);
    EXPECT_EQ(r, Rect::fromSize(1, 2, 3, 4));
    // Setting a procedure returns the one it replaces, so a caller can pass messages on to it or
    // put it back.
    EXPECT_EQ(window->SetWindowProc(&recorder), proc);
    EXPECT_EQ(window->CurrentProc(), &recorder);
}

TEST_F(QtWindowTest, ResizeKeepsOverlappingPixelsAndWhitensNewOnes) {
    window->BackImage().fill(0x0000FF);
    // Wider but shorter, so one resize covers both growth and cropping. Pixel (49, 29) is the last
    // old column in the last row kept; (50, 0) is in the first new column.
    window->Resize(60, 30);
    const Surface& back = window->BackImage();
    ASSERT_EQ(back.width(), 60);
    ASSERT_EQ(back.height(), 30);
    EXPECT_EQ(back.pixel(49, 29), 0x0000FF);
    EXPECT_EQ(back.pixel(50, 0), kWhite);
    EXPECT_EQ(recorder.log, std::vector<std::string>{"resized"});
    EXPECT_EQ(widget()->size(), QSize(60, 30));
}

TEST_F(QtWindowTest, TopmostKeepsPlaceVisibilityAndTheOtherFlags) {
    // X11 keeps the state itself: Qt's flag would rewrite the window's whole state.
    const bool qtFlag = !native::KeepsTopmost();
    window->SetTopmost(true);
    QApplication::processEvents();
    EXPECT_EQ(widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), qtFlag);
    EXPECT_TRUE(widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(widget()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Qt hides a widget when its window flags are set, so visibility is checked after switching on
    // and again after switching off.
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Frame(), Rect::fromSize(100, 100, 50, 40));
    window->SetTopmost(false);
    EXPECT_FALSE(widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->Visible());
}

TEST_F(QtWindowTest, CaptionTextsStayPlainText) {
    auto label = window->CreateLabel();
    label->SetText("<b>x</b> &y");
    auto* qlabel = widget()->findChild<QLabel*>();
    ASSERT_NE(qlabel, nullptr);
    // A label left on Qt's automatic format would take the tags as markup and show a bold x.
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->Text(), "<b>x</b> &y");

    auto box = window->CreateTextBox();
    box->SetText("<i>\xE8\x89\xB2</i>");  // UTF-8 survives as well
    auto* edit = widget()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->displayText(), QStringLiteral("<i>\u8272</i>"));
    EXPECT_EQ(box->Text(), "<i>\xE8\x89\xB2</i>");
}

// The size the code boxes take at start: the largest at which every text shows whole,
// found from two measures, is the one a size-by-size search with the box's own font
// finds, for boxes that cut the texts at every size, at none and in between.
TEST_F(QtWindowTest, FittingFontSizeIsTheLargestAtWhichEveryTextShowsWhole) {
    const std::array<const char*, 3> texts = {"(255,255,255)", "#FFFFFF", "CornflowerBlue"};
    auto box = window->CreateTextBox();
    for (int width : {20, 50, 60, 64, 70, 76, 84, 200}) {
        box->SetGeometry(0, 0, width, 16);
        int searched = 8;
        for (int pixels = 12; pixels > 8; --pixels) {
            box->SetFontPixels(pixels);
            bool fits = true;
            for (const char* text : texts) fits = fits && box->TextFits(text);
            if (fits) {
                searched = pixels;
                break;
            }
        }
        EXPECT_EQ(box->FittingFontPixels(texts, 12, 8), searched) << width;
    }
}

// Swallows A, passes everything else.
class BoxRecorder final : public TextBoxHandler {
  public:
    std::vector<std::string> log;
    void Click() override { log.push_back("click"); }
    // Returning true keeps the key from the box. The test is on the key code, so a press of A is
    // swallowed even though its text is a lower case "a".
    bool KeyDown(int code, int shift) override {
        log.push_back("key " + std::to_string(code) + " " + std::to_string(shift));
        return code == 'A';
    }
};

TEST_F(QtWindowTest, TextBoxEditsOnlyWithKeysItsHandlerPasses) {
    auto box = window->CreateTextBox();
    BoxRecorder handler;
    box->SetHandler(&handler);
    auto* edit = widget()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Sends to the line edit itself, the way Qt does for the widget with focus, and not to the
    // window's widget.
    auto type = [&](Qt::Key key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(edit, &press);
    };
    type(Qt::Key_A, "a");
    type(Qt::Key_B, "b");
    // From here the handler still hears of keys, but C must not change the text even though the
    // handler passes it; of the three letters just "b" remains.
    box->SetReadOnly(true);
    type(Qt::Key_C, "c");
    // Qt offers a key that a widget ignores to its parent, so this press could reach the window's
    // handler as well; the loop at the end checks that it does not.
    type(Qt::Key_F1, "");  // a key no box uses
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &click);
    EXPECT_EQ(box->Text(), "b");
    EXPECT_EQ(handler.log,
              (std::vector<std::string>{"key 65 0", "key 66 0", "key 67 0", "key 112 0", "click"}));
    // The box's handler had every key: none goes on to the window's handler too.
    for (const std::string& entry : recorder.log) EXPECT_NE(entry.rfind("key", 0), 0u) << entry;
}

// A box hidden while it holds the keyboard (the favourite name editor after Enter)
// gives it back to its window: the next keys reach the window's handler, through
// the window system as a real key press would, not the hidden box.
TEST_F(QtWindowTest, HiddenBoxGivesTheKeyboardBackToItsWindow) {
    auto box = window->CreateTextBox();
    BoxRecorder handler;
    box->SetHandler(&handler);
    box->SetGeometry(2, 2, 40, 16);
    widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget()));
    ASSERT_TRUE(box->SetFocus());
    ASSERT_TRUE(box->HasFocus());
    box->SetVisible(false);
    QTest::keyClick(widget()->windowHandle(), Qt::Key_O);
    EXPECT_EQ(handler.log, std::vector<std::string>{});
    EXPECT_EQ(recorder.log, std::vector<std::string>{"key 79 0"});
}

TEST_F(QtWindowTest, ReadOnlyBoxLeavesCopyingToItsHandler) {
    auto box = window->CreateTextBox();
    BoxRecorder handler;
    box->SetHandler(&handler);
    box->SetText("#3366CC");
    box->SetReadOnly(true);
    // Selects all seven characters. With nothing selected, Qt's own copy would leave the clipboard
    // alone and the test would prove nothing.
    box->SetSelection(0, 7);
    // Differs from the box's text by the missing "#", so a copy made by the line edit would show
    // up as "#3366CC".
    QGuiApplication::clipboard()->setText(QStringLiteral("3366CC"));  // what the handler copied
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QApplication::sendEvent(widget()->findChild<QLineEdit*>(), &ctrlC);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"key 67 2"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3366CC"));
}

TEST_F(QtWindowTest, ShowTellsTheHandlerBeforeTheWindowAppearsAndOnlyThen) {
    window->Hide();
    recorder.log.clear();
    window->Show();
    window->Show();  // already shown: nothing to tell
    // A single entry covers both calls, and its lack of "visible" shows that the window was still
    // hidden when told.
    EXPECT_EQ(recorder.log, std::vector<std::string>{"showing"});
    EXPECT_TRUE(window->Visible());
}

TEST_F(QtWindowTest, CustomCursorShowsTheLastPictureGivenWithItsHotSpot) {
    ArgbImage picture;
    picture.width = picture.height = 8;
    picture.hotX = 2;
    picture.hotY = 5;
    picture.pixels.assign(64, 0xFF00FF00u);
    picture.pixels[0] = 0xFFFF0000u;
    test::Qt().SetCustomCursor(picture);
    picture.pixels[0] = 0xFF0000FFu;  // a later picture replaces one already made
    // Puts the first picture, with its red corner, into use, so that a cursor kept from this call
    // would fail the blue check below.
    window->SetCursor(CursorShape::Custom);
    test::Qt().SetCustomCursor(picture);
    window->SetCursor(CursorShape::Custom);
    const QCursor cursor = widget()->cursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(2, 5));
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(8, 8));
    EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(7, 7), 0xFF00FF00u);

    window->SetCursor(CursorShape::Default);
    EXPECT_EQ(widget()->cursor().shape(), Qt::ArrowCursor);
}

// Work for after the first paint waits for it, runs once, in order; what is queued
// while it runs, or later, runs at once.
TEST(QtFirstPaint, WorkWaitsForTheFirstPaintAndRunsOnce) {
    // A state of its own, so the result does not depend on whether another test's window has
    // painted.
    QtShared shared;
    std::vector<int> ran;
    AfterFirstPaint(shared, [&] {
        ran.push_back(1);
        // Queued from inside running work, so it must run on the spot: the order is 1, 2, 3 and
        // not 1, 3, 2. The first paint therefore has to count as done before the queue is worked
        // through.
        AfterFirstPaint(shared, [&] { ran.push_back(2); });
    });
    AfterFirstPaint(shared, [&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    RunAfterFirstPaint(shared);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // A second run must not repeat 1 to 3; work added after it runs without waiting.
    RunAfterFirstPaint(shared);
    AfterFirstPaint(shared, [&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(QtWindowTest, DestroyingAWindowInsideItsOwnEventIsSafe) {
    class Closer final : public WindowHandler {
      public:
        std::unique_ptr<Window>* target = nullptr;
        void MouseUp(int, int, int, int) override { target->reset(); }
    } closer;
    closer.target = &window;
    window->SetHandler(&closer);
    QWidget* w = widget();
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(101, 101), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    EXPECT_EQ(window, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace quelda
