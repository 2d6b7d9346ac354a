// Every picture the shipped data names (material textures, interface sprites, clips, emojis) is a PNG
// inside the data folder. The renderer would only log a missing one and draw a plain colour, which is
// easy to miss on screen; here it fails with the file and the field that name it.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFile.h"

namespace {

const std::filesystem::path kData = CINEMA_DATA_DIR;
constexpr std::array<const char*, 4> kPictureFields = {"m_Texture", "m_Sprite", "m_Clip", "m_Emojies"};

struct NamedPicture {
    std::string file;   // the JSON file, relative to the data folder
    std::string field;  // its JSON pointer
    std::string name;   // the picture, relative to the data folder
};

void CollectPictures(const nlohmann::json& value, const std::string& file, const std::string& pointer,
                     std::vector<NamedPicture>& out) {
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            CollectPictures(value[i], file, pointer + "/" + std::to_string(i), out);
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, item] : value.items()) {
        const bool isPicture = std::find(kPictureFields.begin(), kPictureFields.end(), key) != kPictureFields.end();
        if (isPicture && item.is_string() && !item.get<std::string>().empty()) {
            out.push_back({file, pointer + "/" + key, item.get<std::string>()});
        } else if (isPicture && item.is_array()) {
            // A list to draw from (an emotion's pictures).
            for (size_t i = 0; i < item.size(); ++i) {
                if (item[i].is_string())
                    out.push_back({file, pointer + "/" + key + "/" + std::to_string(i), item[i].get<std::string>()});
            }
        } else
            CollectPictures(item, file, pointer + "/" + key, out);
    }
}

bool IsPng(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::array<char, 8> signature{};
    input.read(signature.data(), signature.size());
    return input && std::string(signature.data(), signature.size()) == "\x89PNG\r\n\x1a\n";
}

TEST(AuthoredPicturesTest, EveryPictureTheDataNamesIsAPngInTheDataFolder) {
    std::vector<NamedPicture> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = std::filesystem::relative(entry.path(), kData).generic_string();
        CollectPictures(engine::ReadJsonFile(entry.path(), file), file, "", pictures);
    }
    ASSERT_FALSE(pictures.empty()) << "the scene names its posters and screens";
    for (const NamedPicture& picture : pictures) {
        EXPECT_TRUE(IsPng(kData / picture.name)) << picture.file << ": " << picture.field << ": '" << picture.name
                                                 << "' is not a PNG file in the data folder";
    }
    EXPECT_TRUE(IsPng(kData / "textures/ui/sprites.png")) << "the icons of texts";
}

}  // namespace
