// The font policy of the appearance settings: every font name becomes "Segoe UI" unless it is a
// symbol, barcode or Segoe font the suite keeps (blank names stay as given).
#pragma once

#include <QString>

namespace qox::forms {

bool IsPolicyKeptFont(const QString& name);
QString PolicyFontName(const QString& name);
inline QString SafeFontName(const QString& name) { return PolicyFontName(name); }

}  // namespace qox::forms
