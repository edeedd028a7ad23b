#pragma once
// The desktop's file dialog (Platform::ChooseFile) through QFileDialog: the XDG portal's
// where the desktop offers one, else Qt's own.

#include <string>
#include <vector>

#include "platform/platform.h"

namespace quelda {

ChosenFile RunFileDialog(FileDialogMode mode, const std::string& title,
                         const std::vector<FileType>& types, const std::string& folder);

}  // namespace quelda
