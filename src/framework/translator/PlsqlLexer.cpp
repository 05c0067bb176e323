#include "PlsqlLexer.h"

#include <cctype>

namespace qox::translator {

namespace {

bool IsIdentStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool IsIdentPart(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

std::string Upper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

// The plain SQL form of a literal body: single quotes doubled.
std::string Quote(const std::string& body) {
    std::string out = "'";
    for (char c : body) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

char Closer(char open) {
    switch (open) {
        case '[':
            return ']';
        case '(':
            return ')';
        case '{':
            return '}';
        case '<':
            return '>';
        default:
            return open;
    }
}

}  // namespace

std::vector<Token> PlsqlLexer::Tokenize(const std::string& s) {
    std::vector<Token> tokens;
    tokens.reserve(s.size() / 4 + 1);  // a token every few characters in real code
    const size_t n = s.size();
    size_t i = 0;
    int line = 1;
    auto push = [&](TokenKind kind, size_t start, size_t end, std::string text, int tokenLine) {
        Token t;
        t.kind = kind;
        t.upper = kind == TokenKind::Identifier ? Upper(text) : text;
        t.text = std::move(text);
        t.start = start;
        t.end = end;
        t.line = tokenLine;
        tokens.push_back(std::move(t));
    };
    while (i < n) {
        unsigned char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(c) || c == 0) {
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) {
                if (s[i] == '\n') ++line;
                ++i;
            }
            i = i + 2 <= n ? i + 2 : n;
            continue;
        }
        const size_t start = i;
        const int startLine = line;
        // q'[...]', nq'[...]', N'...'
        size_t q = i;
        if ((c == 'n' || c == 'N') && q + 1 < n &&
            (s[q + 1] == 'q' || s[q + 1] == 'Q' || s[q + 1] == '\''))
            ++q;
        if ((s[q] == 'q' || s[q] == 'Q') && q + 2 < n && s[q + 1] == '\'') {
            const char open = s[q + 2];
            const char close = Closer(open);
            size_t j = q + 3;
            std::string body;
            while (j < n && !(s[j] == close && j + 1 < n && s[j + 1] == '\'')) {
                if (s[j] == '\n') ++line;
                body += s[j++];
            }
            i = j < n ? j + 2 : n;
            push(TokenKind::String, start, i, Quote(body), startLine);
            continue;
        }
        if (s[q] == '\'') {
            size_t j = q + 1;
            std::string body;
            while (j < n) {
                if (s[j] == '\'') {
                    if (j + 1 < n && s[j + 1] == '\'') {
                        body += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                if (s[j] == '\n') ++line;
                body += s[j++];
            }
            i = j < n ? j + 1 : n;
            push(TokenKind::String, start, i, Quote(body), startLine);
            continue;
        }
        if (c == '$' && i + 1 < n) {  // conditional compilation
            const bool inquiry = s[i + 1] == '$';
            size_t j = i + (inquiry ? 2 : 1);
            if (j < n && IsIdentStart(static_cast<unsigned char>(s[j]))) {
                while (j < n && IsIdentPart(static_cast<unsigned char>(s[j])) && s[j] != '$') ++j;
                const std::string word = Upper(s.substr(i + (inquiry ? 2 : 0), j - i - (inquiry ? 2 : 0)));
                push(inquiry ? TokenKind::Inquiry : TokenKind::Directive, start, j,
                     s.substr(start, j - start), startLine);
                tokens.back().upper = word;
                i = j;
                continue;
            }
        }
        if (IsIdentStart(c)) {
            while (i < n && IsIdentPart(static_cast<unsigned char>(s[i]))) ++i;
            push(TokenKind::Identifier, start, i, s.substr(start, i - start), startLine);
            continue;
        }
        if (c == '"') {
            size_t j = i + 1;
            while (j < n && s[j] != '"') {
                if (s[j] == '\n') ++line;
                ++j;
            }
            i = j < n ? j + 1 : n;
            std::string text = s.substr(start, i - start);
            if (text.size() < 2 || text.back() != '"') text += '"';
            push(TokenKind::QuotedIdentifier, start, i, text, startLine);
            continue;
        }
        if (std::isdigit(c) ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < n && s[i] == '.' && !(i + 1 < n && s[i + 1] == '.')) {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            push(TokenKind::Number, start, i, s.substr(start, i - start), startLine);
            continue;
        }
        // The outer-join mark, blanks allowed inside.
        if (c == '(') {
            size_t j = i + 1;
            while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
            if (j < n && s[j] == '+') {
                size_t k = j + 1;
                while (k < n && (s[k] == ' ' || s[k] == '\t')) ++k;
                if (k < n && s[k] == ')') {
                    i = k + 1;
                    push(TokenKind::Operator, start, i, "(+)", startLine);
                    continue;
                }
            }
        }
        static const char* const twoChar[] = {":=", "=>", "..", "||", "<=", ">=", "<>",
                                              "!=", "^=", "~=", "<<", ">>", "**"};
        bool matched = false;
        if (i + 1 < n) {
            for (const char* op : twoChar) {
                if (s[i] == op[0] && s[i + 1] == op[1]) {
                    i += 2;
                    push(TokenKind::Operator, start, i, op, startLine);
                    matched = true;
                    break;
                }
            }
        }
        if (matched) continue;
        ++i;
        push(TokenKind::Operator, start, i, std::string(1, char(c)), startLine);
    }
    push(TokenKind::End, n, n, "", line);
    return tokens;
}

}  // namespace qox::translator
