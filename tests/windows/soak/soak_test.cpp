// Random-input soak: the whole program on the fake platform takes a long run of
// random user events (pointer, keys, timers, window-manager and tray messages,
// activation, menus, the options dialog) and the invariants that must hold between
// any two events are checked after each one. A run is reproducible from its seed:
// QUELDA_SOAK_SEED=<n> picks it (the default keeps CI deterministic), and
// QUELDA_SOAK_TRACE=1 prints every event before it runs, for a crash that leaves no
// failure message.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/actions.h"
#include "windows/favorites/favorites_window.h"
#include "windows/hsb/hsb_window.h"
#include "windows/main/main_fixture.h"
#include "windows/options/options_dialog.h"
#include "windows/others/others_window.h"
#include "windows/sample/sample_window.h"

namespace quelda::testing {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261220;
constexpr int kEventCount = 100000;
constexpr int kTraceLength = 20;
/// Pixels of a shown window that stay reachable: its top band of this height holds
/// the title bar, and at least this much of the band's width lies in the work area.
/// The stricter rule, the whole top-left square of this size inside the work area, is
/// only reported: a drag may leave a window hanging partly beyond the edge.
constexpr int kReachBand = 22;
/// data.ini holds a fixed set of keys; key.ini and favorite.ini grow with the user's
/// lists, which are capped at 32768 entries of three or two short lines each.
constexpr std::uintmax_t kDataIniLimit = 64 * 1024;
constexpr std::uintmax_t kListIniLimit = 4 * 1024 * 1024;

/// splitmix64: the same sequence on every standard library (the distributions of
/// <random> are not).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// 0 .. n - 1 (n > 0).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    /// lo .. hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Percent(int p) { return Below(100) < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
    }

  private:
    std::uint64_t state_;
};

bool ValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return s.str();
}

/// The random colours drawn from the soak's own sequence, so that a seed replays exactly.
class SeededColours : public RandomSource {
  public:
    explicit SeededColours(Rng& rng) : rng_(rng) {}
    void reseed() override {}
    float next() override {
        // 24 bits: every value is exact in a float and below 1.
        return static_cast<float>(rng_.Next() >> 40) / 16777216.0f;
    }

  private:
    Rng& rng_;
};

class SoakTest : public MainFixture {
  protected:
    void SetUp() override {
        MainFixture::SetUp();
        // The soak checks the logic, not durability: thousands of saves without a
        // flush each keep the run short.
        IniSetDurableWrites(false);
    }
    void TearDown() override {
        IniSetDurableWrites(true);
        MainFixture::TearDown();
    }

    // --- the windows as a user reaches them ------------------------------------

    struct Target {
        fake::FakeWindow* window;
        const ToolWindow* tool;  // nullptr: the main window
        const char* name;
    };

    std::vector<Target> Targets() const {
        std::vector<Target> out;
        if (!app->GetMainWindow()) return out;
        out.push_back(
            {static_cast<fake::FakeWindow*>(&app->GetMainWindow()->GetWindow()), nullptr, "main"});
        const ToolWindow* tools[] = {app->GetHsbWindow(), app->GetSampleWindow(),
                                     app->GetFavoritesWindow(), app->GetOthersWindow()};
        const char* names[] = {"hsb", "sample", "favorite", "others"};
        for (int n = 0; n < 4; ++n) {
            if (tools[n] == nullptr) continue;
            auto* w = static_cast<fake::FakeWindow*>(app->ToolWindow(n));
            out.push_back({w, tools[n], names[n]});
        }
        return out;
    }

    std::vector<Target> VisibleTargets() const {
        std::vector<Target> out;
        for (const Target& t : Targets())
            if (t.window->visible && t.window->handler) out.push_back(t);
        return out;
    }

    /// The hot-area rectangles of a window (the message line of the main window is
    /// no area a user hits).
    std::vector<ButtonRect> AreaRects(const Target& t) const {
        std::vector<ButtonRect> out;
        if (t.tool) {
            for (int i = 0; i < t.tool->Areas().Count(); ++i) out.push_back(t.tool->Areas()[i]);
        } else {
            for (int i = 0; i < MainWindow::kButtonCount; ++i)
                if (i != MainWindow::kMessageLine) out.push_back(app->GetMainWindow()->Button(i));
        }
        return out;
    }

