#include "platform/gui/Fonts.h"

#include <QApplication>
#include <QFont>

namespace qox::gui {

void InstallFontSubstitutes() {
    static bool done = false;
    if (done) return;
    done = true;
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    for (const char* family : {"Segoe UI", "Arial", "Tahoma", "MS Sans Serif", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(family), sans);
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(12);
        QApplication::setFont(font);
    }
}

}  // namespace qox::gui
