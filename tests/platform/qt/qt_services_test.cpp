/*
 * Exercises the timers, message box, popup menu, clipboard, font and screen capture of the test
 * binary's shared QtPlatform. Message boxes and menus block the caller while events still run, so
 * those tests first queue a zero-delay timer whose callback inspects the open box or menu and
 * closes it. The timer tests spin an event loop of their own through RunUntil.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/qt/qt_window.h"
#include "qt_test_env.h"

namespace quelda {
namespace {

// Runs the event loop until `done` is called (a watchdog ends it after 5 s so that a
// fault fails instead of hanging; nothing is asserted on time).
void RunUntil(const std::function<void(std::function<void()>)>& start) {
    // The loop is the watchdog's context object, so a watchdog still pending when the function
    // returns dies with it. `start` must only arrange for `done` to be called later: a quit before
    // exec() has no effect, and the wait would then last the full 5 s.
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    start([&loop] { loop.quit(); });
    loop.exec();
}

// Three timers that must stay silent run beside a reference timer. Its three ticks of 20 ms give a
// 1 ms timer about 60 ms in which to fire wrongly.
TEST(QtTimer, IntervalZeroOrDisabledNeverFires) {
    int zeroTicks = 0, disabledTicks = 0, stoppedTicks = 0, referenceTicks = 0;
    auto zero = test::Qt().CreateTimer([&] { ++zeroTicks; });
    zero->SetInterval(0);
    zero->SetEnabled(true);
    auto disabled = test::Qt().CreateTimer([&] { ++disabledTicks; });
    disabled->SetEnabled(false);
    disabled->SetInterval(1);
    auto stopped = test::Qt().CreateTimer([&] { ++stoppedTicks; });
    stopped->SetInterval(1);
    stopped->SetInterval(0);
    std::unique_ptr<Timer> reference;
    RunUntil([&](std::function<void()> done) {
        // `done` is captured by copy because the parameter is gone by the time the loop delivers a
        // tick. Only the interval is set here, so the test also relies on a new timer being
        // enabled.
        reference = test::Qt().CreateTimer([&, done] {
            if (++referenceTicks == 3) done();
        });
        reference->SetInterval(20);
    });
    EXPECT_EQ(referenceTicks, 3);
    EXPECT_EQ(zeroTicks, 0);
    EXPECT_EQ(disabledTicks, 0);
    EXPECT_EQ(stoppedTicks, 0);
    EXPECT_TRUE(zero->Enabled());
    EXPECT_EQ(zero->Interval(), 0);
}

// The callback still uses its captured `done` after reset(), so the timer has to keep the running
// callback alive until it returns, even though the timer itself is gone.
TEST(QtTimer, ATickMayDestroyItsOwnTimer) {
    std::unique_ptr<Timer> timer;
    int ticks = 0;
    RunUntil([&](std::function<void()> done) {
        timer = test::Qt().CreateTimer([&, done] {
            ++ticks;
            timer.reset();
            done();
        });
        timer->SetInterval(1);
    });
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer, nullptr);
}

TEST(QtMessageBox, ShowsTitleAndTextAsPlainTextWithTheStopIcon) {
    // The starting values differ from the expected ones, so a callback that never ran fails the
    // checks below.
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before the call that blocks; accept() is what lets MessageBox return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        box->accept();
    });
    ::testing::internal::CaptureStderr();
    // The tags would turn into bold text if Qt were left to detect the format, which is why the
    // format is checked as well as the text.
    test::Qt().MessageBox("Error:<b>Failed</b>", "Quelda - Error", MessageIcon::Stop);
    // Written before the box appears (Qt may add its own diagnostics after it).
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::StartsWith("Quelda - Error: Error:<b>Failed</b>\n"));
    EXPECT_EQ(title, QStringLiteral("Quelda - Error"));
    EXPECT_EQ(text, QStringLiteral("Error:<b>Failed</b>"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST(QtMessageBox, OnlyStopBoxesAreEchoedToTheErrorStream) {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    ::testing::internal::CaptureStderr();
    test::Qt().MessageBox("Quelda 1.01", "Version", MessageIcon::None);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::Not(::testing::HasSubstr("Quelda 1.01")));
}

// Qt reads a single & in an action's text as a mnemonic mark, so "Copy & Paste" has to reach the
// menu as "Copy && Paste" to be shown with one ampersand.
TEST(QtPopupMenu, ReturnsTheChosenIdAndShowsAmpersandsLiterally) {
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->menu()) {
                for (QAction* sub : action->menu()->actions()) captions << sub->text();
            }
        }
        // Choose the first item as a user would, with Return.
        menu->setActiveAction(menu->actions().front());
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    const std::vector<MenuItem> items{
        {1, "Copy & Paste", false, {}},
        {0, "", true, {}},
        {0, "More", false, {{7, "Deep", false, {}}}},
    };
    EXPECT_EQ(test::Qt().PopupMenu(items), 1);
    EXPECT_EQ(captions, (QStringList{"Copy && Paste", "-", "More", "Deep"}));
}

TEST(QtClipboard, HoldsPlainUtf8Text) {
    test::Qt().GetClipboard().SetText("#FF00FF \xE8\x89\xB2");
    EXPECT_EQ(test::Qt().GetClipboard().Text(), "#FF00FF \xE8\x89\xB2");
}

TEST(QtFont, DrawsInTheGivenColourWithoutTouchingTheBackground) {
    const FontService& font = test::Qt().Font();
    EXPECT_GT(font.TextWidth("WW"), font.TextWidth("W"));
    EXPECT_EQ(font.TextWidth(""), 0);
    Surface s(40, 16, kWhite);
    // Colours are 0x00BBGGRR, so this is pure red and the low byte checked below is the red
    // channel.
    font.DrawText(s, 2, 1, "#", 0x0000FF);
    // Smoothed edges blend red into white: red stays full, green and blue fall.
    int inked = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const ColorValue c = s.pixel(x, y);
            if (c != kWhite) {
                ++inked;
                EXPECT_EQ(c & 0xFF, 0xFF) << x << "," << y;
            }
            if (x < 2 || y < 1) {  // left of and above the box
                EXPECT_EQ(c, kWhite) << x << "," << y;
            }
            // The raw pixel's top byte must stay 0xFF, inked or not: blending text may not disturb
            // it.
            EXPECT_EQ(s.row(y)[x] >> 24, 0xFFu);
        }
    }
    // Without this a blank surface would pass the loop above.
    EXPECT_GT(inked, 4);
    Surface empty;
    font.DrawText(empty, 0, 0, "x", 0);  // nothing to draw on: no effect, no crash
}

// The program's windows and their text boxes show the program's font, whichever of
// them come before or after the first menu or message box; those show the desktop's.
TEST(QtFont, WindowsShowTheProgramsFontMenusAndMessageBoxesTheDesktops) {
    const std::string desktop =
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    // Each call builds a new window and text box, so the calls before and after the message box
    // and menu show whether those change the font of later windows.
    auto boxFamily = [] {
        auto window = test::Qt().CreateWindow("Quelda - Fonts", 60, 20);
        auto box = window->CreateTextBox();
        const auto* edit = dynamic_cast<QtWindow&>(*window).widget()->findChild<QLineEdit*>();
        return edit ? edit->font().family().toStdString() : std::string();
    };
    const std::string program = boxFamily();
    ASSERT_FALSE(program.empty());
    // With equal families the checks below could not tell the two fonts apart.
    if (program == desktop) GTEST_SKIP() << "the desktop's font is the program's here";

    std::string boxFont, menuFont;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxFont = box->font().family().toStdString();
            box->accept();
        }
    });
    test::Qt().MessageBox("text", "title", MessageIcon::None);
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuFont = menu->font().family().toStdString();
            menu->close();
        }
    });
    (void)test::Qt().PopupMenu({{1, "Item", false, {}}});
    EXPECT_EQ(boxFont, desktop);
    EXPECT_EQ(menuFont, desktop);
    EXPECT_EQ(boxFamily(), program);
}

TEST(QtCapture, PartsOutsideEveryScreenAreBlack) {
    const Rect far = Rect::fromSize(-100000, -100000, 25, 25);
    const auto shot = test::Qt().CaptureScreen(far);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(*shot, Surface(25, 25, 0));
    // A rectangle of zero width is a successful capture of nothing: an empty surface, not a
    // missing one.
    const auto none = test::Qt().CaptureScreen(Rect::fromSize(0, 0, 0, 5));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace quelda