    /// A client point: mostly inside a hot area, sometimes in the bottom-right corner
    /// (the HSB window's resize grip), else anywhere in the window.
    Point ClientPoint(const Target& t) {
        const Rect f = t.window->frame;
        const int roll = rng_.Below(100);
        if (roll < 6 && f.width() > 12 && f.height() > 12)
            return {f.width() - 1 - rng_.Below(12), f.height() - 1 - rng_.Below(12)};
        if (roll < 70) {
            const std::vector<ButtonRect> areas = AreaRects(t);
            const ButtonRect& a = rng_.Pick(areas);
            if (a.width > 0 && a.height > 0)
                return {a.x + rng_.Below(a.width), a.y + rng_.Below(a.height)};
        }
        return {rng_.Below(std::max(f.width(), 1)), rng_.Below(std::max(f.height(), 1))};
    }

    /// A screen point for a pointer move: near the pointer, on a hot area of a shown
    /// window, or anywhere on the screen.
    /// A client point of t on the screen (a window may hang beyond its edge); false
    /// when a few tries find none.
    bool ReachablePoint(const Target& t, Point& client) {
        const Rect screen = Rect::fromSize(0, 0, platform.screen.width(), platform.screen.height());
        for (int attempt = 0; attempt < 8; ++attempt) {
            client = ClientPoint(t);
            if (screen.contains({t.window->frame.left + client.x, t.window->frame.top + client.y}))
                return true;
        }
        return false;
    }

    /// The pointer never leaves the screen, whatever hangs beyond its edge.
    Point ScreenPoint() {
        const int roll = rng_.Below(100);
        const Point c = platform.cursor;
        Point p{rng_.Below(platform.screen.width()), rng_.Below(platform.screen.height())};
        if (roll < 50) {
            p = {c.x + rng_.Between(-40, 40), c.y + rng_.Between(-40, 40)};
        } else if (const std::vector<Target> shown = VisibleTargets();
                   roll < 80 && !shown.empty()) {
            const Target& t = rng_.Pick(shown);
            const Point q = ClientPoint(t);
            p = {t.window->frame.left + q.x, t.window->frame.top + q.y};
        }
        return {std::clamp(p.x, 0, platform.screen.width() - 1),
                std::clamp(p.y, 0, platform.screen.height() - 1)};
    }

    bool Alive(const fake::FakeWindow* w) const {
        for (const fake::FakeWindow* x : platform.Windows())
            if (x == w) return true;
        return false;
    }

    bool AnyCapture() const {
        for (const fake::FakeWindow* w : platform.Windows())
            if (w->captured) return true;
        return false;
    }

    // --- pointer: a press grabs the pointer for its window (as toolkits do) until
    // the release, unless a move loop or an explicit capture takes the events -----

    void Press(const Target& t, int button, Point client, int shift) {
        platform.cursor = {t.window->frame.left + client.x, t.window->frame.top + client.y};
        held_ = button;
        grab_ = t.window;
        t.window->handler->MouseDown(button, shift, client.x, client.y);
        if (platform.loopWindow) ++(platform.loopIsResize ? resizeLoops_ : moveLoops_);
    }

    void MoveHeld(Point screen) {
        const int buttons = held_;
        if (platform.loopWindow || AnyCapture() || !grab_ || !Alive(grab_) || !grab_->visible) {
            platform.PointerMove(screen.x, screen.y, buttons);
            return;
        }
        platform.cursor = screen;
        grab_->handler->MouseMove(buttons, 0, screen.x - grab_->frame.left,
                                  screen.y - grab_->frame.top);
    }

    void Release(int shift) {
        const int button = held_;
        fake::FakeWindow* grab = grab_;
        held_ = 0;
        grab_ = nullptr;
        if (platform.loopWindow || AnyCapture() || !grab || !Alive(grab) || !grab->visible) {
            platform.PointerRelease(button, shift);
            return;
        }
        const Point c = platform.cursor;
        grab->handler->MouseUp(button, shift, c.x - grab->frame.left, c.y - grab->frame.top);
    }

    // --- menus and the options dialog --------------------------------------------

