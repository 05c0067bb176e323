// Splits Oracle PL/SQL source into tokens for the parser: identifiers (quoted or not), numbers,
// string literals (q-quotes and national strings written back in the plain quoted form),
// operators, the outer-join mark (+) and the conditional-compilation words ($IF, $$FLAG).
// Comments and blanks are dropped. Never throws: text it cannot read becomes one-character
// operator tokens, an unterminated literal runs to the end.
#pragma once

#include <string>
#include <vector>

namespace qox::translator {

enum class TokenKind {
    Identifier,
    QuotedIdentifier,
    Number,
    String,
    Operator,
    Directive,  // $IF, $THEN, $ELSIF, $ELSE, $END, $ERROR (upper holds the word)
    Inquiry,    // $$NAME (upper holds the name without the dollars)
    End
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;   // as the parser writes it (a q-quote comes back as a plain literal)
    std::string upper;  // identifiers in upper case, other kinds as text
    size_t start = 0;   // byte range in the source
    size_t end = 0;
    int line = 1;
    bool rewritten = false;  // put in place of other text, or follows text left out
};

class PlsqlLexer {
public:
    static std::vector<Token> Tokenize(const std::string& source);
};

}  // namespace qox::translator
