/*
 * Checks what WritePng answers for a 64 x 64 picture sent to an existing folder, to a missing one
 * and, where the system has it, to a device that refuses data.
 */
#include "engine/platform/OffscreenContext.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using engine::platform::WritePng;

TEST(WritePngTest, APictureIsWrittenWholeOrReportedAsNotWritten) {
    const std::filesystem::path dir = testsupport::MakeTempFolder("cinema-png-test");
    const std::vector<unsigned char> rgba(64 * 64 * 4, 200);

    const std::filesystem::path good = dir / "picture.png";
    EXPECT_TRUE(WritePng(good.c_str(), 64, 64, rgba));
    // A PNG's signature alone takes 8 bytes, so a larger file holds something after it.
    EXPECT_GT(std::filesystem::file_size(good), 8u);

    EXPECT_FALSE(WritePng((dir / "missing" / "picture.png").c_str(), 64, 64, rgba));
    // A device that takes nothing: opening succeeds, the write does not.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(WritePng("/dev/full", 64, 64, rgba));
        EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never removed";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