    static void CollectIds(const std::vector<MenuItem>& items, std::vector<int>& ids) {
        for (const MenuItem& item : items) {
            if (item.id != 0) ids.push_back(item.id);
            CollectIds(item.children, ids);
        }
    }

    int ChooseMenuItem(const std::vector<MenuItem>& items) {
        if (app->Ended() && lateAction_.empty()) lateAction_ = "a menu popped up after the end";
        std::vector<int> ids;
        CollectIds(items, ids);
        const int id = ids.empty() || rng_.Percent(15) ? 0 : rng_.Pick(ids);
        note_ += " menu:" + std::to_string(id);
        return id;
    }

    std::string RandomText() {
        static const std::vector<std::string> kTexts = {"",        "0",        "5",
                                                        "-3",      "250",      "99999999999",
                                                        "abc",     "%RETURN%", "\xC3\xA9t\xC3\xA9",
                                                        "#FF00FF", " 12 ",     "\xE8\x89\xB2"};
        return rng_.Pick(kTexts);
    }

    void RunDialog(fake::FakeDialog& d) {
        if (app->Ended() && lateAction_.empty())
            lateAction_ = "the options dialog opened after the end";
        note_ += " dialog[";
        const int steps = rng_.Below(7);
        for (int s = 0; s < steps && d.open; ++s) {
            const ControlLayout& c = d.layout.controls[static_cast<std::size_t>(
                rng_.Below(static_cast<int>(d.layout.controls.size())))];
            // OK and Cancel end the script below.
            if (c.id == ControlId(OptionControl::Ok) || c.id == ControlId(OptionControl::Cancel))
                continue;
            if (rng_.Percent(15) && !d.layout.tabTitles.empty()) {
                const int page = rng_.Below(static_cast<int>(d.layout.tabTitles.size()));
                note_ += "tab" + std::to_string(page) + " ";
                d.ClickTab(page);
                continue;
            }
            note_ += std::to_string(c.id) + " ";
            switch (c.kind) {
                case ControlKind::Button:
                case ControlKind::CheckBox:
                case ControlKind::OptionButton:
                    d.Click(c.id);
                    break;
                case ControlKind::ReportList: {
                    const int rows = static_cast<int>(d.Rows(c.id).size());
                    d.ClickRow(c.id, rng_.Between(-1, rows));  // -1 and rows: outside
                    break;
                }
                case ControlKind::ComboBox: {
                    const int items = static_cast<int>(d.Items(c.id).size());
                    if (items > 0) d.Choose(c.id, rng_.Below(items));
                    break;
                }
                case ControlKind::TextBox:
                    d.Type(c.id, RandomText());
                    break;
                case ControlKind::KeyBox:
                    d.PressKey(c.id, RandomKeyCode(), rng_.Below(8));
                    break;
                case ControlKind::Slider:
                    d.Slide(c.id, rng_.Between(c.minimum - 5, c.maximum + 5));
                    break;
                default:
                    break;
            }
        }
        if (d.open) {
            const int roll = rng_.Below(100);
            if (roll < 50) {
                note_ += "OK";
                d.Click(ControlId(OptionControl::Ok));
            } else if (roll < 90) {
                note_ += "Cancel";
                d.Click(ControlId(OptionControl::Cancel));
            } else {
                note_ += "closebox";
                d.CloseBox();
            }
            if (d.open) d.Click(ControlId(OptionControl::Cancel));
        }
        note_ += "]";
    }

    // --- keys ----------------------------------------------------------------------

    int RandomKeyCode() {
        static const std::vector<int> kKeys = {
            vk::Escape, vk::Return, vk::F1,  vk::F4,   vk::Left,  vk::Right,  vk::Up,
            vk::Down,   vk::Delete, vk::Tab, vk::Back, vk::Space, vk::Shift,  vk::Control,
            vk::Menu,   vk::Home,   vk::End, vk::Add,  vk::Prior, vk::Numpad0};
        if (rng_.Percent(50)) return rng_.Pick(kKeys);
        return rng_.Percent(70) ? rng_.Between('A', 'Z') : rng_.Between('0', '9');
    }

