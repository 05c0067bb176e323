// Filter clauses typed by users under a grid or list column («ABC», «!ABC», «>=100»,
// «1,5/2», «03.2024», «?»): ComposeFieldFilter turns the text of one column into an SQL
// condition in the dialect in use (or in the syntax of a local filter of a data set), with a
// marked-up caption that tells the user what the filter does. Values typed by the user reach
// the condition only as quoted texts (quotes doubled) or as checked numbers and dates; the raw
// condition after "@" is an interactive feature and is ignored outside an interactive run.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::session {

inline const QString FilterNullMarker = QStringLiteral("?");
inline const QString FilterRangeSeparator = QStringLiteral("/");
// Left by a search command for the next find window.
inline QString DefaultFindText;

// Column kinds: 0 text, 1 number, 2 date, 3 yes/no stored as 0 or 1.
QString ComposeFieldFilter(const QString& caption, const QString& column,
                           const QString& filterText, int kind, QString& markup,
                           const QStringList* pickList = nullptr, bool localFilter = false);

// The key as it may be typed into a filter cell of that kind, or 0 when it may not.
void CheckFilterKey(int kind, QChar& key);

}  // namespace qox::session
