/*
 * Turns the caller's file types into Qt filter strings, runs an open or save dialog with them, and
 * finds the type the user picked by looking the selected filter up in that same list.
 */
#include "platform/qt/qt_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace quelda {

ChosenFile RunFileDialog(FileDialogMode mode, const std::string& title,
                         const std::vector<FileType>& types, const std::string& folder) {
    // "GIMP palette (*.gpl)", "All files (*)": Qt's filter syntax.
    QStringList filters;
    for (const FileType& type : types) {
        QStringList patterns;
        // With label "Images", extensions "bmp png" give "Images (*.bmp *.png)"; none at all give
        // "*".
        for (const QString& ext :
             QString::fromStdString(type.extensions).split(' ', Qt::SkipEmptyParts))
            patterns << QStringLiteral("*.") + ext;
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        filters << QString::fromStdString(type.label) + QStringLiteral(" (") + patterns.join(' ') +
                       QStringLiteral(")");
    }
    // Paths are the file system's bytes, as the rest of the program hands them on.
    const QString start =
        folder.empty() ? QDir::homePath() : QFile::decodeName(QByteArray::fromStdString(folder));
    // front() needs a non-empty list; the dialog overwrites this preselection with the user's
    // choice.
    QString selected = filters.isEmpty() ? QString() : filters.front();
    const QString caption = QString::fromStdString(title);
    const QString filter = filters.join(QStringLiteral(";;"));
    const QString path =
        mode == FileDialogMode::Open
            ? QFileDialog::getOpenFileName(nullptr, caption, start, filter, &selected)
            : QFileDialog::getSaveFileName(nullptr, caption, start, filter, &selected);
    ChosenFile chosen;
    // Empty when the user cancels.
    chosen.path = QFile::encodeName(path).toStdString();
    // Filters stand in the order of `types`, so the position is the type's index; identical
    // filters yield the first.
    const int index = static_cast<int>(filters.indexOf(selected));
    chosen.type = index < 0 ? 0 : index;
    return chosen;
}

}  // namespace quelda