    /// A key the user would press: often one of the shortcut table's.
    std::pair<int, int> RandomKey() {
        const ShortcutTable& table = app->ShortcutKeys();
        if (rng_.Percent(45) && !table.keys.empty()) {
            const ShortcutKey& k = rng_.Pick(table.keys);
            return {k.keyCode, k.shift};
        }
        return {RandomKeyCode(), rng_.Percent(75) ? 0 : rng_.Below(8)};
    }

    fake::FakeTextBox* NameEditor() const {
        FavoritesWindow* f = app->GetFavoritesWindow();
        if (!f) return nullptr;
        auto& w = static_cast<fake::FakeWindow&>(f->GetWindow());
        if (!w.visible) return nullptr;
        for (fake::FakeTextBox* box : w.textBoxes)
            if (box->visible) return box;
        return nullptr;
    }

    void Key(std::ostringstream& d) {
        if (fake::FakeTextBox* editor = NameEditor(); editor && rng_.Percent(50)) {
            const int roll = rng_.Below(100);
            if (roll < 40) {
                const std::string text = RandomText();
                d << "type '" << text << "' into the name editor";
                editor->Type(text);
            } else if (roll < 55) {
                d << "click the name editor";
                editor->Click();
            } else if (roll < 65) {
                d << "name editor loses focus";
                editor->LoseFocus();
            } else {
                const int key = roll < 85 ? vk::Return : vk::Escape;
                d << "key " << key << " into the name editor";
                editor->PressKey(key);
            }
            return;
        }
        const std::vector<Target> shown = VisibleTargets();
        if (shown.empty()) {
            d << "key with no window shown (nothing)";
            return;
        }
        const Target& t = rng_.Pick(shown);
        const auto [key, shift] = RandomKey();
        d << "key " << key << "+" << shift << " on " << t.name;
        if (!t.tool) {
            for (fake::FakeTextBox* box : t.window->textBoxes) {
                if (box->focused) {
                    d << " (code box)";
                    box->PressKey(key, shift);
                    return;
                }
            }
        }
        t.window->handler->KeyDown(key, shift);
    }

    // --- one event -------------------------------------------------------------------

    std::string Event() {
        std::ostringstream d;
        note_.clear();
        const std::vector<Target> shown = VisibleTargets();
        const int shift = rng_.Percent(85) ? 0 : rng_.Below(8);
        int roll = rng_.Below(100);
        if (held_) {
            // While a button is held: moves and the release, with time passing.
            if (roll < 55) {
                const Point p = ScreenPoint();
                d << "move held to (" << p.x << "," << p.y << ")";
                MoveHeld(p);
            } else if (roll < 80) {
                d << "release " << held_ << " at (" << platform.cursor.x << "," << platform.cursor.y
                  << ")";
                Release(shift);
            } else if (roll < 92) {
                const int n = rng_.Between(1, 4);
                d << "tick x" << n << " while held";
                platform.TickAll(n);
            } else if (roll < 96) {
                // The window manager's move loop takes the keyboard; only a press on a
                // window leaves the keys to the program.
                if (platform.loopWindow) {
                    d << "key during the move loop (taken by the window manager)";
                } else {
                    Key(d);
                }
            } else {
                const bool on = rng_.Percent(50);
                d << "activate " << on << " while held";
                platform.ActivateApp(on);
            }
            return d.str() + note_;
        }
        if (shown.empty()) roll = 50 + rng_.Below(50);  // no window to point at
        if (roll < 33) {
            const Target& t = rng_.Pick(shown);
            Point p;
            if (!ReachablePoint(t, p)) {
                d << "press on " << t.name << " beyond the screen (nothing)";
            } else if (roll < 25) {
                const int button = rng_.Percent(80) ? kLeftButton : kRightButton;
                d << "press " << button << " on " << t.name << " at (" << p.x << "," << p.y << ")";
                Press(t, button, p, shift);
            } else {
                d << "double-click on " << t.name << " at (" << p.x << "," << p.y << ")";
                Press(t, kLeftButton, p, shift);
                if (!app->Ended()) Release(shift);
                if (!app->Ended() && Alive(t.window) && t.window->visible && t.window->handler) {
                    held_ = kLeftButton;
                    grab_ = t.window;
                    t.window->handler->DblClick();
                    if (!app->Ended()) Release(shift);
                }
                held_ = 0;
                grab_ = nullptr;
            }
        } else if (roll < 50) {
            const Point p = ScreenPoint();
            d << "hover to (" << p.x << "," << p.y << ")";
            platform.PointerMove(p.x, p.y, 0, shift);
        } else if (roll < 64) {
            Key(d);
        } else if (roll < 79) {
            const int n = rng_.Between(1, 6);
            d << "tick x" << n;
            platform.TickAll(n);
        } else if (roll < 81) {
            // The window manager closes only what it shows.
            if (shown.empty()) {
                d << "close request with no window shown (nothing)";
            } else {
                const Target& t = rng_.Pick(shown);
                d << "close request on " << t.name;
                t.window->handler->CloseRequest();
            }
        } else if (roll < 91) {
            const int msg = rng_.Percent(50) ? kTrayLeftUp : kTrayRightUp;
            d << "tray " << (msg == kTrayLeftUp ? "left" : "right");
            for (fake::FakeTray* tray : platform.Trays()) {
                if (tray->shown) {
                    tray->Send(msg);
                    break;
                }
            }
        } else {
            const bool on = rng_.Percent(50);
            d << "activate " << on;
            platform.ActivateApp(on);
        }
        return d.str() + note_;
    }

