// Checks the supplied webcolor.ini with plain text reading, independent of the INI code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct WebColorFile {
    // Entries stay in a vector in file order with repeated keys kept, because the order and the
    // count are part of what is tested.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    bool hasCarriageReturn = false;
};

// An unset variable and a file that can't be opened both give an empty result, which SetUp then
// reports as missing sections.
WebColorFile ReadWebColorFile() {
    WebColorFile file;
    const char* dir = std::getenv("QUELDA_SOURCE_DIR");
    if (dir == nullptr) return file;
    // Binary mode keeps carriage returns on platforms that would otherwise translate line ends.
    std::ifstream in(std::string(dir) + "/resources/webcolor.ini", std::ios::binary);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            file.hasCarriageReturn = true;
            // Removed once noted, so that the header test and the values are not upset by it.
            line.pop_back();
        }
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Creates the entry even if no keys follow, so an empty section still counts as
            // present.
            file.sections[section];
            continue;
        }
        // A line without '=' becomes a key with an empty value; substr with npos takes the whole
        // line.
        const auto eq = line.find('=');
        file.sections[section].emplace_back(line.substr(0, eq),
                                            eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    return file;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

class WebColorFileTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("QUELDA_SOURCE_DIR"), nullptr);
        file_ = ReadWebColorFile();
        // These checks come before any test body because the accessors use [], which would quietly
        // create an absent section.
        ASSERT_EQ(file_.sections.count("COLOR CODE"), 1u);
        ASSERT_EQ(file_.sections.count("COLOR NAME"), 1u);
    }
    const std::vector<std::pair<std::string, std::string>>& Codes() {
        return file_.sections["COLOR CODE"];
    }
    const std::vector<std::pair<std::string, std::string>>& Names() {
        return file_.sections["COLOR NAME"];
    }
    // The colour named `name`, or -2 when the name is missing.
    long CodeOf(const std::string& name) {
        // Codes and names are parallel lists joined by position. The match is exact, including
        // case, and at() throws if there are fewer codes than names.
        for (std::size_t i = 0; i < Names().size(); ++i) {
            if (Names()[i].second == name) return std::stol(Codes().at(i).second);
        }
        return -2;
    }
    WebColorFile file_;
};

TEST_F(WebColorFileTest, HoldsOneHundredFortyCodesAndNamesInOrder) {
    EXPECT_FALSE(file_.hasCarriageReturn);
    // The sizes are asserted first because the loop indexes both lists up to 139.
    ASSERT_EQ(Codes().size(), 140u);
    ASSERT_EQ(Names().size(), 140u);
    for (std::size_t i = 0; i < 140; ++i) {
        EXPECT_EQ(Codes()[i].first, "WebColCode" + std::to_string(i));
        EXPECT_EQ(Names()[i].first, "WebColName" + std::to_string(i));
        const std::string& value = Codes()[i].second;
        ASSERT_FALSE(value.empty()) << i;
        // Must precede stol, which accepts blanks, signs and trailing text and would let "12x"
        // pass as 12.
        ASSERT_TRUE(std::all_of(value.begin(), value.end(),
                                [](unsigned char c) { return std::isdigit(c) != 0; }))
            << i << ": " << value;
        const long v = std::stol(value);
        EXPECT_GE(v, 0) << i;
        EXPECT_LE(v, 16777215) << i;
        EXPECT_FALSE(Names()[i].second.empty()) << i;
        if (i > 0) {
            // Strictly less, ignoring case, so the names are sorted and no name occurs twice.
            EXPECT_LT(Lower(Names()[i - 1].second), Lower(Names()[i].second)) << i;
        }
    }
    EXPECT_EQ(Names().front().second, "AliceBlue");
    EXPECT_EQ(Names().back().second, "YellowGreen");
}

// The values have red in the low byte: orange is 255 + 165 * 256 = 42495, and navy is 128 * 65536
// = 8388608. Swapped bytes would show here but pass the range check.
TEST_F(WebColorFileTest, KnownColoursHaveTheirValues) {
    const std::pair<const char*, long> known[] = {
        {"White", 16777215},     {"Red", 255},          {"Navy", 8388608},  {"Black", 0},
        {"Lime", 65280},         {"Blue", 16711680},    {"Aqua", 16776960}, {"Cyan", 16776960},
        {"Fuchsia", 16711935},   {"Magenta", 16711935}, {"Gray", 8421504},  {"Orange", 42495},
        {"SteelBlue", 11829830},
    };
    for (const auto& [name, value] : known) EXPECT_EQ(CodeOf(name), value) << name;
    // Absent names must give -2, which no valid code can equal.
    EXPECT_EQ(CodeOf("RebeccaPurple"), -2);
    EXPECT_EQ(CodeOf("Grey"), -2);
}

}  // namespace
