// Translucency of the inactive program: constant window alpha, and fades of four
// to six steps of 40 ms run from a timer, so that input goes on between the steps.

#include <algorithm>

#include "windows/behaviour/behaviour.h"

namespace quelda {

namespace {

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

std::vector<int> FadeSteps(bool activating, int translucentAlpha, bool fade) {
    std::vector<int> steps;
    const int trans = ClampAlpha(translucentAlpha);
    if (!fade || trans >= kNoFadeFrom) return steps;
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

void Fader::ActivateApp(long wParam) {
    if (ctx_.settings->translucent == kFalse) return;
    const long state = wParam & 0xFFFF;
    if (state != 0 && state != 1) return;
    const bool activating = state == 1;
    std::vector<int> steps =
        FadeSteps(activating, ctx_.settings->translucentAlpha, ctx_.settings->fade != kFalse);
    activating_ = activating;
    trans_ = ClampAlpha(ctx_.settings->translucentAlpha);
    if (Running()) {
        // Taking over: the new fade's steps beyond the alpha reached, on the running
        // timer's next ticks; the final step one tick after them.
        const int from = current_;
        std::erase_if(steps, [&](int a) { return activating ? a <= from : a >= from; });
        steps_ = std::move(steps);
        finishPending_ = true;
        return;
    }
    tool_ = ctx_.visibleToolWindow ? ctx_.visibleToolWindow() : nullptr;
    if (steps.empty()) {
        Finish();
        return;
    }
    ShowStep(steps.front());
    steps_.assign(steps.begin() + 1, steps.end());
    finishPending_ = true;
    if (!timer_) {
        timer_ = ctx_.platform->CreateTimer([this] { Tick(); });
        timer_->SetEnabled(false);
        timer_->SetInterval(kFadeStepMs);
    }
    timer_->SetEnabled(true);
}

void Fader::Tick() {
    if (!steps_.empty()) {
        const int a = steps_.front();
        steps_.erase(steps_.begin());
        ShowStep(a);
        return;
    }
    if (timer_) timer_->SetEnabled(false);
    if (finishPending_) Finish();
}

std::vector<Window*> Fader::Targets() const {
    std::vector<Window*> windows = {ctx_.main};
    if (tool_) windows.push_back(tool_);
    Window* now = ctx_.visibleToolWindow ? ctx_.visibleToolWindow() : nullptr;
    if (now && now != tool_) windows.push_back(now);
    return windows;
}

void Fader::ShowStep(int alpha) {
    current_ = alpha;
    for (Window* w : Targets()) {
        SetWindowAlpha(*w, alpha);
        w->RepaintNow();  // each step must be seen before the next
    }
}

void Fader::Finish() {
    finishPending_ = false;
    current_ = activating_ ? 255 : trans_;
    for (Window* w : Targets()) {
        if (activating_)
            MakeWindowOpaque(*w);
        else
            SetWindowAlpha(*w, trans_);
        w->RepaintNow();
    }
    tool_ = nullptr;
}

}  // namespace quelda