    // --- invariants ------------------------------------------------------------------

    static bool Intersects(const Rect& a, const Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    /// The top kReachBand rows lie within the work area's height and at least
    /// kReachBand pixels of them (the whole width when narrower) within its width.
    static bool TitleBandOnWorkArea(const Rect& f, const Rect& work) {
        const int across = std::min(f.right, work.right) - std::max(f.left, work.left);
        return f.top >= work.top && f.top <= work.bottom - kReachBand &&
               across >= std::min(kReachBand, f.width());
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }

    /// At most one group of areas in states 2-3 and one in state 1; none pressed while
    /// no button is held. A group is what one press or hover lights together (the HSB
    /// bars with their knobs); areas of no button keep other values in their state.
    std::string CheckAreas(const Target& t) const {
        std::vector<std::pair<int, int>> states;  // (group, state)
        if (t.tool) {
            const HotAreas& a = t.tool->Areas();
            const bool hsb = t.tool == app->GetHsbWindow();
            for (int i = 0; i < a.Count(); ++i) {
                if ((a.Flags(i) & (kAreaHover | kAreaPress)) == 0) continue;
                int group = i;
                if (hsb && i == 3) group = 1;              // hue knob with the hue bar
                if (hsb && (i == 4 || i == 5)) group = 2;  // S and B knobs with the graph
                states.emplace_back(group, a.State(i));
            }
        } else {
            for (int i = 0; i < MainWindow::kButtonCount; ++i)
                if (i != MainWindow::kMessageLine)
                    states.emplace_back(i, app->GetMainWindow()->Button(i).state);
        }
        int pressedGroup = -1, hoverGroup = -1;
        for (const auto& [group, state] : states) {
            if (state < 0 || state > 3)
                return std::string(t.name) + ": area state " + std::to_string(state);
            if (state == 2 || state == 3) {
                if (pressedGroup != -1 && pressedGroup != group)
                    return std::string(t.name) + ": areas " + std::to_string(pressedGroup) +
                           " and " + std::to_string(group) + " both pressed";
                pressedGroup = group;
            }
            if (state == 1) {
                if (hoverGroup != -1 && hoverGroup != group)
                    return std::string(t.name) + ": areas " + std::to_string(hoverGroup) + " and " +
                           std::to_string(group) + " both pointed at";
                hoverGroup = group;
            }
        }
        if (held_ == 0 && pressedGroup != -1)
            return std::string(t.name) + ": area " + std::to_string(pressedGroup) +
                   " still pressed with no button held";
        return {};
    }

    std::string CheckIni(const std::string& name, std::uintmax_t limit) const {
        const std::string path = appDir + name;
        std::error_code ec;
        if (!fs::exists(path, ec)) return {};
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec) return name + ": size unreadable";
        if (size > limit) return name + " grew to " + std::to_string(size) + " bytes";
        if (name == "data.ini") {
            // Start-up writes every key with its default; a broken write would lose them.
            if (IniGetString(path, kGeneral, "HSBW").empty()) return "data.ini: HSBW lost";
        } else if (name == "key.ini") {
            const std::int32_t keyMax = IniGetInt(path, kGeneral, "KeyMax");
            if (keyMax < 0 || keyMax > 32767) return "key.ini: KeyMax " + std::to_string(keyMax);
        } else {
            const std::int32_t count = IniGetInt(path, kGeneral, "ColNum");
            if (count < 0 || count > kMaxFavorites)
                return "favorite.ini: ColNum " + std::to_string(count);
        }
        return {};
    }

