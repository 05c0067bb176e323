#include "PlsqlPreprocessor.h"

#include "PlsqlParser.h"

#include <cstdlib>
#include <regex>
#include <string>

namespace qox::translator {

namespace {

// A value of a static expression: NULL, BOOLEAN, number or text.
struct Value {
    enum class Kind { Null, Bool, Number, Text } kind = Kind::Null;
    bool b = false;
    double n = 0;
    std::string s;

    static Value Bool(bool v) { return {Kind::Bool, v, 0, {}}; }
    static Value Number(double v) { return {Kind::Number, false, v, {}}; }
    static Value Text(std::string v) { return {Kind::Text, false, 0, std::move(v)}; }
    bool IsTrue() const { return kind == Kind::Bool && b; }
};

// The unit a token belongs to: the name and kind after CREATE [OR REPLACE] ..., empty in an
// anonymous block.
struct Unit {
    std::string name;
    std::string type;
    int firstLine = 1;  // line 1 of the unit's source, where its kind is written
};

class Impl {
public:
    explicit Impl(std::vector<Token> tokens) : in_(std::move(tokens)) { FindUnits(); }

    std::vector<Token> Run() {
        Range(0, in_.size() - 1);  // the End token is copied last
        out_.push_back(in_.back());
        return std::move(out_);
    }

private:
    std::vector<Token> in_;
    std::vector<Token> out_;
    std::vector<Unit> units_;  // per token
    bool dropped_ = false;     // tokens were left out since the last one written

    [[noreturn]] static void Fail(const Token& at, const std::string& what) {
        throw ParseError("line " + std::to_string(at.line) + ": " + what);
    }
    bool IsDirective(size_t i, const char* word) const {
        return in_[i].kind == TokenKind::Directive && in_[i].upper == word;
    }
    bool IsWord(size_t i, const char* word) const {
        return i < in_.size() && in_[i].kind == TokenKind::Identifier && in_[i].upper == word;
    }

    void FindUnits() {
        units_.resize(in_.size());
        Unit current;
        for (size_t i = 0; i < in_.size(); ++i) {
            if (in_[i].kind == TokenKind::Operator && in_[i].text == "/" && i > 0 &&
                in_[i - 1].text == ";")
                current = {};
            if (IsWord(i, "CREATE")) {
                size_t k = i + 1;
                if (IsWord(k, "OR") && IsWord(k + 1, "REPLACE")) k += 2;
                while (IsWord(k, "EDITIONABLE") || IsWord(k, "NONEDITIONABLE") ||
                       IsWord(k, "EDITIONING"))
                    ++k;
                std::string type;
                for (const char* kind : {"PACKAGE", "FUNCTION", "PROCEDURE", "TRIGGER", "TYPE"})
                    if (IsWord(k, kind)) type = kind;
                if (!type.empty()) {
                    const int firstLine = in_[k].line;
                    ++k;
                    if ((type == "PACKAGE" || type == "TYPE") && IsWord(k, "BODY")) {
                        type += " BODY";
                        ++k;
                    }
                    // schema.name: the last part; a quoted name keeps its letters
                    while (k + 2 < in_.size() && in_[k + 1].text == ".") k += 2;
                    if (k < in_.size()) {
                        const Token& t = in_[k];
                        std::string name = t.kind == TokenKind::QuotedIdentifier
                                               ? t.text.substr(1, t.text.size() - 2)
                                               : t.upper;
                        current = {name, type, firstLine};
                    }
                }
            }
            units_[i] = current;
        }
    }

    void Emit(Token t) {
        if (dropped_) t.rewritten = true;
        dropped_ = false;
        out_.push_back(std::move(t));
    }

    // Copies tokens [from, to), resolving directives.
    void Range(size_t from, size_t to) {
        for (size_t i = from; i < to;) {
            const Token& t = in_[i];
            if (t.kind == TokenKind::Inquiry) {
                Emit(InquiryToken(i));
                ++i;
            } else if (t.kind == TokenKind::Directive) {
                if (t.upper == "$IF") {
                    i = If(i, to);
                } else if (t.upper == "$ERROR") {
                    const size_t end = MatchingEnd(i + 1, to);
                    Fail(t, "$ERROR " + Message(i + 1, end));
                } else {
                    Fail(t, t.text + " without $IF");
                }
            } else {
                Emit(t);
                ++i;
            }
        }
    }

    // The $END that closes a $IF or $ERROR whose text starts at `from`.
    size_t MatchingEnd(size_t from, size_t to) const {
        int depth = 0;
        for (size_t i = from; i < to; ++i) {
            if (IsDirective(i, "$IF") || IsDirective(i, "$ERROR"))
                ++depth;
            else if (IsDirective(i, "$END") && depth-- == 0)
                return i;
        }
        Fail(in_[from - 1], in_[from - 1].text + " without $END");
    }

