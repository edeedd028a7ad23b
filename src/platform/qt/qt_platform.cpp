#include "platform/qt/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/qt/clipboard_handover.h"
#include "platform/qt/native.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_pick.h"
#include "platform/qt/qt_portal.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"

namespace quelda {
namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

// The program's font: 9 point at 96 dpi, monospaced and Japanese-capable. Given in
// pixels so that it fits the 12-pixel text boxes whatever the desktop's dpi.
QFont ProgramFont() {
    QFont font = QFontDatabase::families().contains(QStringLiteral("IPAGothic"))
                     ? QFont(QStringLiteral("IPAGothic"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

class QtFontService final : public FontService {
  public:
    QtFontService(QFont font, const QtShared& shared)
        : font_(std::move(font)), metrics_(font_), shared_(shared) {}

    int TextWidth(const std::string& utf8) const override {
        return metrics_.horizontalAdvance(FromUtf8(utf8));
    }

    void DrawText(Surface& target, int x, int y, const std::string& utf8,
                  ColorValue color) const override {
        QImage image = WrapSurfaceForPainting(target);
        if (image.isNull() || utf8.empty()) return;
        const QString text = FromUtf8(utf8);
        const QPoint baseline(x, y + metrics_.ascent());
        const QColor pen = QColor::fromRgb(ToPixel(color));
        // The pixels the text may touch, in the image.
        const QRect box =
            metrics_.boundingRect(text).translated(baseline).adjusted(-1, -1, 1, 1) & image.rect();
        const Rect r = FromQRect(box);
        // At factor 1 the image is the screen: nothing to draw again, nothing to keep.
        QtWindow* window = WindowOf(target);
        if (window && !window->Enlarged()) window = nullptr;
        Surface before;
        if (window && !box.isEmpty()) before = Copy(target, r);
        {
            QPainter painter(&image);
            painter.setFont(font_);
            painter.setPen(pen);
            painter.drawText(baseline, text);
        }
        // On a scaled screen the window draws the text again at the device resolution.
        if (window && !box.isEmpty())
            window->AddTextRun({r, baseline, text, pen, std::move(before), Copy(target, r)});
    }

    const QFont& font() const { return font_; }

  private:
    QtWindow* WindowOf(const Surface& target) const {
        for (QtWindow* window : shared_.windows)
            if (&window->BackImage() == &target) return window;
        return nullptr;
    }
    static Surface Copy(const Surface& from, const Rect& r) {
        Surface out(r.width(), r.height());
        out.bitBlt(0, 0, r.width(), r.height(), from, r.left, r.top, RasterOp::Copy);
        return out;
    }

    QFont font_;
    QFontMetrics metrics_;
    const QtShared& shared_;
};

class QtClipboard final : public Clipboard {
  public:
    void SetText(const std::string& utf8) override {
        QGuiApplication::clipboard()->setText(FromUtf8(utf8), QClipboard::Clipboard);
    }
    std::string Text() const override {
        return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
    }
    /// At the end, before the application goes: a copied code goes to the clipboard
    /// manager if one runs, within kHandOverMs, and then the program lets go of what it
    /// still owns (a manager that was not asked, or did not answer, keeps the clipboard
    /// from the owner's change), so that Qt has nothing left to hand over and its
    /// own wait of up to 5 s never starts. Nothing happens when another program owns it.
    static void HandOver() {
        if (!qGuiApp) return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->ownsClipboard()) native::SaveClipboardWithManager(kHandOverMs);
        if (clipboard->ownsClipboard()) clipboard->clear(QClipboard::Clipboard);
        if (clipboard->ownsSelection()) clipboard->clear(QClipboard::Selection);
    }

  private:
    // A manager reads a copied code in a few round trips; one that does not answer
    // keeps the program from ending only this long, in milliseconds.
    static constexpr int kHandOverMs = 500;
};

class QtTimer final : public Timer {
  public:
    explicit QtTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The tick may destroy this timer: run a copy of the callback.
            const std::function<void()> tick = onTick_;
            if (tick) tick();
        });
    }
    void SetInterval(int ms) override {
        interval_ = ms;
        Apply();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        Apply();
    }
    bool Enabled() const override { return enabled_; }

