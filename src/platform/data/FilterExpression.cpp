#include "platform/data/FilterExpression.h"

#include "platform/data/Conversions.h"
#include "platform/data/DataSet.h"
#include "platform/data/RecordStore.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace qox::data {

enum class Op {
    Literal,
    Field,
    Not,
    Neg,
    And,
    Or,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Add,
    Sub,
    Mul,
    Div,
    Concat,
    IsNull,
    IsNotNull,
    Like,
    NotLike,
    In,
    NotIn,
    Func
};

struct FilterExpression::Node {
    Op op = Op::Literal;
    QVariant value;  // literal
    int field = -1;
    bool textField = false;
    QString func;
    std::vector<std::unique_ptr<Node>> args;
    std::unique_ptr<QRegularExpression> like;  // compiled when the pattern is a literal
};

namespace {

using Node = FilterExpression::Node;
using NodePtr = std::unique_ptr<Node>;

enum class Tok { End, Number, String, Ident, Op, LParen, RParen, Comma };

// The regular expression of a LIKE pattern ('%' any text, '_' one character).
QRegularExpression LikeToRegex(const QString& pattern, int options) {
    QString rx = "^";
    for (QChar c : pattern) {
        if (c == '%')
            rx += ".*";
        else if (c == '_')
            rx += ".";
        else
            rx += QRegularExpression::escape(QString(c));
    }
    rx += "$";
    QRegularExpression::PatternOptions o = QRegularExpression::DotMatchesEverythingOption;
    if (options & FilterCaseInsensitive) o |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(rx, o);
}

struct Token {
    Tok kind = Tok::End;
    QString text;
    int pos = 0;
};

class Parser {
public:
    Parser(const QString& text, const FieldDefs& fields, int options)
        : text_(text), fields_(fields), options_(options) {
        Advance();
    }

    NodePtr Parse() {
        NodePtr n = ParseOr();
        if (tok_.kind != Tok::End) Fail("unexpected '" + tok_.text + "'");
        return n;
    }

private:
    [[noreturn]] void Fail(const QString& what) const {
        throw DataError(QString("Filter expression error at position %1: %2 (%3)")
                            .arg(tok_.pos + 1)
                            .arg(what, text_));
    }

    void Advance() {
        const QString& s = text_;
        int i = pos_;
        while (i < s.size() && s[i].isSpace()) ++i;
        tok_ = Token{Tok::End, QString(), i};
        if (i >= s.size()) {
            pos_ = i;
            return;
        }
        QChar c = s[i];
        if (c.isDigit() || (c == '.' && i + 1 < s.size() && s[i + 1].isDigit())) {
            int j = i;
            while (j < s.size() && (s[j].isDigit() || s[j] == '.')) ++j;
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E') && j + 1 < s.size() &&
                (s[j + 1].isDigit() || ((s[j + 1] == '-' || s[j + 1] == '+') && j + 2 < s.size() &&
                                        s[j + 2].isDigit()))) {
                j += 2;
                while (j < s.size() && s[j].isDigit()) ++j;
            }
            tok_ = Token{Tok::Number, s.mid(i, j - i), i};
            pos_ = j;
            return;
        }
        if (c == '\'') {
            QString out;
            int j = i + 1;
            for (;;) {
                if (j >= s.size()) Fail("unterminated string");
                if (s[j] == '\'') {
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        out += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += s[j++];
            }
            tok_ = Token{Tok::String, out, i};
            pos_ = j + 1;
            return;
        }
        if (c == '[' || c == '"') {
            QChar close = c == '[' ? QChar(']') : QChar('"');
            int j = s.indexOf(close, i + 1);
            if (j < 0) Fail("unterminated name");
            tok_ = Token{Tok::Ident, s.mid(i + 1, j - i - 1), i};
            tok_.text.prepend(QChar(0x1));  // marks a quoted name: never a keyword
            pos_ = j + 1;
            return;
        }
        if (c.isLetter() || c == '_') {
            int j = i;
            while (j < s.size() &&
                   (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '.' || s[j] == '$'))
                ++j;
            tok_ = Token{Tok::Ident, s.mid(i, j - i), i};
            pos_ = j;
            return;
        }
        if (c == '(') {
            tok_ = Token{Tok::LParen, "(", i};
            pos_ = i + 1;
            return;
        }
        if (c == ')') {
            tok_ = Token{Tok::RParen, ")", i};
            pos_ = i + 1;
            return;
        }
        if (c == ',') {
            tok_ = Token{Tok::Comma, ",", i};
            pos_ = i + 1;
            return;
        }
        static const QStringList ops = {"<>", "<=", ">=", "!=", "||", "=",
                                        "<",  ">",  "+",  "-",  "*",  "/"};
        for (const QString& op : ops) {
            if (s.mid(i, op.size()) == op) {
                tok_ = Token{Tok::Op, op, i};
                pos_ = i + int(op.size());
                return;
            }
        }
        Fail(QString("unexpected character '%1'").arg(c));
    }