    std::string CheckInvariants() {
        const Rect work = platform.workArea;
        for (const Target& t : Targets()) {
            if (!t.window->visible) continue;
            const Rect f = t.window->frame;
            // A tool window attached to the main window moves with it and may hang
            // beyond the edge of the work area, even wholly, while the main window
            // keeps its title band on it.
            const bool attached = t.tool && main->visible && IsAttached(main->frame, f);
            if (attached) {
                if (!Intersects(f, work) && firstAttachedOutside_.empty())
                    firstAttachedOutside_ = "event " + std::to_string(eventNo_) + ": " + t.name +
                                            " shown at " + Describe(f) + ", main at " +
                                            Describe(main->frame) + "\n" + Trace();
            } else if (!Intersects(f, work)) {
                return std::string(t.name) + " shown at " + Describe(f) + " outside the work area";
            } else if (!TitleBandOnWorkArea(f, work)) {
                return std::string(t.name) + " shown at " + Describe(f) +
                       ": its title band left the work area";
            }
            const Rect corner = Rect::fromSize(f.left, f.top, kReachBand, kReachBand);
            if (!Inside(corner, work) && firstCornerMiss_.empty()) {
                firstCornerMiss_ = "event " + std::to_string(eventNo_) + ": " + t.name +
                                   " shown at " + Describe(f) + "\n" + Trace();
            }
        }
        for (const Target& t : Targets())
            if (std::string e = CheckAreas(t); !e.empty()) return e;
        for (int i = 0; i < 2; ++i) {
            const ColorValue c = app->Slots().Color(i);
            if (c < 0 || c > 0xFFFFFF)
                return "slot " + std::to_string(i) + " holds " + std::to_string(c);
        }
        if (app->Slots().Focus() != 0 && app->Slots().Focus() != 1)
            return "focus " + std::to_string(app->Slots().Focus());
        MainWindow& frm = *app->GetMainWindow();
        if (!ValidUtf8(frm.MessageText())) return "message text is not UTF-8";
        if (!ValidUtf8(frm.MessageShown())) return "message line shows broken UTF-8";
        for (const fake::FakeLabel* label : main->labels)
            if (!ValidUtf8(label->text)) return "label shows broken UTF-8: " + label->text;
        for (const auto& [name, limit] :
             {std::pair<std::string, std::uintmax_t>{"data.ini", kDataIniLimit},
              {"key.ini", kListIniLimit},
              {"favorite.ini", kListIniLimit}})
            if (std::string e = CheckIni(name, limit); !e.empty()) return e;
        return {};
    }

    /// After the end action: every window hidden, and no action does anything more.
    std::string CheckEnded() {
        for (const Target& t : Targets())
            if (t.window->visible) return std::string(t.name) + " still shown after the end";
        const int trims = platform.trimCount;
        const int clips = platform.clipboard.setCount;
        const int dialogs = platform.dialogsCreated;
        const ColorValue outer = app->Slots().Color(0), inner = app->Slots().Color(1);
        for (int code = 0; code < kActionCount; ++code) app->DoAction(static_cast<Action>(code));
        for (const Target& t : Targets())
            if (t.window->visible) return std::string(t.name) + " shown by an action after the end";
        if (platform.trimCount != trims) return "an action ran after the end (trim count)";
        if (platform.clipboard.setCount != clips) return "a copy ran after the end";
        if (platform.dialogsCreated != dialogs) return "the options dialog opened after the end";
        if (app->Slots().Color(0) != outer || app->Slots().Color(1) != inner)
            return "a slot changed after the end";
        return {};
    }

    std::string Trace() const {
        std::ostringstream s;
        for (int k = 0; k < kTraceLength; ++k) {
            const std::string& e =
                ring_[static_cast<std::size_t>((eventNo_ + 1 + k) % kTraceLength)];
            if (!e.empty()) s << "  " << e << "\n";
        }
        return s.str();
    }

