#include "framework/ui/FontPolicy.h"

namespace qox::forms {

bool IsPolicyKeptFont(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("symbol") || n == QLatin1String("qox")) return true;
    static const char* const prefixes[] = {
        "segoe", "wingdings", "webdings", "marlett", "zapf", "fontawesome", "font awesome",
        "material", "barcode", "bar code", "code 39", "code39", "code 128", "code128",
        "free 3 of 9", "3 of 9", "idautomation", "libre barcode", "ocr",
    };
    for (const char* prefix : prefixes)
        if (n.startsWith(QLatin1String(prefix))) return true;
    return false;
}

QString PolicyFontName(const QString& name) {
    if (name.trimmed().isEmpty() || IsPolicyKeptFont(name)) return name;
    return QStringLiteral("Segoe UI");
}

}  // namespace qox::forms
