// Fonts on this platform: the suite's windows ask for "Segoe UI", "Arial" and "Tahoma", which a
// Debian machine lacks; the metric-compatible Liberation fonts stand in for them.
#pragma once

namespace qox::gui {

// Registers the stand-in families (once) and gives the application its default font.
void InstallFontSubstitutes();

}  // namespace qox::gui
