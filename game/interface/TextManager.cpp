/*
 * Joins the opening tag, the width, the text as given and the closing tag; an empty text still
 * gets both tags.
 */
#include "game/interface/TextManager.h"

#include "engine/core/Culture.h"

namespace game {

std::string TextManager::GetChunk(std::string_view text, float space) {
    std::string chunk(c_OpenTagStart);
    chunk += engine::Culture::FormatGeneral(space);
    chunk += c_OpenTagEnd;
    chunk += text;
    chunk += c_CloseTag;
    return chunk;
}

}  // namespace game
