// CutToken: takes a marked part out of a text (configured SQL texts carry sections between
// markers). It belongs with the session helpers; it lives here until their folder exists.
#pragma once

#include <QString>

namespace qox::db {

// With both markers present, returns the text between the first startMarker and the endMarker
// after it and removes that part, markers included, from text. Without the end marker, returns
// everything after the start marker (text unchanged); without the start marker, empty text.
QString CutToken(QString& text, const QString& startMarker, const QString& endMarker);

}  // namespace qox::db