  private:
    // Interval 0 (or below) stops the timer; QTimer would fire on every idle pass.
    void Apply() {
        if (enabled_ && interval_ > 0) {
            timer_.start(interval_);
        } else {
            timer_.stop();
        }
    }

    QTimer timer_;
    std::function<void()> onTick_;
    int interval_ = 0;
    bool enabled_ = true;
};

class QtTray final : public TrayIcon {
  public:
    QtTray(QtWindow& owner, QtShared& shared)
        : owner_(owner), shared_(shared), alive_(owner.widget()) {
        // No Qt context menu: the program pops up its own on the right button.
        QObject::connect(&icon_, &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (!alive_) return;
                             WindowHandler* handler = owner_.handler();
                             if (!handler) return;
                             if (reason == QSystemTrayIcon::Trigger)
                                 handler->TrayMessage(kTrayLeftUp);
                             if (reason == QSystemTrayIcon::Context)
                                 handler->TrayMessage(kTrayRightUp);
                         });
    }
    ~QtTray() override {
        *gone_ = true;
        icon_.hide();
    }
    // Without a tray host Qt keeps the icon pending and shows it when one appears.
    // Looking for the host takes round trips to the X server (and D-Bus calls where
    // a session bus runs): at start-up they wait until the main window has painted.
    void Show(const ArgbImage& image, const std::string& tip) override {
        const QImage picture = ImageFromArgb(image);
        if (!picture.isNull()) icon_.setIcon(QIcon(QPixmap::fromImage(picture)));
        icon_.setToolTip(FromUtf8(tip));
        if (pending_ || icon_.isVisible()) return;
        pending_ = true;
        AfterFirstPaint(shared_, [this, gone = gone_] {
            if (*gone || !pending_) return;
            pending_ = false;
            icon_.show();
        });
    }
    void Remove() override {
        pending_ = false;
        icon_.hide();
    }
    bool Shown() const override { return pending_ || icon_.isVisible(); }

  private:
    QtWindow& owner_;
    QtShared& shared_;
    QPointer<QWidget> alive_;
    std::shared_ptr<bool> gone_ = std::make_shared<bool>(false);
    bool pending_ = false;
    QSystemTrayIcon icon_;
};

void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        // Captions are plain: "&" is a character, never a mnemonic.
        const QString caption =
            FromUtf8(item.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.children.empty()) {
            AddMenuItems(*menu.addMenu(caption), item.children);
        } else {
            menu.addAction(caption)->setData(item.id);
        }
    }
}

// Unless the application exists already (tests make their own).
QApplication* MakeApplication(int& argc, char** argv) {
    if (QCoreApplication::instance()) return nullptr;
    UseIntegerScaleFactors();
    return new QApplication(argc, argv);
}

}  // namespace

