#pragma once
// The base of the four tool windows (HSB, sample, favourite, others): the window,
// its hot areas and texts, the mouse and key handling every tool window shares, and
// hooks for what each does differently. The program module holds the windows
// through ToolForm.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/program_services.h"
#include "platform/platform.h"
#include "resources/skin_layout.h"
#include "settings/settings.h"
#include "state/slots.h"
#include "windows/behaviour/behaviour.h"
#include "windows/behaviour/hot_areas.h"
#include "windows/behaviour/keyboard_focus.h"

namespace quelda {

/// How the program module holds a tool window: load, unload, its window, its help
/// topic and its window procedure.
class ToolForm {
  public:
    virtual ~ToolForm() = default;
    /// Creates the window hidden, reads its settings and texts. It is drawn when it is
    /// first shown: a window the user never opens costs no drawing.
    virtual void Load() = 0;
    /// Runs once before the window is destroyed (after its procedure was restored).
    virtual void Unload() = 0;
    /// The window; only between Load and destruction.
    virtual Window& GetWindow() = 0;
    /// The anchor of the window's topic in the user guide (F1, its Help... item).
    virtual const char* HelpTopic() const = 0;
    /// The procedure installed after the load: moving with snapping and the
    /// attachment test; the HSB window adds its size steps.
    virtual std::unique_ptr<ChainedWindowProc> CreateProc(BehaviourContext ctx,
                                                          WindowProc* previous) const;
};

struct ToolWindowTraits {
    const char* caption;  // the X11 title
    int width, height;    // client pixels at load
    Action ownAction;     // shows and hides the window; its close button runs it
    MenuKind menu;        // opened by a right-button release
    const char* helpTopic;
    const char* textKeyPrefix;  // caption.ini TOOLTIP keys: prefix + decimal index
    std::vector<std::string> builtInTexts;
    int elsewhereText;  // the text index for a point on no area
    int areaCount;
};

class ToolWindow : public WindowHandler, public ToolForm, public AccessibleSource {
  public:
    /// Area 0 of every tool window is its close button.
    static constexpr int kCloseArea = 0;

    ToolWindow(Platform& platform, ProgramServices& host, Settings& settings,
               const ColourSlots& slots, ToolWindowTraits traits);
    ~ToolWindow() override;
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    // ToolForm
    void Load() final;
    void Unload() final;
    Window& GetWindow() final;
    const char* HelpTopic() const final { return traits_.helpTopic; }

    // WindowHandler
    void MouseDown(int button, int shift, int x, int y) final;
    void MouseMove(int buttons, int shift, int x, int y) final;
    void MouseUp(int button, int shift, int x, int y) final;
    void DblClick() final;
    void KeyDown(int keyCode, int shift) final;
    void CloseRequest() final;
    void Showing() final;

    // AccessibleSource: the areas in the order of the keyboard walk.
    std::vector<AccessibleItem> AccessibleItems() const override;
    bool DoAccessibleAction(int id) override;
    bool FocusAccessible(int id) override { return focus_.Set(id); }
    /// The keyboard walk over the areas.
    const KeyboardFocus& Focus() const { return focus_; }

    const HotAreas& Areas() const { return areas_; }
    const std::string& ToolText(int i) const { return texts_[static_cast<std::size_t>(i)]; }
    /// Every text of the window as read at its load (hover texts and messages).
    const std::vector<std::string>& ToolTexts() const { return texts_; }

  protected:
    // --- hooks ---------------------------------------------------------------
    /// After the window exists and the texts are read, before InitButtons: settings,
    /// controls, lists.
    virtual void OnLoad() {}
    /// Sets the hot areas (areas_.Define ...).
    virtual void InitButtons() = 0;
    /// Draws the whole window into the back image.
    virtual void DrawWindow() = 0;
    /// Draws one area in a state (-1: its own); the hot areas call it.
    virtual void DrawArea(int area, int state) = 0;
    virtual void OnUnload() {}

    virtual int HitTest(int x, int y) const { return areas_.HitTest(x, y); }
    /// Every press, before anything else; true uses the press up.
    virtual bool BeforePress(int /*button*/) { return false; }
    /// A left press on an area. The default presses a pressable area (state 2, drawn)
    /// and takes the pointer capture. False: the press moves the window instead.
    virtual bool Press(int area, int x, int y);
    /// A left press on no area; the default moves the window.
    virtual void PressElsewhere(int x, int y);
    /// A move with nothing pressed: the hover states, then the hover text.
    virtual void Hover(int under, int x, int y);
    virtual std::string HoverText(int under, int x, int y) const;
    /// A move while `pressed` is held; the default tracks states 2 and 3.
    virtual void PressedMove(int pressed, int under, int x, int y);
    /// The left release of `pressed` (capture already given back); the default
    /// releases it and clicks it when the pointer is still over it.
    virtual void Release(int pressed, int under, int x, int y);
    /// A press and release over the same area; the default closes on area 0.
    virtual void Click(int area);
    virtual void DoubleClick() {}
    /// The default action of an item: a left click at its click point.
    virtual void Activate(const AccessibleItem& item);
    /// An arrow key that no shortcut binds, with the marked item (-1: none); true when
    /// used (the lists move their selection).
    virtual bool ArrowKey(int /*keyCode*/, int /*focused*/) { return false; }

    // --- helpers ---------------------------------------------------------------
    /// Starts moving the window with the pointer (drag state, then the move loop).
    void StartMove();
    /// Runs the window's own action (hides it).
    void CloseWindow();
    Surface& Back() { return window_->BackImage(); }
    const Surface& Skin() const { return host_.Skin(); }
    /// Shows the back image; a focus mark the drawing covered is drawn again first.
    void Refresh() {
        focus_.Repair();
        window_->Refresh();
    }
    /// The item of area i: its role, hover text as name, rectangle, click point at its
    /// centre, pressed while held, and a focus mark just outside it.
    AccessibleItem AreaItem(int area, AccessibleRole role) const;
    void CopyFromSkin(int dx, int dy, int w, int h, int sx, int sy) {
        Back().bitBlt(dx, dy, w, h, Skin(), sx, sy, RasterOp::Copy);
    }
    void DrawFrame(std::span<const skin::FrameTile> tiles);
    /// The sprite at area i's rectangle in state s (-1: the area's own).
    void DrawAreaSprite(int i, const skin::Sprite& sprite, int state);
    int Width() const { return window_->Frame().width(); }
    int Height() const { return window_->Frame().height(); }
    bool Loaded() const { return window_ != nullptr; }
    /// Whether the window was drawn whole (at its first show). Until then drawing
    /// can wait: DrawWindow draws everything from the window's state.
    bool Drawn() const { return drawn_; }

    Platform& platform_;
    ProgramServices& host_;
    Settings& settings_;
    const ColourSlots& slots_;
    const ToolWindowTraits traits_;
    HotAreas areas_;
    std::vector<std::string> texts_;
    std::unique_ptr<Window> window_;
    KeyboardFocus focus_;

  private:
    bool drawn_ = false;
};

}  // namespace quelda