    bool IsKeyword(const char* word) const {
        return tok_.kind == Tok::Ident && tok_.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool IsOp(const char* op) const { return tok_.kind == Tok::Op && tok_.text == op; }

    static NodePtr Make(Op op, NodePtr a = nullptr, NodePtr b = nullptr) {
        auto n = std::make_unique<Node>();
        n->op = op;
        if (a) n->args.push_back(std::move(a));
        if (b) n->args.push_back(std::move(b));
        return n;
    }

    struct Infix {
        const char* text;
        Op op;
    };

    // Parses "operand (operator operand)*" for the operators of one level, left to right.
    NodePtr ParseLevel(NodePtr (Parser::*operand)(), std::initializer_list<Infix> operators,
                       bool keywords) {
        NodePtr left = (this->*operand)();
        for (;;) {
            const Infix* found = nullptr;
            for (const Infix& o : operators) {
                if (keywords ? IsKeyword(o.text) : IsOp(o.text)) {
                    found = &o;
                    break;
                }
            }
            if (!found) return left;
            Advance();
            left = Make(found->op, std::move(left), (this->*operand)());
        }
    }

    NodePtr ParseOr() { return ParseLevel(&Parser::ParseAnd, {{"or", Op::Or}}, true); }

    NodePtr ParseAnd() { return ParseLevel(&Parser::ParseNot, {{"and", Op::And}}, true); }

    NodePtr ParseNot() {
        if (IsKeyword("not")) {
            Advance();
            return Make(Op::Not, ParseNot());
        }
        return ParseComparison();
    }

    NodePtr ParseComparison() {
        NodePtr left = ParseAdditive();
        static const std::vector<std::pair<QString, Op>> cmp = {
            {"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt},
            {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        if (tok_.kind == Tok::Op) {
            for (const auto& [text, op] : cmp) {
                if (tok_.text == text) {
                    Advance();
                    return Make(op, std::move(left), ParseAdditive());
                }
            }
        }
        if (IsKeyword("is")) {
            Advance();
            bool negated = false;
            if (IsKeyword("not")) {
                negated = true;
                Advance();
            }
            if (!IsKeyword("null")) Fail("NULL expected");
            Advance();
            return Make(negated ? Op::IsNotNull : Op::IsNull, std::move(left));
        }
        bool negated = false;
        if (IsKeyword("not")) {
            negated = true;
            Advance();
        }
        if (IsKeyword("like")) {
            Advance();
            NodePtr n = Make(negated ? Op::NotLike : Op::Like, std::move(left), ParseAdditive());
            if (n->args[1]->op == Op::Literal) n->like = LikeRegex(n->args[1]->value.toString());
            return n;
        }
        if (IsKeyword("in")) {
            Advance();
            if (tok_.kind != Tok::LParen) Fail("( expected");
            Advance();
            NodePtr n = Make(negated ? Op::NotIn : Op::In, std::move(left));
            for (;;) {
                n->args.push_back(ParseAdditive());
                if (tok_.kind == Tok::Comma) {
                    Advance();
                    continue;
                }
                if (tok_.kind != Tok::RParen) Fail(") expected");
                Advance();
                break;
            }
            return n;
        }
        if (negated) Fail("LIKE or IN expected after NOT");
        return left;
    }

    std::unique_ptr<QRegularExpression> LikeRegex(const QString& pattern) const {
        return std::make_unique<QRegularExpression>(LikeToRegex(pattern, options_));
    }

    NodePtr ParseAdditive() {
        return ParseLevel(&Parser::ParseMultiplicative,
                          {{"+", Op::Add}, {"-", Op::Sub}, {"||", Op::Concat}}, false);
    }

    NodePtr ParseMultiplicative() {
        return ParseLevel(&Parser::ParseUnary, {{"*", Op::Mul}, {"/", Op::Div}}, false);
    }

    NodePtr ParseUnary() {
        if (IsOp("-")) {
            Advance();
            return Make(Op::Neg, ParseUnary());
        }
        if (IsOp("+")) Advance();
        return ParsePrimary();
    }

    NodePtr ParsePrimary() {
        Token t = tok_;
        switch (t.kind) {
            case Tok::Number: {
                Advance();
                auto n = Make(Op::Literal);
                bool ok = false;
                qlonglong i = t.text.toLongLong(&ok);
                if (ok)
                    n->value = i;
                else
                    n->value = t.text.toDouble();
                return n;
            }
            case Tok::String: {
                Advance();
                auto n = Make(Op::Literal);
                n->value = t.text;
                return n;
            }
            case Tok::LParen: {
                Advance();
                NodePtr n = ParseOr();
                if (tok_.kind != Tok::RParen) Fail(") expected");
                Advance();
                return n;
            }
            case Tok::Ident: {
                const bool quoted = t.text.startsWith(QChar(0x1));
                QString name = quoted ? t.text.mid(1) : t.text;
                Advance();
                if (!quoted && name.compare("null", Qt::CaseInsensitive) == 0)
                    return Make(Op::Literal);
                if (!quoted && name.compare("true", Qt::CaseInsensitive) == 0) {
                    auto n = Make(Op::Literal);
                    n->value = true;
                    return n;
                }
                if (!quoted && name.compare("false", Qt::CaseInsensitive) == 0) {
                    auto n = Make(Op::Literal);
                    n->value = false;
                    return n;
                }
                if (!quoted && tok_.kind == Tok::LParen) {
                    Advance();
                    auto n = Make(Op::Func);
                    n->func = name.toUpper();
                    static const QStringList known = {"UPPER", "LOWER",     "TRIM",   "LTRIM",
                                                      "RTRIM", "SUBSTRING", "SUBSTR", "LENGTH",
                                                      "LEN",   "COALESCE",  "NVL",    "IFNULL"};
                    if (!known.contains(n->func)) Fail("unknown function " + name);
                    if (tok_.kind != Tok::RParen) {
                        for (;;) {
                            n->args.push_back(ParseOr());
                            if (tok_.kind == Tok::Comma) {
                                Advance();
                                continue;
                            }
                            break;
                        }
                    }
                    if (tok_.kind != Tok::RParen) Fail(") expected");
                    Advance();
                    return n;
                }
                // A qualified name "T.FIELD" matches the field FIELD.
                for (int pass = 0; pass < 2; ++pass) {
                    QString wanted = pass == 0 ? name : name.section('.', -1);
                    for (size_t i = 0; i < fields_.size(); ++i) {
                        if (fields_[i].name.compare(wanted, Qt::CaseInsensitive) == 0) {
                            auto n = Make(Op::Field);
                            n->field = int(i);
                            n->textField = IsStringType(fields_[i].type);
                            return n;
                        }
                    }
                }
                throw DataError(QString("Field '%1' not found").arg(name));
            }
            default:
                Fail(t.kind == Tok::End ? "unexpected end" : "unexpected '" + t.text + "'");
        }
    }

    QString text_;
    const FieldDefs& fields_;
    int options_;
    int pos_ = 0;
    Token tok_;
};

struct Evaluator {
    const RecordStore& store;
    const uint8_t* row;
    int options;

    static bool Truth(const QVariant& v) {
        if (IsNullValue(v)) return false;
        try {
            return VariantToBool(v);
        } catch (const qox::Error&) {
            return false;
        }
    }

    QVariant Eval(const Node& n) const {
        switch (n.op) {
            case Op::Literal:
                return n.value;
            case Op::Field: {
                QVariant v = store.Read(row, n.field);
                if (v.typeId() == QMetaType::QDateTime && IsZeroDateTime(v.toDateTime()))
                    return QVariant();
                return v;
            }
            case Op::Not: {
                QVariant v = Eval(*n.args[0]);
                if (IsNullValue(v)) return QVariant();
                return !Truth(v);
            }
            case Op::And: {
                QVariant a = Eval(*n.args[0]);
                if (!IsNullValue(a) && !Truth(a)) return false;
                QVariant b = Eval(*n.args[1]);
                if (!IsNullValue(b) && !Truth(b)) return false;
                if (IsNullValue(a) || IsNullValue(b)) return QVariant();
                return true;
            }
            case Op::Or: {
                QVariant a = Eval(*n.args[0]);
                if (Truth(a)) return true;
                QVariant b = Eval(*n.args[1]);
                if (Truth(b)) return true;
                if (IsNullValue(a) || IsNullValue(b)) return QVariant();
                return false;
            }
            case Op::Eq:
            case Op::Ne:
            case Op::Lt:
            case Op::Gt:
            case Op::Le:
            case Op::Ge:
                return Compare(n);
            case Op::IsNull:
                return IsNullValue(Eval(*n.args[0]));
            case Op::IsNotNull:
                return !IsNullValue(Eval(*n.args[0]));
            case Op::Like:
            case Op::NotLike: {
                QVariant a = Eval(*n.args[0]);
                if (IsNullValue(a)) return QVariant();
                bool match;
                if (n.like) {
                    match = n.like->match(ValueToText(a)).hasMatch();
                } else {
                    QVariant p = Eval(*n.args[1]);
                    if (IsNullValue(p)) return QVariant();
                    match = LikeToRegex(ValueToText(p), options).match(ValueToText(a)).hasMatch();
                }
                return n.op == Op::Like ? match : !match;
            }
            case Op::In:
            case Op::NotIn: {
                QVariant a = Eval(*n.args[0]);
                if (IsNullValue(a)) return QVariant();
                bool found = false;
                for (size_t i = 1; i < n.args.size() && !found; ++i) {
                    QVariant b = Eval(*n.args[i]);
                    if (!IsNullValue(b) && SafeCompare(a, b) == 0) found = true;
                }
                return n.op == Op::In ? found : !found;
            }
            case Op::Neg: {
                QVariant a = Eval(*n.args[0]);
                if (IsNullValue(a)) return QVariant();
                if (a.metaType() == QMetaType::fromType<Bcd>())
                    return QVariant::fromValue(-a.value<Bcd>());
                if (a.typeId() == QMetaType::Double) return -a.toDouble();
                return -VariantToInt(a);
            }
            case Op::Add:
            case Op::Sub:
            case Op::Mul:
            case Op::Div:
            case Op::Concat:
                return Arithmetic(n);
            case Op::Func:
                return Function(n);
        }
        return QVariant();
    }

    int SafeCompare(const QVariant& a, const QVariant& b) const {
        return CompareVariants(a, b, options & FilterCaseInsensitive);
    }

    static bool IsNullLiteral(const Node& n) { return n.op == Op::Literal && IsNullValue(n.value); }

    QVariant Compare(const Node& n) const {
        // "X = NULL" and "X <> NULL" test for null, as the platform's filters read them.
        if ((n.op == Op::Eq || n.op == Op::Ne) &&
            (IsNullLiteral(*n.args[0]) || IsNullLiteral(*n.args[1]))) {
            const Node& other = IsNullLiteral(*n.args[0]) ? *n.args[1] : *n.args[0];
            const bool isNull = IsNullValue(Eval(other));
            return n.op == Op::Eq ? isNull : !isNull;
        }
        QVariant a = Eval(*n.args[0]), b = Eval(*n.args[1]);
        if (IsNullValue(a) || IsNullValue(b)) return QVariant();
        // 'abc*' matches by prefix (equality only), as the platform's filters do.
        if ((n.op == Op::Eq || n.op == Op::Ne) && !(options & FilterNoPartialCompare) &&
            n.args[1]->op == Op::Literal && b.typeId() == QMetaType::QString &&
            b.toString().endsWith('*') && a.typeId() == QMetaType::QString) {
            QString prefix = b.toString().chopped(1);
            bool match = a.toString().startsWith(prefix, (options & FilterCaseInsensitive)
                                                             ? Qt::CaseInsensitive
                                                             : Qt::CaseSensitive);
            return n.op == Op::Eq ? match : !match;
        }
        int c = SafeCompare(a, b);
        switch (n.op) {
            case Op::Eq:
                return c == 0;
            case Op::Ne:
                return c != 0;
            case Op::Lt:
                return c < 0;
            case Op::Gt:
                return c > 0;
            case Op::Le:
                return c <= 0;
            default:
                return c >= 0;
        }
    }

    static bool IsInt(const QVariant& v) {
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UInt:
            case QMetaType::Bool:
                return true;
            default:
                return false;
        }
    }

    QVariant Arithmetic(const Node& n) const {
        QVariant a = Eval(*n.args[0]), b = Eval(*n.args[1]);
        if (IsNullValue(a) || IsNullValue(b)) return QVariant();
        const bool text = a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
        if (n.op == Op::Concat || (n.op == Op::Add && text)) return ValueToText(a) + ValueToText(b);
        const bool decimal = a.metaType() == QMetaType::fromType<Bcd>() ||
                             b.metaType() == QMetaType::fromType<Bcd>();
        if (IsInt(a) && IsInt(b) && n.op != Op::Div) {
            qint64 x = a.toLongLong(), y = b.toLongLong();
            return n.op == Op::Add ? x + y : n.op == Op::Sub ? x - y : x * y;
        }
        if (decimal) {
            try {
                Bcd x = VariantToBcd(a), y = VariantToBcd(b);
                switch (n.op) {
                    case Op::Add:
                        return QVariant::fromValue(x + y);
                    case Op::Sub:
                        return QVariant::fromValue(x - y);
                    case Op::Mul:
                        return QVariant::fromValue(x * y);
                    default:
                        if (y.IsZero()) return QVariant();
                        return QVariant::fromValue(Bcd::Divide(x, y));
                }
            } catch (const qox::Error&) {
            }
        }
        double x = VariantToDouble(a), y = VariantToDouble(b);
        switch (n.op) {
            case Op::Add:
                return x + y;
            case Op::Sub:
                return x - y;
            case Op::Mul:
                return x * y;
            default:
                return y == 0 ? QVariant() : QVariant(x / y);
        }
    }

    QVariant Function(const Node& n) const {
        const QString& f = n.func;
        std::vector<QVariant> a;
        for (const auto& arg : n.args) a.push_back(Eval(*arg));
        if (f == "COALESCE" || f == "NVL" || f == "IFNULL") {
            for (const QVariant& v : a)
                if (!IsNullValue(v)) return v;
            return QVariant();
        }
        if (a.empty() || IsNullValue(a[0])) return QVariant();
        QString s = ValueToText(a[0]);
        if (f == "UPPER") return s.toUpper();
        if (f == "LOWER") return s.toLower();
        if (f == "TRIM") return s.trimmed();
        if (f == "LTRIM") {
            int i = 0;
            while (i < s.size() && s[i].isSpace()) ++i;
            return s.mid(i);
        }
        if (f == "RTRIM") {
            while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
            return s;
        }
        if (f == "LENGTH" || f == "LEN") return qlonglong(s.size());
        // SUBSTRING(text, start[, length]), 1-based.
        qint64 start = a.size() > 1 ? VariantToInt(a[1]) : 1;
        qint64 length = a.size() > 2 ? VariantToInt(a[2]) : s.size();
        if (start < 1) start = 1;
        return s.mid(qsizetype(start - 1), qsizetype(std::max<qint64>(0, length)));
    }
};

}  // namespace

FilterExpression::FilterExpression(const QString& text, const FieldDefs& fields, int options)
    : root_(Parser(text, fields, options).Parse()) {
    options_ = options;
}

FilterExpression::~FilterExpression() = default;

QVariant FilterExpression::Evaluate(const RecordStore& store, const uint8_t* row) const {
    return Evaluator{store, row, options_}.Eval(*root_);
}

bool FilterExpression::Matches(const RecordStore& store, const uint8_t* row) const {
    // An integer field against an integer ("Cod = 12", the commonest filter, which a detail
    // table gets again for every line of its master) is read without variants; a null field
    // matches neither.
    const Node& n = *root_;
    if ((n.op == Op::Eq || n.op == Op::Ne) && n.args[0]->op == Op::Field &&
        n.args[1]->op == Op::Literal && n.args[1]->value.typeId() == QMetaType::LongLong) {
        const int field = n.args[0]->field;
        const Storage storage = store.Col(field).storage;
        if (storage == Storage::Int16 || storage == Storage::Int32 || storage == Storage::Int64) {
            if (RecordStore::IsNull(row, field)) return false;
            const bool equal = store.ReadInt(row, field) == n.args[1]->value.toLongLong();
            return n.op == Op::Eq ? equal : !equal;
        }
    }
    return Evaluator::Truth(Evaluate(store, row));
}

}  // namespace qox::data
