#pragma once
// The controls a window holds, text boxes and labels, on Qt widgets (internal to the
// Qt layer). They take the font of the window they are made on.

#include <memory>

#include "platform/platform.h"

class QWidget;

namespace quelda {

/// A single-line text box without a frame on `parent` (a window's widget), placed by
/// its owner; the handler sees its clicks, keys and focus changes first.
std::unique_ptr<TextBox> CreateQtTextBox(QWidget* parent);
/// A plain-text label on `parent` that lets the pointer events through to the window.
std::unique_ptr<Label> CreateQtLabel(QWidget* parent);

}  // namespace quelda
