// Conditional compilation, resolved as the database resolves it when no flag is set: $IF ...
// $THEN ... [$ELSIF ... $THEN ...] [$ELSE ...] $END keeps the tokens of the branch chosen and
// drops the others; $$FLAG reads NULL, $$PLSQL_UNIT, $$PLSQL_UNIT_TYPE and $$PLSQL_LINE (counted
// from the unit's first line) are known, and DBMS_DB_VERSION answers as release 19.0. A chosen
// $ERROR ... $END stops the parse.
#pragma once

#include "PlsqlLexer.h"

#include <vector>

namespace qox::translator {

class PlsqlPreprocessor {
public:
    static constexpr int kVersion = 19;  // DBMS_DB_VERSION.VERSION
    static constexpr int kRelease = 0;   // DBMS_DB_VERSION.RELEASE

    // The tokens the parser reads. Throws ParseError for a directive out of place or a $ERROR.
    static std::vector<Token> Run(std::vector<Token> tokens);
};

}  // namespace qox::translator
