// The HSB window for assistive technology and the keyboard: the hue bar, the graph
// and the two knob strips as sliders, the close button.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "windows/hsb/hsb_window.h"

namespace quelda {

namespace {

// The hot areas (as in hsb_window.cpp).
constexpr int kHueBar = 1, kGraph = 2, kSatStrip = 4, kBriStrip = 5;

std::string Decimals(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

std::vector<AccessibleItem> HsbWindow::AccessibleItems() const {
    std::vector<AccessibleItem> items;
    if (!Loaded()) return items;
    const int g = GraphSide();
    if (g <= 0) return items;
    const int w = Width();
    const HsbValue& v = current_;
    // A click at the current value takes it into the focused slot (to the pixel).
    const int hueRow = std::clamp(static_cast<int>(std::lround(v.H / 360.0 * g)), 0, g - 1);
    const int satColumn = std::clamp(static_cast<int>(std::lround(v.S * g)), 0, g - 1);
    const int briRow = std::clamp(static_cast<int>(std::lround(v.B * g)), 0, g - 1);

    AccessibleItem hue = AreaItem(kHueBar, AccessibleRole::Slider);
    hue.rect = Rect::fromSize(w - 30, 28, 22, g);  // the bar and its knob strip
    hue.mark = Grown(hue.rect, 1);
    hue.minimum = 0;
    hue.maximum = 360;
    hue.current = v.H;
    hue.value = std::to_string(static_cast<int>(v.H));
    hue.clickPoint = {w - 23, 28 + hueRow};
    items.push_back(std::move(hue));

    AccessibleItem graph = AreaItem(kGraph, AccessibleRole::Slider);
    graph.rect = Rect::fromSize(10, 28, g, g);
    graph.mark = Grown(graph.rect, 1);
    graph.maximum = 1;
    graph.current = v.S;
    graph.value = "(" + Decimals(v.S) + "," + Decimals(v.B) + ")";
    graph.clickPoint = {10 + satColumn, 28 + g - briRow};
    items.push_back(std::move(graph));

    AccessibleItem sat = AreaItem(kSatStrip, AccessibleRole::Slider);
    sat.rect = Rect::fromSize(10, 28 + g, g, 7);
    sat.mark = {sat.rect.left, sat.rect.top + 1, sat.rect.right, sat.rect.bottom + 1};
    sat.maximum = 1;
    sat.current = v.S;
    sat.value = Decimals(v.S);
    sat.clickPoint = {10 + satColumn, 28 + g + 3};
    items.push_back(std::move(sat));

    AccessibleItem bri = AreaItem(kBriStrip, AccessibleRole::Slider);
    bri.rect = Rect::fromSize(10 + g, 28, 7, g);
    bri.mark = {bri.rect.left + 1, bri.rect.top, bri.rect.right + 1, bri.rect.bottom};
    bri.maximum = 1;
    bri.current = v.B;
    bri.value = Decimals(v.B);
    bri.clickPoint = {10 + g + 3, 28 + g - briRow};
    items.push_back(std::move(bri));

    items.push_back(AreaItem(kCloseArea, AccessibleRole::Button));
    return items;
}

}  // namespace quelda
