// The test data folders place the game's own panels and popups over their zones, from copies (a data
// folder cannot reach outside itself). A copy that drifts from data/ would test a screen the player
// never sees: scripts/sync-test-data.sh makes them equal again.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kData = CINEMA_DATA_DIR;
const std::filesystem::path kTestData = std::filesystem::path(CINEMA_TEST_DIR) / "data";

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

TEST(InterfaceCopiesTest, TheZoneTestDataCarriesTheGamesInterfaceUnchanged) {
    int compared = 0;
    for (const char* folder : {"templates/ui", "textures/ui", "textures/Icons"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kData / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::filesystem::path relative = std::filesystem::relative(entry.path(), kData);
            const std::filesystem::path copy = kTestData / "zones" / relative;
            ASSERT_TRUE(std::filesystem::exists(copy)) << copy << " is missing: run scripts/sync-test-data.sh";
            EXPECT_EQ(ReadBytes(copy), ReadBytes(entry.path()))
                << copy << " differs from data/" << relative.generic_string() << ": run scripts/sync-test-data.sh";
            ++compared;
        }
    }
    EXPECT_GT(compared, 12) << "the panels' templates, the text icons, the hand and one icon per track";
}

}  // namespace
