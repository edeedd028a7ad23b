// The options dialog on Qt widgets with every shipped translation: each caption fits its
// control in the desktop's font, every control lies inside its frame, page or dialog,
// and the dialog keeps its designed size for the English texts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"
#include "settings/captions.h"
#include "windows/options/options_dialog.h"
#include "windows/options/options_model.h"

namespace quelda {
namespace {

std::string TranslationPath(const std::string& language) {
    return std::string(std::getenv("QUELDA_SOURCE_DIR")) + "/resources/captions/" + language +
           ".ini";
}

// What the user sees of a control's caption, measured the way a reader would: the text
// in the control's own font, after the indicator of a check box or option button.
int CaptionRight(const QWidget* w) {
    const QFontMetrics metrics(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return metrics.horizontalAdvance(label->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return metrics.horizontalAdvance(frame->title().replace("&&", "&")) + 8;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = button->text().replace("&&", "&");
        if (w->inherits("QPushButton")) return metrics.horizontalAdvance(text) + 4;
        // The style puts the text after the indicator.
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = text;
        const QRect contents = w->style()->subElementRect(
            w->inherits("QCheckBox") ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
            &option, w);
        return contents.left() + metrics.horizontalAdvance(text);
    }
    return 0;
}

class OptionsLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OptionsLayoutTest, EveryCaptionFitsAndEveryControlLiesInside) {
    const std::string language = GetParam();
    CaptionFile file(std::string("/nonexistent-quelda-folder/"),
                     language.empty() ? std::string() : TranslationPath(language));
    const DialogLayout layout = BuildOptionsLayout(OptionTexts(file.Current()));
    auto owner = test::Qt().CreateWindow("Quelda - Owner", 60, 40);
    auto dialog = test::Qt().CreateDialog(layout, *owner);
    auto& qt = static_cast<QtDialog&>(*dialog);
    QTimer::singleShot(0, [&] { dialog->Close(); });
    dialog->RunModal(false);

    for (const ControlLayout& c : layout.controls) {
        const QWidget* w = qt.control(c.id);
        ASSERT_NE(w, nullptr) << c.id;
        const std::string what = language + " control " + std::to_string(c.id) + " \"" +
                                 w->property("text").toString().toStdString() + "\"";
        const QWidget* parent = w->parentWidget();
        EXPECT_LE(CaptionRight(w), w->width()) << what;
        EXPECT_LE(w->x() + w->width(), parent->width()) << what << " runs out of its parent";
    }
    for (int p = 0; p < 4; ++p)
        EXPECT_LE(qt.page(p)->x() + qt.page(p)->width(), qt.widget()->width()) << language;
    EXPECT_LE(qt.tabBar()->sizeHint().width(), qt.tabBar()->parentWidget()->width()) << language;
    if (language.empty()) {
        EXPECT_EQ(qt.widget()->width(), layout.width);
    }
    EXPECT_EQ(qt.widget()->height(), layout.height) << language;
    dialog.reset();
    owner.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsLayoutTest,
                         ::testing::Values("", "de", "es", "fr", "ja", "pt_BR", "zh_CN"),
                         [](const auto& info) {
                             return std::string(*info.param ? info.param : "en");
                         });

}  // namespace
}  // namespace quelda
