// The layout checks of the headless tools, on the live scene at the input's screen size: which
// widgets lie on one another (`ui overlaps`) and how small the text a player must read gets (`ui
// min-text`, `ui texts`). Text is measured with the fonts the renderer bakes, which the headless game
// installs for the layout (TextMetrics::ForLayout). See engine/ui/UIAudit.h for what counts as a widget and what hides
// one.
#pragma once

#include <string>

namespace app {

// "none", or every overlapping pair as "PATH & PATH", separated by "; ".
std::string DescribeOverlaps();
// The smallest text on the screen, in pixels: the interface's widgets and the scene's 3D labels in
// view (the floating pop-ups, which grow from nothing, left out); 0 when there is none.
float SmallestTextPx();
// Every such text, smallest first, one "PX PATH" per line.
std::string ListTexts();
// The smallest floating amount of a coin or banknote pop-up while it shows (opacity half or more),
// in pixels as the renderer sizes it where it stands; 0 when none shows.
float PopUpTextPx();

}  // namespace app