    // The next $ELSIF, $ELSE or $END of this $IF, from `from`.
    size_t NextBranch(size_t from, size_t to) const {
        int depth = 0;
        for (size_t i = from; i < to; ++i) {
            if (IsDirective(i, "$IF") || IsDirective(i, "$ERROR")) {
                ++depth;
            } else if (IsDirective(i, "$END")) {
                if (depth-- == 0) return i;
            } else if (depth == 0 && (IsDirective(i, "$ELSIF") || IsDirective(i, "$ELSE"))) {
                return i;
            }
        }
        Fail(in_[from - 1], "$IF without $END");
    }

    // $IF at `at`: copies the chosen branch; returns the index after $END.
    size_t If(size_t at, size_t to) {
        bool chosen = false;
        size_t i = at;
        for (;;) {
            const Token& head = in_[i];
            size_t bodyFrom;
            bool take;
            if (head.upper == "$ELSE") {
                bodyFrom = i + 1;
                take = !chosen;
            } else {  // $IF / $ELSIF condition $THEN
                size_t then = i + 1;
                while (then < to && !IsDirective(then, "$THEN")) {
                    if (in_[then].kind == TokenKind::Directive)
                        Fail(in_[then], in_[then].text + " inside a $IF condition");
                    ++then;
                }
                if (then >= to) Fail(head, head.text + " without $THEN");
                take = !chosen && Condition(i + 1, then).IsTrue();
                bodyFrom = then + 1;
            }
            const size_t next = NextBranch(bodyFrom, to);
            if (take) {
                dropped_ = true;
                Range(bodyFrom, next);
                chosen = true;
            }
            dropped_ = true;
            if (in_[next].upper == "$END") return next + 1;
            if (head.upper == "$ELSE") Fail(in_[next], in_[next].text + " after $ELSE");
            i = next;
        }
    }

    // The text of $ERROR ... $END: its literals joined, or the tokens as written.
    std::string Message(size_t from, size_t to) const {
        std::string text;
        for (size_t i = from; i < to; ++i) {
            const Token& t = in_[i];
            if (t.kind == TokenKind::String)
                text += t.text.substr(1, t.text.size() - 2);
            else if (t.text != "||")
                text += t.text;
        }
        return text;
    }

    Value Inquire(size_t i) const {
        const std::string& name = in_[i].upper;
        if (name == "PLSQL_LINE") return Value::Number(in_[i].line - units_[i].firstLine + 1);
        if (name == "PLSQL_UNIT")
            return units_[i].name.empty() ? Value{} : Value::Text(units_[i].name);
        if (name == "PLSQL_UNIT_TYPE")
            return units_[i].type.empty() ? Value::Text("ANONYMOUS BLOCK")
                                          : Value::Text(units_[i].type);
        return {};  // every flag is unset
    }

    Token InquiryToken(size_t i) const {
        Token t = in_[i];
        const Value v = Inquire(i);
        t.rewritten = true;
        if (v.kind == Value::Kind::Number) {
            t.kind = TokenKind::Number;
            t.text = t.upper = std::to_string(int(v.n));
        } else if (v.kind == Value::Kind::Text) {
            t.kind = TokenKind::String;
            t.text = t.upper = "'" + v.s + "'";
        } else {
            t.kind = TokenKind::Identifier;
            t.text = t.upper = "NULL";
        }
        return t;
    }

    // ---- static expressions of $IF and $ELSIF
    struct Cursor {
        size_t p, end;
    };

