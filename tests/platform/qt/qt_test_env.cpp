/*
 * Creates the shared QtPlatform before the first test and destroys it after the last, so Qt() is
 * valid only in between.
 */
#include "qt_test_env.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>

namespace quelda::test {
namespace {

// QApplication keeps referring to argc and argv, so they must outlive it.
int gArgc = 1;
char gArg0[] = "quelda_platform_qt_test";
char* gArgv[] = {gArg0, nullptr};
std::unique_ptr<QtPlatform> gPlatform;

class QtEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        // A platform chosen by the caller, such as xcb, wins.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        gPlatform = std::make_unique<QtPlatform>(gArgc, gArgv);
    }
    void TearDown() override { gPlatform.reset(); }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QtPlatform& Qt() {
    return *gPlatform;
}

}  // namespace quelda::test
