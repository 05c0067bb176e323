#include "framework/db/CutToken.h"

namespace qox::db {

QString CutToken(QString& text, const QString& startMarker, const QString& endMarker) {
    const qsizetype start = text.indexOf(startMarker);
    if (startMarker.isEmpty() || start < 0) return {};
    const qsizetype from = start + startMarker.size();
    const qsizetype end = endMarker.isEmpty() ? -1 : text.indexOf(endMarker, from);
    if (end < 0) return text.mid(from);
    const QString token = text.mid(from, end - from);
    text.remove(start, end + endMarker.size() - start);
    return token;
}

}  // namespace qox::db