    Value Condition(size_t from, size_t to) {
        Cursor c{from, to};
        const Value v = Or(c);
        if (c.p != c.end) Fail(in_[c.p], "unexpected '" + in_[c.p].text + "' in a $IF condition");
        return v;
    }
    bool Word(Cursor& c, const char* w) {
        if (c.p < c.end && IsWord(c.p, w)) {
            ++c.p;
            return true;
        }
        return false;
    }
    bool Op(Cursor& c, const char* op) {
        if (c.p < c.end && in_[c.p].kind == TokenKind::Operator && in_[c.p].text == op) {
            ++c.p;
            return true;
        }
        return false;
    }
    static Value Not(const Value& v) {
        return v.kind == Value::Kind::Bool ? Value::Bool(!v.b) : Value{};
    }
    Value Or(Cursor& c) {
        Value l = And(c);
        while (Word(c, "OR")) {
            const Value r = And(c);
            if (l.IsTrue() || r.IsTrue())
                l = Value::Bool(true);
            else if (l.kind == Value::Kind::Bool && r.kind == Value::Kind::Bool)
                l = Value::Bool(false);
            else
                l = {};
        }
        return l;
    }
    Value And(Cursor& c) {
        Value l = Negation(c);
        while (Word(c, "AND")) {
            const Value r = Negation(c);
            const bool lFalse = l.kind == Value::Kind::Bool && !l.b;
            const bool rFalse = r.kind == Value::Kind::Bool && !r.b;
            if (lFalse || rFalse)
                l = Value::Bool(false);
            else if (l.IsTrue() && r.IsTrue())
                l = Value::Bool(true);
            else
                l = {};
        }
        return l;
    }
    Value Negation(Cursor& c) {
        if (Word(c, "NOT")) return Not(Negation(c));
        return Comparison(c);
    }
    Value Comparison(Cursor& c) {
        Value l = Primary(c);
        if (Word(c, "IS")) {
            const bool negated = Word(c, "NOT");
            if (!Word(c, "NULL")) Fail(in_[c.p < c.end ? c.p : c.end], "expected NULL");
            const bool isNull = l.kind == Value::Kind::Null;
            return Value::Bool(negated ? !isNull : isNull);
        }
        static const char* const ops[] = {"=", "<>", "!=", "^=", "~=", "<=", ">=", "<", ">"};
        for (const char* op : ops) {
            if (!Op(c, op)) continue;
            const Value r = Primary(c);
            if (l.kind == Value::Kind::Null || r.kind == Value::Kind::Null) return {};
            int cmp = 0;
            if (l.kind == Value::Kind::Number && r.kind == Value::Kind::Number)
                cmp = l.n < r.n ? -1 : l.n > r.n ? 1 : 0;
            else if (l.kind == Value::Kind::Text && r.kind == Value::Kind::Text)
                cmp = l.s.compare(r.s);
            else if (l.kind == Value::Kind::Bool && r.kind == Value::Kind::Bool)
                cmp = int(l.b) - int(r.b);
            else
                return {};
            const std::string o = op;
            if (o == "=") return Value::Bool(cmp == 0);
            if (o == "<=") return Value::Bool(cmp <= 0);
            if (o == ">=") return Value::Bool(cmp >= 0);
            if (o == "<") return Value::Bool(cmp < 0);
            if (o == ">") return Value::Bool(cmp > 0);
            return Value::Bool(cmp != 0);
        }
        return l;
    }
    Value Primary(Cursor& c) {
        if (c.p >= c.end) Fail(in_[c.end], "incomplete $IF condition");
        const Token& t = in_[c.p];
        if (Op(c, "(")) {
            const Value v = Or(c);
            if (!Op(c, ")")) Fail(in_[c.p < c.end ? c.p : c.end], "expected ')' in a $IF condition");
            return v;
        }
        ++c.p;
        switch (t.kind) {
            case TokenKind::Number:
                return Value::Number(std::strtod(t.text.c_str(), nullptr));
            case TokenKind::String:
                return Value::Text(t.text.substr(1, t.text.size() - 2));
            case TokenKind::Inquiry:
                return Inquire(c.p - 1);
            case TokenKind::Identifier:
            case TokenKind::QuotedIdentifier:
                break;
            default:
                Fail(t, "unexpected '" + t.text + "' in a $IF condition");
        }
        if (t.upper == "TRUE") return Value::Bool(true);
        if (t.upper == "FALSE") return Value::Bool(false);
        if (t.upper == "NULL") return {};
        std::string name = t.upper;
        while (Op(c, ".")) {
            if (c.p >= c.end) Fail(t, "incomplete name in a $IF condition");
            name += "." + in_[c.p++].upper;
        }
        return Constant(name);
    }

    // DBMS_DB_VERSION of release 19.0; a constant of any other package is not known: NULL.
    static Value Constant(const std::string& name) {
        static const std::string prefix = "DBMS_DB_VERSION.";
        if (name.rfind(prefix, 0) != 0) return {};
        const std::string member = name.substr(prefix.size());
        if (member == "VERSION") return Value::Number(PlsqlPreprocessor::kVersion);
        if (member == "RELEASE") return Value::Number(PlsqlPreprocessor::kRelease);
        static const std::regex verLe(R"(VER_LE_(\d+)(?:_(\d+))?)");
        std::smatch m;
        if (!std::regex_match(member, m, verLe)) return {};
        const int version = std::atoi(m[1].str().substr(0, 6).c_str());
        const int release = m[2].matched ? std::atoi(m[2].str().substr(0, 6).c_str()) : -1;
        const int ourVersion = PlsqlPreprocessor::kVersion, ourRelease = PlsqlPreprocessor::kRelease;
        return Value::Bool(ourVersion < version ||
                           (ourVersion == version && (release < 0 || ourRelease <= release)));
    }
};

}  // namespace

std::vector<Token> PlsqlPreprocessor::Run(std::vector<Token> tokens) {
    bool any = false;
    for (const Token& t : tokens)
        if (t.kind == TokenKind::Directive || t.kind == TokenKind::Inquiry) any = true;
    if (!any) return tokens;
    return Impl(std::move(tokens)).Run();
}

}  // namespace qox::translator