void PrepareQtEnvironment() {
    // The program places its own windows, which only X11 allows: on a Wayland desktop
    // it runs through XWayland.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        WaylandSession()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The windows are small: a shared-memory segment per paint saves no copying and
    // costs more than sending the few changed pixels over the socket (a dropper move
    // repaints two small rectangles).
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    // Qt's own event dispatcher instead of GLib's main loop: nothing here needs GLib
    // sources, and setting up its main context is a tenth of the start-up's work.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    // Without a session bus (no address, no $XDG_RUNTIME_DIR/bus) the D-Bus library
    // would start one with dbus-launch --autolaunch on the first use, which Qt makes
    // before the main window is shown (the accessibility bridge connects at once) and
    // waits for without a bound. A bus started that way would have no services on it.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus")))) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

struct QtPlatform::Impl {
    Impl(int& argc, char** argv) : app(MakeApplication(argc, argv)) {}

    // First member: everything below needs the application.
    std::unique_ptr<QApplication> app;  // only when the platform made it
    QtShared shared;
    std::unique_ptr<QtFontService> font;
    QtClipboard clipboard;
    QPointer<QTextBrowser> help;
    QTimer activation;
    bool lastActive = true;  // windows start opaque: the first activation changes nothing
    bool quitRequested = false;
    bool trimAfterPaint = false;       // a trim waits for the first paint
    std::optional<QFont> desktopFont;  // held back while the application's is the program's
    // The session does not change while the program runs; asked on every dropper move.
    const bool screenReadable = !WaylandSession();
    bool screenPickRunning = false;
    std::function<void()> globalKeyPressed;

    void UseDesktopFont() {
        if (!desktopFont) return;
        QApplication::setFont(*desktopFont);
        desktopFont.reset();
    }

    // Focus moving between our own windows passes through "inactive"; only the
    // state after the queued events counts.
    void DeliverActivation() {
        const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        if (active == lastActive) return;
        lastActive = active;
        const std::vector<QtWindow*> windows = shared.windows;
        for (QtWindow* window : windows) {
            if (std::find(shared.windows.begin(), shared.windows.end(), window) ==
                shared.windows.end()) {
                continue;
            }
            window->CurrentProc()->Call(*window, WindowMessage::ActivateApp, active ? 1 : 0,
                                        nullptr);
        }
    }
};

QtPlatform::QtPlatform(int& argc, char** argv) : d_(std::make_unique<Impl>(argc, argv)) {
    // Hidden tool windows and the help window must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The skinned windows describe their painted areas to assistive technology.
    InstallAccessibleFactory();
    // Pointer events at device precision, for the dropper on a scaled screen.
    native::WatchPointer();
    native::AskForAtoms();
    d_->font = std::make_unique<QtFontService>(ProgramFont(), d_->shared);
    d_->shared.font = d_->font->font();
    // The atoms have come back while the fonts loaded; start-up's compositing test
    // finds its answer here when the main window is made.
    native::AskCompositing();
    // Qt lays out the empty text of every new line edit in the application's font
    // before the edit takes its window's font: with the desktop's font there, each
    // start would load and shape a second font the windows never show (a few hundred
    // KiB resident). The windows are built in the program's font, and the desktop's is
    // the application's again after the first paint (for menus, dialogs, tooltips), or
    // before a menu, dialog or message box that comes sooner.
    d_->desktopFont = QGuiApplication::font();
    QGuiApplication::setFont(d_->shared.font);
    d_->activation.setSingleShot(true);
    d_->activation.setInterval(0);
    QObject::connect(&d_->activation, &QTimer::timeout, [this] { d_->DeliverActivation(); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &d_->activation,
                     [this](Qt::ApplicationState) { d_->activation.start(); });
}

QtPlatform::~QtPlatform() {
    QtClipboard::HandOver();
    delete d_->help;
    // Widgets of destroyed windows were handed to deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int QtPlatform::Run() {
    if (d_->quitRequested) return 0;
    // After the work start-up left for the first paint, which may build windows too.
    quelda::AfterFirstPaint(d_->shared, [this] { d_->UseDesktopFont(); });
    // Nothing waits for a first paint that no window will make, nor for long on one
    // that is not exposed (a window mapped under another one paints only when seen).
    if (std::none_of(d_->shared.windows.begin(), d_->shared.windows.end(),
                     [](const QtWindow* w) { return w->Visible(); }))
        RunAfterFirstPaint(d_->shared);
    else
        QTimer::singleShot(1000, &d_->activation,
                           [&shared = d_->shared] { RunAfterFirstPaint(shared); });
    return QApplication::exec();
}

std::unique_ptr<Window> QtPlatform::CreateWindow(const std::string& caption, int width,
                                                 int height) {
    return std::make_unique<QtWindow>(d_->shared, caption, width, height);
}

std::unique_ptr<Timer> QtPlatform::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<QtTimer>(std::move(onTick));
}

std::unique_ptr<TrayIcon> QtPlatform::CreateTrayIcon(Window& owner) {
    return std::make_unique<QtTray>(dynamic_cast<QtWindow&>(owner), d_->shared);
}

Rect QtPlatform::WorkArea() const {
    return QtPrimaryWorkArea();
}

Rect QtPlatform::WorkAreaAt(const Rect& window) const {
    return QtWorkAreaAt(window);
}

Point QtPlatform::CursorPos() const {
    // During a pointer event (every move of a drag) the event says where it is.
    if (d_->shared.eventPointer) return *d_->shared.eventPointer;
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

Point QtPlatform::DevicePointer(Point logical) const {
    // Set while a pointer event is handled, to that event's device pixel.
    if (d_->shared.devicePointer) return *d_->shared.devicePointer;
    return LogicalToDevice(QtScreens(), logical.x, logical.y);
}

Clipboard& QtPlatform::GetClipboard() {
    return d_->clipboard;
}

const FontService& QtPlatform::Font() const {
    return *d_->font;
}

std::optional<Surface> QtPlatform::CaptureScreen(Rect rect) {
    return CaptureDesktop(rect);
}

bool QtPlatform::TranslucencySupported() const {
    return native::CompositingActive();
}

bool QtPlatform::TrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtPlatform::ScreenReadable() const {
    return d_->screenReadable;
}

void QtPlatform::PickFromDesktop(std::function<void(const DesktopPick&)> done) {
    PickColorThroughPortal(std::move(done));
}

std::vector<Rect> QtPlatform::DeviceScreens() const {
    std::vector<Rect> rects;
    for (const Screen& s : QtScreens()) rects.push_back(s.device());
    return rects;
}

void QtPlatform::WarpPointer(Point device) {
    if (native::WarpPointer(device)) return;
    const Point logical = DeviceToLogical(QtScreens(), device);
    QCursor::setPos(logical.x, logical.y);
}

void QtPlatform::PickScreen(int side, std::function<void(const DesktopPick&)> done) {
    if (!ScreenReadable()) {
        PickFromDesktop(std::move(done));
        return;
    }
    QTimer::singleShot(0, d_->app ? d_->app.get() : QCoreApplication::instance(),
                       [this, side, done = std::move(done)] {
                           DesktopPick answer;
                           if (d_->screenPickRunning) {
                               answer.error = "A pick is under way already";
                               done(answer);
                               return;
                           }
                           d_->screenPickRunning = true;
                           const ArgbImage cursor =
                               d_->shared.customCursorImage.value_or(ArgbImage{});
                           answer = PickScreenPixel(*this, cursor, side);
                           d_->screenPickRunning = false;
                           done(answer);
                       });
}

namespace {
void RunGlobalKey(void* context) {
    auto* pressed = static_cast<std::function<void()>*>(context);
    if (*pressed) (*pressed)();
}
}  // namespace

GlobalKeyResult QtPlatform::SetGlobalKey(int keyCode, int shift, std::function<void()> pressed) {
    if (keyCode == 0) {
        native::UngrabGlobalKey();
        d_->globalKeyPressed = nullptr;
        return GlobalKeyResult::Released;
    }
    // XWayland shows a grab only the X clients: the desktop's own keys never see it.
    if (WaylandSession()) return GlobalKeyResult::Unsupported;
    d_->globalKeyPressed = std::move(pressed);
    switch (native::GrabGlobalKey(keyCode, shift, &RunGlobalKey, &d_->globalKeyPressed)) {
        case native::KeyGrab::Grabbed:
            return GlobalKeyResult::Grabbed;
        case native::KeyGrab::Taken:
            return GlobalKeyResult::Taken;
        case native::KeyGrab::NoSuchKey:
            return GlobalKeyResult::NoSuchKey;
        case native::KeyGrab::Unsupported:
            break;
    }
    return GlobalKeyResult::Unsupported;
}

void QtPlatform::MessageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    // A fatal error also reaches a terminal that started the program (the box may be
    // hidden or never seen there). The texts are UTF-8 already. stdio, not iostreams:
    // a program that includes <iostream> sets up the standard streams and their
    // locale at every start, a few hundred KiB of the C++ library made resident.
    if (icon == MessageIcon::Stop) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    d_->UseDesktopFont();
    QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                    FromUtf8(title), FromUtf8(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int QtPlatform::PopupMenu(const std::vector<MenuItem>& items) {
    d_->UseDesktopFont();
    QMenu menu;
    AddMenuItems(menu, items);
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

ChosenFile QtPlatform::ChooseFile(FileDialogMode mode, const std::string& title,
                                  const std::vector<FileType>& types, const std::string& folder) {
    d_->UseDesktopFont();
    return RunFileDialog(mode, title, types, folder);
}

void QtPlatform::ShowHelp(const std::string& helpFile, const std::string& anchor) {
    const QString path = FromUtf8(helpFile);
    if (!QFileInfo::exists(path)) return;
    if (!d_->help) {
        d_->UseDesktopFont();
        d_->help = new QTextBrowser;
        d_->help->setWindowTitle(QStringLiteral("Quelda - Help"));
        d_->help->resize(640, 480);
        // Links inside the help file are followed here; anything else goes to the
        // desktop's own handler.
        d_->help->setOpenLinks(false);
        QTextBrowser* browser = d_->help;
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                         [browser](const QUrl& link) {
                             const QUrl target = browser->source().resolved(link);
                             if (target.isLocalFile() || target.scheme().isEmpty()) {
                                 browser->setSource(target);
                             } else {
                                 QDesktopServices::openUrl(target);
                             }
                         });
    }
    d_->help->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (!anchor.empty()) d_->help->scrollToAnchor(FromUtf8(anchor));
    if (!d_->help->isVisible()) {
        // Opened (again) on the screen the user works on: that of the window that asked
        // for help (the main window, a tool window or the options dialog), else of the
        // main window. A help window already open stays where the user put it.
        const QWidget* owner = QApplication::activeWindow();
        if (owner == d_->help) owner = nullptr;
        for (const QtWindow* window : d_->shared.windows) {
            if (owner) break;
            if (window->Visible()) owner = window->widget();
        }
        CentreOnOwnersScreen(*d_->help, owner);
    }
    d_->help->show();
    d_->help->raise();
    d_->help->activateWindow();
}

std::optional<Surface> QtPlatform::LoadBitmap(const std::string& path) {
    // Read by the program, not by Qt's file reader, which would block on a FIFO;
    // decoded from memory after a check that the file holds all its header promises.
    return LoadBmpFile(path);
}

bool QtPlatform::FileExists(const std::string& path) const {
    // Data files only (img.bmp): a folder, FIFO or device is no file to load. A
    // symlink counts as what it leads to. Looks without opening.
    return QFileInfo(FromUtf8(path)).isFile();
}

void QtPlatform::ProcessEvents() {
    QCoreApplication::processEvents();
}

void QtPlatform::Sleep(int ms) {
    QThread::msleep(static_cast<unsigned long>(std::max(ms, 0)));
}

void QtPlatform::AfterFirstPaint(std::function<void()> work) {
    quelda::AfterFirstPaint(d_->shared, std::move(work));
}

void QtPlatform::TrimWorkingSet() {
#ifdef __GLIBC__
    malloc_trim(0);
    // Once more when the first paint is done: its images and layouts are freed then.
    if (!d_->shared.painted && !d_->trimAfterPaint) {
        d_->trimAfterPaint = true;
        quelda::AfterFirstPaint(d_->shared, [] { malloc_trim(0); });
    }
#endif
}

std::unique_ptr<Dialog> QtPlatform::CreateDialog(const DialogLayout& layout, Window& owner) {
    d_->UseDesktopFont();
    return std::make_unique<QtDialog>(layout, static_cast<QtWindow&>(owner).widget(),
                                      d_->shared.font);
}

void QtPlatform::Quit() {
    // The loop ends once the current event is handled; the program destroys its
    // windows after Run returns.
    d_->quitRequested = true;
    QCoreApplication::exit(0);
}

void QtPlatform::SetCustomCursor(const ArgbImage& cursor) {
    // Kept as a picture: the QCursor (and its pixmap) is made when a window first
    // shows it, which start-up does not.
    d_->shared.customCursorImage = cursor;
    d_->shared.customCursor.reset();
}

}  // namespace quelda
