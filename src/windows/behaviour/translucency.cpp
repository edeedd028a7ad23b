// Translucency of the inactive program: constant window alpha, and fades of four
// to six steps of 40 ms run inside the activation message.

#include <algorithm>

#include "windows/behaviour/behaviour.h"

namespace quelda {

namespace {

constexpr int kFadePauseMs = 40;
/// Fades are skipped when the inactive alpha is this close to opaque.
constexpr int kNoFadeFrom = 250;

/// n / 4 rounded to the nearest integer, an exact half going to the even neighbour.
int DivideBy4HalfEven(int n) {
    int q = n / 4;
    int r = n % 4;
    if (r < 0) {  // floor division
        q -= 1;
        r += 4;
    }
    if (r > 2 || (r == 2 && (q % 2) != 0)) q += 1;
    return q;
}

/// data.ini is edited by hand at times; alphas outside 0..255 mean nothing.
int ClampAlpha(int alpha) {
    return std::clamp(alpha, 0, 255);
}

}  // namespace

bool SetWindowAlpha(Window& window, int alpha) {
    if (window.SetAlpha(alpha)) return true;
    window.MakeOpaque();  // a failed attempt leaves the window plainly opaque
    return false;
}

void MakeWindowOpaque(Window& window) {
    window.MakeOpaque();
}

bool TestTranslucency(Platform& platform, Window& main) {
    const bool ok = platform.TranslucencySupported() && SetWindowAlpha(main, 255);
    MakeWindowOpaque(main);
    return ok;
}

std::vector<int> FadeSteps(bool activating, int intTrans, bool boolFade) {
    std::vector<int> steps;
    const int trans = ClampAlpha(intTrans);
    if (!boolFade || trans >= kNoFadeFrom) return steps;
    // |step| is at least 1 below kNoFadeFrom, so both loops end.
    if (activating) {
        const int step = DivideBy4HalfEven(255 - trans);
        for (int a = trans; a <= 255; a += step) steps.push_back(a);
    } else {
        const int step = DivideBy4HalfEven(trans - 255);
        for (int a = 255; a >= trans; a += step) steps.push_back(a);
    }
    return steps;
}

void HandleActivateApp(const BehaviourContext& ctx, long wParam) {
    if (ctx.settings->boolTrans == kFalse) return;
    const long state = wParam & 0xFFFF;
    if (state != 0 && state != 1) return;
    const bool activating = state == 1;
    const int trans = ClampAlpha(ctx.settings->intTrans);
    Window& main = *ctx.main;
    Window* tool = ctx.visibleToolWindow ? ctx.visibleToolWindow() : nullptr;

    for (int a : FadeSteps(activating, trans, ctx.settings->boolFade != kFalse)) {
        SetWindowAlpha(main, a);
        main.RepaintNow();  // each step must be seen before the pause
        if (tool) {
            SetWindowAlpha(*tool, a);
            tool->RepaintNow();
        }
        ctx.platform->Sleep(kFadePauseMs);
    }

    auto finish = [&](Window& w) {
        if (activating) {
            MakeWindowOpaque(w);
        } else {
            SetWindowAlpha(w, trans);
        }
        w.RepaintNow();
    };
    finish(main);
    if (tool) finish(*tool);
}

}  // namespace quelda
