// `cinema format X`: the short number format of X on one line, for designers checking how an
// amount will read and for support answering "what does 1000K mean". A negative X is a number.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

// Prints ExtensionInt::Format(X) and returns c_ExitOk; when X is no number, one line to `err` and c_ExitData.
int RunFormatTool(const std::string& number, std::ostream& out, std::ostream& err);

}  // namespace app
