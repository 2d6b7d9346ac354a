/*
 * Reads the text as a double and prints the game's short form on `out`; text that does not parse
 * leaves `out` untouched and returns c_ExitData.
 */
#include "app/FormatTool.h"

#include <optional>
#include <ostream>

#include "app/ExitCodes.h"
#include "engine/core/Culture.h"
#include "game/core/ExtensionInt.h"

namespace app {

int RunFormatTool(const std::string& number, std::ostream& out, std::ostream& err) {
    const std::optional<double> value = engine::Culture::ParseDouble(number);
    if (!value) {
        err << "cinema: format needs a number such as 1234567, -5 or 1.5e12, not '" << number << "'\n";
        return c_ExitData;
    }
    out << game::ExtensionInt::Format(*value) << '\n';
    return c_ExitOk;
}

}  // namespace app