    /// The records nobody reads here would only grow over a long run.
    void DropRecords() {
        menus_ += static_cast<int>(platform.menusShown.size());
        messageBoxes_ += static_cast<int>(platform.messageBoxes.size());
        platform.messageBoxes.clear();
        platform.menusShown.clear();
        platform.helpShown.clear();
        platform.sleeps.clear();
        for (fake::FakeWindow* w : platform.Windows()) w->alphaHistory.clear();
    }

    Rng rng_{kDefaultSeed};
    SeededColours colours_{rng_};
    std::array<std::string, kTraceLength> ring_;
    std::string note_;  // what menus and the dialog chose during the event
    int eventNo_ = 0;
    int held_ = 0;  // the button held down, 0 for none
    fake::FakeWindow* grab_ = nullptr;
    std::string firstCornerMiss_;
    std::string firstAttachedOutside_;
    std::string lateAction_;  // what the menu chooser or the dialog script saw after the end
    int menus_ = 0;
    int moveLoops_ = 0;
    int resizeLoops_ = 0;
    int messageBoxes_ = 0;
};

TEST_F(SoakTest, RandomEventsKeepEveryInvariant) {
    std::uint64_t seed = kDefaultSeed;
    if (const char* env = std::getenv("QUELDA_SOAK_SEED"); env && *env)
        seed = std::strtoull(env, nullptr, 0);
    const char* traceEnv = std::getenv("QUELDA_SOAK_TRACE");
    const bool trace = traceEnv && *traceEnv && *traceEnv != '0';
    std::cout << "[ soak     ] seed " << seed << " (set QUELDA_SOAK_SEED to repeat)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    rng_ = Rng(seed);

    platform.menuChooser = [this](const std::vector<MenuItem>& items) {
        return ChooseMenuItem(items);
    };
    platform.dialogScript = [this](fake::FakeDialog& d) { RunDialog(d); };

    Prepare({});
    ASSERT_TRUE(Start());
    app->SetRandomSource(&colours_);
    int restarts = 0;
    for (eventNo_ = 0; eventNo_ < kEventCount; ++eventNo_) {
        std::string& slot = ring_[static_cast<std::size_t>(eventNo_ % kTraceLength)];
        if (trace) std::cerr << "soak #" << eventNo_ << std::endl;
        slot = "#" + std::to_string(eventNo_) + " " + Event();
        if (trace) std::cerr << "  " << slot << std::endl;
        DropRecords();

        std::string error = lateAction_;
        if (error.empty() && app->Ended()) {
            error = CheckEnded();
            if (error.empty()) {
                app->Shutdown();
                app.reset();
                held_ = 0;
                grab_ = nullptr;
                platform.loopWindow = nullptr;
                platform.quitCalled = false;
                ++restarts;
                if (!Start())
                    error = "restart " + std::to_string(restarts) + " failed";
                else
                    app->SetRandomSource(&colours_);
            }
        }
        if (error.empty()) error = CheckInvariants();
        if (!error.empty()) {
            FAIL() << "seed " << seed << ", event " << eventNo_ << ": " << error
                   << "\nthe last events:\n"
                   << Trace();
        }
    }
    std::cout << "[ soak     ] " << kEventCount << " events, " << restarts << " restarts, "
              << moveLoops_ << " move and " << resizeLoops_ << " resize loops, " << menus_
              << " menus, " << platform.dialogsCreated << " option dialogs, " << messageBoxes_
              << " message boxes, "
              << (app->GetFavoritesWindow() ? app->GetFavoritesWindow()->Favorites().names.size()
                                            : 0)
              << " favourites" << std::endl;
    if (!firstAttachedOutside_.empty()) {
        std::cout << "[ soak     ] an attached tool window left the work area wholly first at "
                  << firstAttachedOutside_ << std::endl;
    }
    if (!firstCornerMiss_.empty()) {
        std::cout << "[ soak     ] a shown window's top-left " << kReachBand
                  << " pixels left the work area first at " << firstCornerMiss_ << std::endl;
    }
}

}  // namespace
}  // namespace quelda::testing
