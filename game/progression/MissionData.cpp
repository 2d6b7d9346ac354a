/*
 * Checks mission records, builds their save tags and composes their display text. GetDescription
 * translates the key, replaces the placeholders with coloured values and upper-cases the result
 * last. The helpers above the class methods supply the tags and colours, choosing the goal's
 * colour from the untranslated key.
 */
#include "game/progression/MissionData.h"

#include "engine/core/Culture.h"
#include "engine/data/DataError.h"
#include "engine/ui/RichText.h"
#include "game/core/Constants.h"
#include "game/core/ExtensionInt.h"
#include "game/core/Localization.h"
#include "game/progression/PrestigeManager.h"

namespace game {

namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains the placeholder
    // cannot cause an endless loop.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

std::string ColorTag(const std::string& color) {
    return "<color=" + color + ">";
}

// The colour of the goal's number: by the key's last two characters, then by the kind of room
// mission its key names.
std::string HighlightColor(const std::string& key) {
    using Colors = Constants::Colors;
    // Names are tested before endings, so a key that contains UpgradeRoom and ends in 02 gets the
    // price colour, not the duration colour.
    if (key.find("UpgradeRoom") != std::string::npos) return ColorTag(Colors::c_PriceColor);
    if (key.find("ReduceDuration") != std::string::npos) return ColorTag(Colors::c_DurationColor);
    if (key.find("IncreaseSeats") != std::string::npos) return ColorTag(Colors::c_CountColor);
    if (key.ends_with("01")) return ColorTag(Colors::c_PriceColor);
    if (key.ends_with("02")) return ColorTag(Colors::c_DurationColor);
    if (key.ends_with("03")) return ColorTag(Colors::c_CountColor);
    return ColorTag(Colors::c_DefaultColor);
}

// A name set in the location colour. The second "</color>" has no colour to close: the text
// parser ignores it, and the name is followed by a space.
std::string LocationName(const std::string& name) {
    return "<b>" + ColorTag(Constants::Colors::c_LocationColor) + name + "</color></color> </b>";
}

}  // namespace

void MissionData::Validate(std::string_view file) const {
    // Written as a negated comparison so that NaN is refused along with 0 and negative goals.
    if (!(m_ObjectiveCount > 0.0)) {
        throw engine::DataError(std::string(file), "m_ObjectiveCount",
                                "a mission's goal must be above 0, or it is done before it starts");
    }
    if (m_BaseResource == EMissionResource::UNLOCK && m_ObjectiveCount != 1.0) {
        throw engine::DataError(std::string(file), "m_ObjectiveCount",
                                "an unlock mission is done by one event: its goal must be 1");
    }
    if (m_Description.empty()) {
        throw engine::DataError(std::string(file), "m_Description", "a mission needs the key of its text");
    }
}

// Saved progress is found by this text, so renaming an enum value or changing a goal makes a
// mission start from an empty record: a goal raised from 10 to 20 changes the ending.
std::string MissionData::GetTag() const {
    std::string tag;
    tag += engine::EnumNameOf(m_BaseResource);
    tag += "_";
    tag += engine::EnumNameOf(m_StartCondition);
    tag += "_";
    tag += engine::EnumNameOf(m_Location);
    tag += "_";
    tag += engine::EnumNameOf(m_UnlockLocation);
    tag += "_" + std::to_string(m_LocationID) + "_" + engine::Culture::FormatGeneral(m_ObjectiveCount);
    return tag;
}

std::string MissionData::GetDescription() const {
    std::string text = Localization::Translate(m_Description);
    if (text.find("[RoomName]") != std::string::npos) {
        // Rooms are named from 1: room 0 is "Room_Name_01", room 9 "Room_Name_010".
        ReplaceAll(text, "[RoomName]",
                   LocationName(Localization::Translate("Room_Name_0" + std::to_string(m_LocationID + 1))));
    }
    ReplaceAll(text, "[COUNT]",
               "<b>" + HighlightColor(m_Description) + ExtensionInt::Format(m_ObjectiveCount) + "</color></b>");
    if (text.find("[PrestigeName]") != std::string::npos) {
        const PrestigeManager* prestige = PrestigeManager::Instance();
        const PrestigeData* level = prestige ? prestige->GetPrestigeData(m_LocationID) : nullptr;
        // An unknown prestige level leaves an empty name, so the placeholder itself does not reach
        // the player.
        ReplaceAll(text, "[PrestigeName]",
                   LocationName(level ? Localization::Translate(level->m_Title) : std::string()));
    }
    // Upper-casing must follow the replacements, because [RoomName] and [PrestigeName] are matched
    // in mixed case, and the inserted names need it too.
    return engine::UpperCaseOutsideTags(text);
}

}  // namespace game
