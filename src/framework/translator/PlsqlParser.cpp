#include "PlsqlParser.h"

#include "PlsqlLexer.h"
#include "PlsqlPreprocessor.h"

#include <map>
#include <set>
#include <string_view>

namespace qox::translator {

namespace {

using Node = pugi::xml_node;

// Words that end an expression or a table reference where an alias could stand.
const std::set<std::string> kReserved = {
    "ALL",   "AND",     "AS",        "ASC",     "BEGIN",     "BETWEEN", "BULK",   "BY",
    "CASE",  "CONNECT", "CROSS",     "DECLARE", "DEFAULT",   "DELETE",  "DESC",   "DISTINCT",
    "ELSE",  "ELSIF",   "END",       "EXCEPT",  "EXCEPTION", "EXISTS",  "FETCH",  "FOR",
    "FROM",  "FULL",    "GROUP",     "HAVING",  "IN",        "INNER",   "INSERT", "INTERSECT",
    "INTO",  "IS",      "JOIN",      "KEEP",    "LEFT",      "LIKE",    "LIMIT",  "LOOP",
    "MERGE", "MINUS",   "NATURAL",   "NOT",     "NULLS",     "ON",      "OR",     "ORDER",
    "OUTER", "OVER",    "PARTITION", "RETURN",  "RETURNING", "RIGHT",   "SELECT", "SET",
    "START", "THEN",    "UNION",     "UPDATE",  "USING",     "VALUES",  "WHEN",   "WHERE",
    "WITH",  "LOG",     "MODEL",     "PIVOT",   "UNPIVOT",   "SAMPLE",  "NOWAIT", "WAIT",
    "OF",    "IF",      "WHILE"};

// Words that never start an operand.
const std::set<std::string> kNotAName = {
    "SELECT", "FROM",  "WHERE",  "INTO",      "THEN",    "ELSE",  "END",   "WHEN",      "AND",
    "OR",     "IS",    "IN",     "LIKE",      "BETWEEN", "BEGIN", "LOOP",  "GROUP",     "ORDER",
    "HAVING", "UNION", "MINUS",  "INTERSECT", "ON",      "JOIN",  "ELSIF", "EXCEPTION", "DECLARE",
    "AS",     "SET",   "VALUES", "BY",        "ASC",     "DESC"};

class Impl {
public:
    Impl(const std::string& source)
        : src_(source), toks_(PlsqlPreprocessor::Run(PlsqlLexer::Tokenize(source))) {}

    void Script(Node root) {
        while (!AtEnd()) {
            const size_t before = p_;
            if (IsOp(";") || IsOp("/")) {
                ++p_;
                continue;
            }
            Node last = root.last_child();
            TopStatement(root);
            if (p_ == before) Fail("unexpected text");
            // where each statement lies in the source: a file may hold several units
            for (Node s = last ? last.next_sibling() : root.first_child(); s; s = s.next_sibling()) {
                s.append_attribute("from") = toks_[before].start;
                s.append_attribute("to") = toks_[p_ - 1].end;
            }
        }
    }

private:
    const std::string& src_;
    std::vector<Token> toks_;
    size_t p_ = 0;
    int depth_ = 0;
    std::map<std::string, std::pair<size_t, size_t>>
        cursors_;  // cursor name -> token range of its query

    struct Depth {
        Impl& impl;
        explicit Depth(Impl& i) : impl(i) {
            if (++impl.depth_ > PlsqlParser::kMaxDepth) {
                --impl.depth_;
                throw ParseError("line " + std::to_string(impl.Cur().line) + ": nesting too deep");
            }
        }
        ~Depth() { --impl.depth_; }
    };

    // ---- token helpers
    const Token& Cur() const { return toks_[std::min(p_, toks_.size() - 1)]; }
    const Token& Peek(size_t k = 1) const { return toks_[std::min(p_ + k, toks_.size() - 1)]; }
    bool AtEnd() const { return Cur().kind == TokenKind::End; }
    // string_view: a literal's length is known where it is written, no strlen per test
    bool IsKw(std::string_view kw, size_t k = 0) const {
        const Token& t = Peek(k);
        return t.kind == TokenKind::Identifier && t.upper == kw;
    }
    bool IsOp(std::string_view op, size_t k = 0) const {
        const Token& t = Peek(k);
        return t.kind == TokenKind::Operator && t.text == op;
    }
    bool AcceptKw(std::string_view kw) {
        if (!IsKw(kw)) return false;
        ++p_;
        return true;
    }
    bool AcceptOp(std::string_view op) {
        if (!IsOp(op)) return false;
        ++p_;
        return true;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        const Token& t = Cur();
        std::string near =
            t.kind == TokenKind::End ? "end of text" : "'" + t.text.substr(0, 40) + "'";
        throw ParseError("line " + std::to_string(t.line) + ": " + what + " near " + near);
    }
    void ExpectKw(std::string_view kw) {
        if (!AcceptKw(kw)) Fail("expected " + std::string(kw));
    }
    void ExpectOp(std::string_view op) {
        if (!AcceptOp(op)) Fail("expected '" + std::string(op) + "'");
    }
    bool IsName(size_t k = 0) const {
        const Token& t = Peek(k);
        return t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedIdentifier;
    }
    std::string Raw(size_t fromTok, size_t toTok) const {  // tokens [from, to)
        toTok = std::min(toTok, toks_.size());
        if (toTok <= fromTok) return {};
        for (size_t i = fromTok; i < toTok; ++i) {
            if (!toks_[i].rewritten) continue;
            // conditional compilation changed the text here: the tokens as they are now
            std::string text;
            for (size_t k = fromTok; k < toTok; ++k) text += (k > fromTok ? " " : "") + toks_[k].text;
            return text;
        }
        return src_.substr(toks_[fromTok].start, toks_[toTok - 1].end - toks_[fromTok].start);
    }
    // END [word] [label] ;
    void End(const char* word = nullptr) {
        ExpectKw("END");
        if (word) ExpectKw(word);
        if (IsName()) ++p_;
        ExpectOp(";");
    }
    // A dotted name: a.b.c, with quoted parts kept as written.
    std::string DottedName() {
        if (!IsName()) Fail("expected a name");
        std::string name = Cur().text;
        ++p_;
        while (IsOp(".") && IsName(1)) {
            name += "." + Peek(1).text;
            p_ += 2;
        }
        return name;
    }
    // Skips to the ';' that ends the current statement (outside parentheses), consuming it.
    void SkipStatement() {
        int paren = 0;
        while (!AtEnd()) {
            if (IsOp("("))
                ++paren;
            else if (IsOp(")") && paren > 0)
                --paren;
            else if (IsOp(";") && paren == 0) {
                ++p_;
                return;
            }
            ++p_;
        }
    }
    // Skips a balanced parenthesised group starting at '('.
    void SkipParens() {
        int paren = 0;
        do {
            if (AtEnd()) Fail("missing ')'");
            if (IsOp("("))
                ++paren;
            else if (IsOp(")"))
                --paren;
            ++p_;
        } while (paren > 0);
    }
    static Node Text(Node parent, const char* name, const std::string& text) {
        Node n = parent.append_child(name);
        n.text().set(text.c_str());
        return n;
    }
    static Node FullName(Node parent, const char* holder, const std::string& name) {
        Node h = parent.append_child(holder);
        Text(h, "full_name", name);
        return h;
    }
    Node Stmt(Node parent, const char* type) {
        Node s = parent.append_child("statement");
        s.append_attribute("type") = type;
        s.append_attribute("line") = Cur().line;
        return s;
    }
    // A statement outside the vocabulary: its kind and its source text.
    void RawStatement(Node parent, const std::string& type) {
        const size_t from = p_;
        Node s = Stmt(parent, type.c_str());
        SkipStatement();
        Text(s, "raw", Raw(from, p_));
    }

    // ---- top level
    void TopStatement(Node root) {
        Depth d(*this);
        if (IsKw("CREATE")) {
            size_t k = 1;
            if (IsKw("OR", k) && IsKw("REPLACE", k + 1)) k += 2;
            while (IsKw("EDITIONABLE", k) || IsKw("NONEDITIONABLE", k) || IsKw("FORCE", k) ||
                   IsKw("NOFORCE", k))
                ++k;
            if (IsKw("PACKAGE", k)) {
                p_ += k;
                Package(root);
                return;
            }
            if (IsKw("FUNCTION", k) || IsKw("PROCEDURE", k)) {
                p_ += k;
                RoutineStatement(root, true);
                return;
            }
            if (IsKw("VIEW", k)) {
                p_ += k;
                View(root);
                return;
            }
            if (IsKw("TRIGGER", k)) {  // kept whole as a statement of its own kind
                const size_t from = p_;
                Node s = Stmt(root, "sstcreatetrigger");
                while (!AtEnd() && !IsKw("BEGIN") && !IsKw("DECLARE")) ++p_;
                Node scratch = root.append_child("scratch");
                Block(scratch);
                root.remove_child(scratch);
                Text(s, "raw", Raw(from, p_));
                return;
            }
            if (IsKw("TYPE", k) && IsKw("BODY", k + 1)) {  // methods of an object type
                const size_t from = p_;
                Node s = Stmt(root, "sstcreatetypebody");
                p_ += k + 2;
                DottedName();
                if (!AcceptKw("IS")) ExpectKw("AS");
                Node scratch = root.append_child("scratch");
                while (!AtEnd() && !IsKw("END")) {
                    const size_t before = p_;
                    while (IsKw("MEMBER") || IsKw("STATIC") || IsKw("FINAL") || IsKw("NOT") ||
                           IsKw("INSTANTIABLE") || IsKw("OVERRIDING") || IsKw("MAP") ||
                           IsKw("ORDER") || IsKw("CONSTRUCTOR"))
                        ++p_;
                    Declaration(scratch, false);
                    if (p_ == before) Fail("unexpected text in a type body");
                }
                root.remove_child(scratch);
                End();
                Text(s, "raw", Raw(from, p_));
                return;
            }
            RawStatement(root, "sstcreate");
            return;
        }
        Statement(root);
    }

    void Package(Node root) {
        ++p_;  // PACKAGE
        const bool body = AcceptKw("BODY");
        Node s = Stmt(root, "sstplsql_createpackage");
        Node pkg =
            s.append_child(body ? "create_package_body_statement" : "create_package_statement");
        FullName(pkg, "package_name", DottedName());
        UnitClauses();
        if (!AcceptKw("IS") && !AcceptKw("AS")) Fail("expected IS");
        Declarations(pkg.append_child("declare_section"), true);
        if (IsKw("BEGIN")) {  // initialisation part: kept as a statement of its own kind
            const size_t from = p_;
            ++p_;
            StatementList(root.append_child("scratch"), {"END"});
            root.remove_child(root.last_child());
            Node init = Stmt(pkg.child("declare_section"), "sstplsql_packageinit");
            Text(init, "raw", Raw(from, p_));
        }
        End();
    }

    void View(Node root) {
        ++p_;  // VIEW
        Node s = Stmt(root, "sstcreateview");
        Node v = s.append_child("create_view_statement");
        FullName(v, "view_name", DottedName());
        if (IsOp("(")) SkipParens();
        ExpectKw("AS");
        SelectStatement(v, "select_statement");
        if (AcceptKw("WITH")) {
            while (!AtEnd() && !IsOp(";")) ++p_;
        }
        AcceptOp(";");
    }

    // ---- declarations (package declaration parts and bodies, declare sections)
    void Declarations(Node section, bool packageLevel) {
        while (!AtEnd() && !IsKw("BEGIN") && !IsKw("END")) {
            const size_t before = p_;
            Declaration(section, packageLevel);
            if (p_ == before) Fail("unexpected text in declarations");
        }
    }

    void Declaration(Node section, bool packageLevel) {
        Depth d(*this);
        if (IsKw("FUNCTION") || IsKw("PROCEDURE")) {
            RoutineStatement(section, false);
        } else if (IsKw("CURSOR")) {
            CursorDeclaration(section);
        } else if (IsKw("TYPE")) {
            if (IsName(1) && IsKw("IS", 2) && IsKw("TABLE", 3) && IsKw("OF", 4)) {
                p_ += 1;
                Node s = Stmt(section, "sstplsql_tabletypedef");
                Node t = s.append_child("declare_nested_table_type");
                Text(t, "full_name", Cur().text);
                p_ += 4;
                const size_t from = p_;
                DataType();
                Text(t.append_child("element_type"), "value", Raw(from, p_));
                while (!AtEnd() && !IsOp(";")) ++p_;  // INDEX BY ...
                ExpectOp(";");
            } else {
                RawStatement(section,
                             IsKw("RECORD", 3) ? "sstplsql_recordtypedef" : "sstplsql_typedef");
            }
        } else if (IsKw("SUBTYPE")) {
            const size_t from = p_;
            Node s = Stmt(section, "sstplsql_subtypedecl");
            ++p_;
            Node st = s.append_child("subtype_declaration_statement");
            if (!IsName()) Fail("expected a name");
            FullName(st, "subtype_name", Cur().text);
            ++p_;
            ExpectKw("IS");
            const size_t tf = p_;
            DataType();
            Text(st.append_child("datatype"), "value", Raw(tf, p_));
            while (!AtEnd() && !IsOp(";")) ++p_;  // RANGE a .. b, NOT NULL
            ExpectOp(";");
            Text(s, "raw", Raw(from, p_));
        } else if (IsKw("PRAGMA")) {
            Pragma(section);
        } else if (IsName() && IsKw("EXCEPTION", 1) && IsOp(";", 2)) {
            Node s = Stmt(section, "sstplsql_exceptiondecl");
            FullName(s.append_child("exception_declaration_statement"), "exception_name", Cur().text);
            p_ += 3;
        } else if (IsName()) {
            Variable(section);
        } else {
            Fail("expected a declaration");
        }
        (void)packageLevel;
    }

    // PRAGMA EXCEPTION_INIT (name, number) gives its parts; other pragmas their kind.
    void Pragma(Node section) {
        const size_t from = p_;
        Node s = Stmt(section, "sstplsql_pragmadecl");
        Node pr = s.append_child("pragma_declaration_statement");
        ++p_;  // PRAGMA
        if (!IsName()) Fail("expected a pragma");
        const std::string kind = Cur().upper;
        pr.append_attribute("kind") = kind.c_str();
        ++p_;
        if (kind == "EXCEPTION_INIT") {
            ExpectOp("(");
            FullName(pr, "exception_name", DottedName());
            ExpectOp(",");
            std::string number = AcceptOp("-") ? "-" : "";
            if (Cur().kind != TokenKind::Number) Fail("expected an error number");
            Text(pr, "error_number", number + Cur().text);
            ++p_;
            ExpectOp(")");
            ExpectOp(";");
        } else {
            SkipStatement();
        }
        Text(s, "raw", Raw(from, p_));
    }

    // Clauses after a unit's name that change how it runs, not what it does: AUTHID,
    // ACCESSIBLE BY (...), DEFAULT COLLATION ..., SHARING = ..., DETERMINISTIC, PIPELINED,
    // PARALLEL_ENABLE (...), RESULT_CACHE RELIES_ON (...), AGGREGATE USING ...
    void UnitClauses() {
        for (;;) {
            if (AcceptKw("AUTHID") || AcceptKw("SHARING") || (IsKw("DEFAULT") && IsKw("COLLATION", 1))) {
                if (IsKw("COLLATION")) ++p_;
                AcceptOp("=");
                if (!IsName()) Fail("expected a name");
                ++p_;
            } else if (AcceptKw("ACCESSIBLE")) {
                ExpectKw("BY");
                if (!IsOp("(")) Fail("expected '('");
                SkipParens();
            } else if (AcceptKw("DETERMINISTIC") || AcceptKw("SQL_MACRO")) {
                if (IsOp("(")) SkipParens();
            } else if (AcceptKw("PIPELINED") || AcceptKw("AGGREGATE")) {
                if (AcceptKw("USING")) DottedName();
                AcceptKw("ROW") || AcceptKw("TABLE") || AcceptKw("POLYMORPHIC");
                if (AcceptKw("USING")) DottedName();
            } else if (AcceptKw("PARALLEL_ENABLE")) {
                if (IsOp("(")) SkipParens();
                if (AcceptKw("ORDER") || AcceptKw("CLUSTER")) {
                    DottedName();
                    ExpectKw("BY");
                    if (IsOp("(")) SkipParens();
                }
            } else if (AcceptKw("RESULT_CACHE")) {
                if (AcceptKw("RELIES_ON") && !IsOp("(")) Fail("expected '('");
                if (IsOp("(")) SkipParens();
            } else {
                return;
            }
        }
    }

    void Variable(Node section) {
        const std::string name = Cur().text;
        ++p_;
        const bool constant = AcceptKw("CONSTANT");
        Node s = Stmt(section, "sstplsql_vardecl");
        Node v = s.append_child(constant ? "constant_declaration_statement"
                                         : "variable_declaration_statement");
        FullName(v, constant ? "constant_name" : "variable_name", name);
        const size_t from = p_;
        DataType();
        Node dt = v.append_child("datatype");
        dt.append_attribute("type") = "";
        Text(dt, "value", Raw(from, p_));
        if (AcceptKw("NOT")) ExpectKw("NULL");
        if (AcceptOp(":=") || AcceptKw("DEFAULT")) Expression(v, "default_value");
        ExpectOp(";");
    }

    // A data type: name[.name][%TYPE|%ROWTYPE][(n[,m] [CHAR|BYTE])] and the multi-word forms.
    void DataType() {
        if (!IsName()) Fail("expected a data type");
        if (IsKw("REF") && IsKw("CURSOR", 1)) {
            p_ += 2;
            return;
        }
        DottedName();
        if (IsOp("%") && IsName(1)) p_ += 2;
        if (IsOp("(")) SkipParens();
        if (IsKw("CHARACTER") && IsKw("SET", 1)) {  // VARCHAR2 CHARACTER SET ANY_CS
            p_ += 2;
            DottedName();
            if (IsOp("%") && IsName(1)) p_ += 2;
        }
        static const std::set<std::string> more = {"PRECISION", "RAW",    "VARYING", "WITH",
                                                   "LOCAL",     "TIME",   "ZONE",    "TO",
                                                   "MONTH",     "SECOND", "DAY",     "YEAR"};
        while (Cur().kind == TokenKind::Identifier && more.count(Cur().upper)) {
            ++p_;
            if (IsOp("(")) SkipParens();
        }
    }

    void CursorDeclaration(Node section) {
        ++p_;  // CURSOR
        Node s = Stmt(section, "sst_cursordecl");
        Node c = s.append_child("cursor_declaration_statement");
        const std::string name = DottedName();
        FullName(c, "cursor_name", name);
        const bool params = IsOp("(");
        if (params) {
            Node list = c.append_child("parameter_declaration_list");
            ++p_;
            do {
                Parameter(list);
            } while (AcceptOp(","));
            ExpectOp(")");
        }
        if (AcceptKw("RETURN")) DataType();
        if (!AcceptKw("IS")) {  // a cursor declared without its query
            ExpectOp(";");
            return;
        }
        const size_t from = p_;
        SelectStatement(c, "select_statement");
        if (!params) cursors_[Upper(name)] = {from, p_};
        ExpectOp(";");
    }

    static std::string Upper(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
    }

    // FUNCTION or PROCEDURE at the cursor as a statement of `parent`; `create` for CREATE ... .
    void RoutineStatement(Node parent, bool create) {
        const bool function = IsKw("FUNCTION");
        Node s = Stmt(parent, function ? "sstplsql_createfunction" : "sstplsql_createprocedure");
        if (create)
            s = s.append_child(function ? "create_function_statement"
                                        : "create_procedure_statement");
        Routine(s, function, create);
    }

    // FUNCTION/PROCEDURE with its parameters and, for a body, its declarations and statements.
    // `holder` is the statement (or the CREATE wrapper) that receives the routine's element.
    void Routine(Node holder, bool function, bool create) {
        ++p_;  // FUNCTION / PROCEDURE
        const std::string name = DottedName();
        std::vector<std::pair<size_t, size_t>> params;
        Node paramList;
        Node tmp = holder.append_child("scratch");
        if (IsOp("(")) {
            paramList = tmp.append_child("parameter_declaration_list");
            ++p_;
            do {
                Parameter(paramList);
            } while (AcceptOp(","));
            ExpectOp(")");
        }
        std::string returnType;
        if (function) {
            ExpectKw("RETURN");
            const size_t from = p_;
            DataType();
            returnType = Raw(from, p_);
            if (IsKw("AS") && IsKw("RESULT", 1)) p_ += 2;  // a constructor: RETURN SELF AS RESULT
        }
        UnitClauses();
        const bool body = IsKw("IS") || IsKw("AS");
        const char* element = function ? (body || create ? "function_specification_statement"
                                                         : "function_declare_statement")
                                       : (body || create ? "procedure_specification_statement"
                                                         : "procedure_declare_statement");
        Node r = holder.append_child(element);
        FullName(r, function ? "function_name" : "procedure_name", name);
        if (function) {
            Node rt = r.append_child("return_datatype");
            rt.append_attribute("type") = "";
            Text(rt, "value", returnType);
        }
        if (paramList) r.append_move(paramList);
        holder.remove_child(tmp);
        if (!body) {
            ExpectOp(";");
            return;
        }
        ++p_;  // IS / AS
        if (IsKw("LANGUAGE") || IsKw("EXTERNAL")) {
            SkipStatement();
            return;
        }
        if (!IsKw("BEGIN")) Declarations(r.append_child("declaration_section"), false);
        ExpectKw("BEGIN");
        Body(r.append_child("body_statement_list"));
        End();
    }

    void Parameter(Node list) {
        Node prm = list.append_child("parameter_declaration");
        prm.append_attribute("line") = Cur().line;
        if (!IsName()) Fail("expected a parameter name");
        Node n = prm.append_child("name");
        Text(n, "full_name", Cur().text);
        ++p_;
        std::string mode;
        if (AcceptKw("IN")) mode = "IN";
        if (AcceptKw("OUT")) mode += mode.empty() ? "OUT" : " OUT";
        AcceptKw("NOCOPY");
        const size_t from = p_;
        DataType();
        Node dt = prm.append_child("datatype");
        dt.append_attribute("type") = "";
        Text(dt, "value", Raw(from, p_));
        if (!mode.empty()) Text(prm, "mode", mode);
        if (AcceptOp(":=") || AcceptKw("DEFAULT")) Expression(prm, "default_value");
    }

    // Statements up to END; an EXCEPTION part makes the list one nested block with its handlers.
    void Body(Node list) {
        StatementList(list, {"END", "EXCEPTION"});
        if (!IsKw("EXCEPTION")) return;
        Node st = Stmt(list, "sst_block_with_label");
        Node block = st.append_child("plsql_block_statement");
        Node inner = block.append_child("body_statement_list");
        while (list.first_child() != st) inner.append_move(list.first_child());
        Handlers(block);
    }

    void Handlers(Node block) {
        ExpectKw("EXCEPTION");
        Node clause = block.append_child("exception_clause");
        while (AcceptKw("WHEN")) {
            Node h = clause.append_child("exception_handler");
            Node names = h.append_child("exception_name_list");
            do {
                FullName(names, "objectName", DottedName());
            } while (AcceptKw("OR"));
            ExpectKw("THEN");
            StatementList(h.append_child("statement_list"), {"END", "WHEN"});
        }
    }

    // ---- statements
    void StatementList(Node list, std::initializer_list<const char*> enders) {
        for (;;) {
            if (AtEnd()) return;
            for (const char* e : enders)
                if (IsKw(e)) return;
            const size_t before = p_;
            Statement(list);
            if (p_ == before) Fail("unexpected text");
        }
    }

    // A statement with its labels: the last one names the statement (a loop or a block).
    void Statement(Node list) {
        std::string label;
        while (IsOp("<<")) {
            ++p_;
            if (IsName()) label = Cur().text;
            if (IsName()) ++p_;
            ExpectOp(">>");
        }
        Node before = list.last_child();
        StatementBody(list);
        Node made = before ? before.next_sibling() : list.first_child();
        if (!label.empty() && made) made.append_attribute("label") = label.c_str();
    }

    void StatementBody(Node list) {
        Depth d(*this);
        if (AtEnd()) return;
        const Token& t = Cur();
        if (t.kind == TokenKind::Operator && t.text == ";") {
            ++p_;
            return;
        }
        if (t.kind == TokenKind::Operator && t.text == "(") {  // a parenthesised query
            Node s = Stmt(list, "sstselect");
            SelectStatement(s, "select_statement");
            ExpectOp(";");
            return;
        }
        const bool bind =
            t.kind == TokenKind::Operator && t.text == ":" && IsName(1);  // :NEW.X := ...
        if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier && !bind)
            Fail("expected a statement");
        const std::string& k = t.upper;
        if (t.kind == TokenKind::Identifier) {
            if (k == "IF") return If(list);
            if (k == "CASE") return CaseStatement(list);
            if (k == "LOOP" || k == "WHILE" || k == "FOR") return Loop(list);
            if (k == "EXIT") return Exit(list);
            if (k == "RETURN") return Return(list);
            if (k == "RAISE") {
                ++p_;
                Node s = Stmt(list, "sstl_raisestmt");
                if (IsName()) FullName(s, "raise_statement", DottedName());
                ExpectOp(";");
                return;
            }
            if (k == "NULL" && IsOp(";", 1)) {
                Node s = Stmt(list, "sstplsql_procbasicstmt");
                Expression(s.append_child("plsql_basic_statement"), "expression");
                ExpectOp(";");
                return;
            }
            if (k == "BEGIN" || k == "DECLARE") return Block(list);
            if (k == "FORALL") return ForAll(list);
            if (k == "OPEN") return Open(list);
            if (k == "FETCH") return Fetch(list);
            if (k == "CLOSE") {
                ++p_;
                Node s = Stmt(list, "sst_closestmt");
                FullName(s.append_child("close_statement"), "cursor_name", DottedName());
                ExpectOp(";");
                return;
            }
            if (k == "EXECUTE" && IsKw("IMMEDIATE", 1)) return ExecuteImmediate(list);
            if (k == "SELECT" || k == "WITH") {
                Node s = Stmt(list, "sstselect");
                SelectStatement(s, "select_statement");
                ExpectOp(";");
                return;
            }
            if (k == "INSERT") return Insert(list);
            if (k == "UPDATE") return Update(list);
            if (k == "DELETE") return Delete(list);
            if (k == "MERGE") return Merge(list);
            if (k == "PROCEDURE" || k == "FUNCTION" || k == "CURSOR" || k == "TYPE" ||
                k == "PRAGMA") {
                Declaration(list, false);
                return;
            }
            static const std::set<std::string> rawKinds = {
                "COMMIT",  "ROLLBACK", "SAVEPOINT", "GOTO",  "CONTINUE", "PIPE",
                "SET",     "LOCK",     "ALTER",     "DROP",  "GRANT",    "TRUNCATE",
                "COMMENT", "CALL",     "EXPLAIN",   "REVOKE"};
            if (rawKinds.count(k)) {
                std::string type = "sst";
                for (char c : k) type += char(c - 'A' + 'a');
                RawStatement(list, type);
                return;
            }
        }
        // An assignment or a procedure call.
        const size_t from = p_;
        Node scratch = list.append_child("scratch");
        Node target = Expression(scratch, "left");
        if (AcceptOp(":=")) {
            Node s = list.insert_child_before("statement", scratch);
            s.append_attribute("type") = "sst_assignstmt";
            s.append_attribute("line") = toks_[from].line;
            Node a = s.append_child("assignment_statement");
            a.append_move(target);
            Expression(a, "right");
            list.remove_child(scratch);
            ExpectOp(";");
            return;
        }
        Node s = list.insert_child_before("statement", scratch);
        s.append_attribute("type") = "sstplsql_procbasicstmt";
        s.append_attribute("line") = toks_[from].line;
        Node b = s.append_child("plsql_basic_statement");
        target.set_name("expression");
        b.append_move(target);
        list.remove_child(scratch);
        if (!AcceptOp(";")) {
            p_ = from;
            Fail("expected ';'");
        }
    }

    void If(Node list) {
        ++p_;
        Node s = Stmt(list, "sst_ifstmt");
        Node i = s.append_child("if_statement");
        Expression(i, "condition");
        ExpectKw("THEN");
        StatementList(i.append_child("then_statement_list"), {"ELSIF", "ELSE", "END"});
        Node elsifs;
        while (AcceptKw("ELSIF")) {
            if (!elsifs) elsifs = i.append_child("elsif_clause_list");
            Node c = elsifs.append_child("elsif_clause");
            Expression(c, "condition");
            ExpectKw("THEN");
            StatementList(c.append_child("statement_list"), {"ELSIF", "ELSE", "END"});
        }
        if (AcceptKw("ELSE")) StatementList(i.append_child("else_statement_list"), {"END"});
        ExpectKw("END");
        ExpectKw("IF");
        ExpectOp(";");
    }

    // A simple CASE statement is written in the searched form: each WHEN compares the selector.
    void CaseStatement(Node list) {
        ++p_;
        Node s = Stmt(list, "sst_casestmt");
        Node c = s.append_child("case_expr");
        size_t selFrom = 0, selTo = 0;
        if (!IsKw("WHEN")) {
            selFrom = p_;
            SkipExpression(s);
            selTo = p_;
        }
        while (AcceptKw("WHEN")) {
            Node w = c.append_child("when_then_clause");
            if (selTo > selFrom) {
                Node e = w.append_child("search_expression");
                e.append_attribute("expr_type") = "simple_comparison_t";
                Node cmp = e.append_child("comparison_expr");
                cmp.append_attribute("type") = "=";
                const size_t save = p_;
                p_ = selFrom;
                Expression(cmp, "first_expr");
                p_ = save;
                Expression(cmp, "second_expr");
            } else {
                Expression(w, "search_expression");
            }
            ExpectKw("THEN");
            StatementList(w.append_child("else_statement_list"), {"WHEN", "ELSE", "END"});
        }
        if (AcceptKw("ELSE")) StatementList(c.append_child("statement_list"), {"END"});
        End("CASE");
    }

    void Loop(Node list) {
        Node s = Stmt(list, "sst_loopstmt");
        Node loop;
        if (AcceptKw("WHILE")) {
            loop = s.append_child("while_statement");
            Expression(loop, "condition");
        } else if (AcceptKw("FOR")) {
            if (!IsName()) Fail("expected a loop index");
            const std::string index = Cur().text;
            ++p_;
            ExpectKw("IN");
            const bool reverse = AcceptKw("REVERSE");
            if (IsQueryAhead()) {
                loop = s.append_child("cursor_for_loop_statement");
                FullName(loop, "record", index);
                ++p_;
                Node q = loop.append_child("select_statement");
                if (AcceptKw("WITH")) Ctes(q);
                QueryExpressionInto(q);
                ExpectOp(")");
            } else if (CursorThenLoop()) {
                // FOR r IN cursor: the cursor's own query when it takes no arguments
                loop = s.append_child("cursor_for_loop_statement");
                FullName(loop, "record", index);
                const std::string cursorName = DottedName();
                const std::string cursor = Upper(cursorName);
                bool args = false;
                FullName(loop, "cursor_name", cursorName);
                if (IsOp("(")) {
                    args = true;
                    CursorArguments(loop);
                }
                auto it = cursors_.find(cursor);
                if (it != cursors_.end() && !args) {
                    const size_t save = p_;
                    p_ = it->second.first;
                    Node q = loop.append_child("select_statement");
                    Node scratch = loop.append_child("scratch");
                    Node sel = SelectStatement(scratch, "select_statement");
                    for (Node c = sel.first_child(); c;) {  // query-expression shape for the loop
                        Node next = c.next_sibling();
                        if (std::string(c.name()) == "query_expression") {
                            for (pugi::xml_attribute a : c.attributes())
                                q.append_attribute(a.name()) = a.value();
                            while (Node g = c.first_child()) q.append_move(g);
                        } else {
                            q.append_move(c);
                        }
                        c = next;
                    }
                    loop.remove_child(scratch);
                    p_ = save;
                }
            } else {
                loop = s.append_child("for_loop_statement");
                if (reverse) loop.append_attribute("reverse") = "TRUE";
                FullName(loop, "index_name", index);
                Node b = loop.append_child("bounds_clause");
                Expression(b, "lower_bound");
                ExpectOp("..");
                Expression(b, "upper_bound");
            }
        } else {
            loop = s.append_child("loop_statement");
        }
        ExpectKw("LOOP");
        StatementList(loop.append_child("loop"), {"END"});
        End("LOOP");
    }

    // At [pkg.]cursor [(...)] LOOP: a loop over a declared cursor.
    bool CursorThenLoop() {
        if (!IsName()) return false;
        const size_t save = p_;
        bool loop = false;
        try {
            DottedName();
            if (IsOp("(")) SkipParens();
            loop = IsKw("LOOP");
        } catch (const ParseError&) {
        }
        p_ = save;
        return loop;
    }

    // At '(': whether a query follows, inside any number of parentheses.
    bool IsQueryAhead() const {
        size_t k = 0;
        while (IsOp("(", k)) ++k;
        return k > 0 && (IsKw("SELECT", k) || IsKw("WITH", k));
    }

    // (a, p => b) after a cursor's name: its arguments.
    void CursorArguments(Node parent) {
        Node list = parent.append_child("cursor_arguments");
        ExpectOp("(");
        if (!IsOp(")")) Arguments(list, Node());
        ExpectOp(")");
    }

    void Exit(Node list) {
        ++p_;
        Node s = Stmt(list, "sst_exitstmt");
        Node e = s.append_child("exit_statement");
        if (IsName() && !IsKw("WHEN")) {  // the loop's label
            Text(e, "label", Cur().text);
            ++p_;
        }
        if (AcceptKw("WHEN")) Expression(e, "condition");
        ExpectOp(";");
    }

    void Return(Node list) {
        ++p_;
        Node s = Stmt(list, "sst_returnstmt");
        Node r = s.append_child("return_statement");
        if (!IsOp(";")) Expression(r, "expression");
        ExpectOp(";");
    }

    void Block(Node list) {
        Node s = Stmt(list, "sst_block_with_label");
        Node b = s.append_child("plsql_block_statement");
        if (AcceptKw("DECLARE")) Declarations(b.append_child("declaration_section"), false);
        ExpectKw("BEGIN");
        StatementList(b.append_child("body_statement_list"), {"END", "EXCEPTION"});
        if (IsKw("EXCEPTION")) Handlers(b);
        End();
    }

    void ForAll(Node list) {
        ++p_;
        Node s = Stmt(list, "sstplsql_forallstmt");
        Node f = s.append_child("forall_statement");
        FullName(f, "index_name", DottedName());
        ExpectKw("IN");
        Node b = f.append_child("bounds_clause");
        if (IsKw("INDICES") || IsKw("VALUES")) {  // INDICES OF t [BETWEEN a AND b]
            const size_t from = p_;
            ++p_;
            ExpectKw("OF");
            DottedName();
            if (AcceptKw("BETWEEN")) {
                SkipExpression(b);
                ExpectKw("AND");
                SkipExpression(b);
            }
            Text(b, "collection_bounds", Raw(from, p_));
        } else {
            Expression(b, "lower_bound");
            ExpectOp("..");
            Expression(b, "upper_bound");
        }
        AcceptKw("SAVE") && AcceptKw("EXCEPTIONS");
        Node scratch = f.append_child("scratch");
        Statement(scratch);
        if (Node inner = scratch.first_child()) f.append_move(inner);
        f.remove_child(scratch);
    }

    void Open(Node list) {
        ++p_;
        const std::string name = DottedName();
        if (AcceptKw("FOR")) {
            Node s = Stmt(list, "sst_openforstmt");
            Node o = s.append_child("open_for_statement");
            FullName(o, "variable_name", name);
            if (IsKw("SELECT") || IsKw("WITH") || (IsOp("(") && IsKw("SELECT", 1))) {
                SelectStatement(o, "select_statement");
            } else {
                const size_t from = p_;
                SkipExpression(o);
                Text(o, "dynamic_string", Raw(from, p_));
            }
            if (AcceptKw("USING")) BindList(o.append_child("using_list"));
            ExpectOp(";");
            return;
        }
        Node s = Stmt(list, "sst_openstmt");
        Node open = s.append_child("open_statement");
        FullName(open, "cursor_name", name);
        if (IsOp("(")) CursorArguments(open);
        ExpectOp(";");
    }

    void Fetch(Node list) {
        ++p_;
        Node s = Stmt(list, "sst_fetchstmt");
        Node f = s.append_child("fetch_statement");
        FullName(f, "cursor_name", DottedName());
        const bool bulk = AcceptKw("BULK");
        if (bulk) ExpectKw("COLLECT");
        ExpectKw("INTO");
        Node into = f.append_child("into_list");
        if (bulk) into.append_attribute("bulk") = "TRUE";
        Expressions(into);
        if (AcceptKw("LIMIT")) Expression(f, "limit");
        ExpectOp(";");
    }

    void ExecuteImmediate(Node list) {
        p_ += 2;
        Node s = Stmt(list, "sstplsql_execimmestmt");
        Node e = s.append_child("execute_immediate_statement");
        Expression(e.append_child("dynamic_string"), "expression");
        const bool bulk = AcceptKw("BULK");
        if (bulk) ExpectKw("COLLECT");
        if (AcceptKw("INTO")) {
            Node into = e.append_child("into_list");
            if (bulk) into.append_attribute("bulk") = "TRUE";
            Expressions(into.append_child("expression_list"));
        }
        if (AcceptKw("USING")) BindList(e.append_child("using_list"));
        if (IsKw("RETURNING") || IsKw("RETURN")) Returning(e, false);
        ExpectOp(";");
    }

    // Bind values of USING, in the order of the placeholders, each with its mode when written.
    void BindList(Node list) {
        do {
            std::string mode;
            if (AcceptKw("IN")) mode = "IN";
            if (AcceptKw("OUT")) mode += mode.empty() ? "OUT" : " OUT";
            Node x = Expression(list, "expression");
            if (!mode.empty()) x.append_attribute("mode") = mode.c_str();
        } while (AcceptOp(","));
    }

    // RETURNING [values] [BULK COLLECT] INTO targets: `values` false for the dynamic form.
    void Returning(Node parent, bool values) {
        ++p_;  // RETURNING / RETURN
        Node r = parent.append_child("returning_clause");
        if (values) Expressions(r.append_child("expression_list"));
        const bool bulk = AcceptKw("BULK");
        if (bulk) ExpectKw("COLLECT");
        ExpectKw("INTO");
        Node into = r.append_child("into_list");
        if (bulk) into.append_attribute("bulk") = "TRUE";
        Expressions(into);
    }

    // ---- DML
    Node NamedTable(Node parent) {
        Node r = parent.append_child("named_table_reference");
        std::string name = DottedName();
        if (AcceptOp("@")) name += "@" + DottedName();
        Text(r.append_child("table_name"), "full_name", name);
        Alias(r);
        return r;
    }

    // [AS] alias, when the next word can be one.
    void Alias(Node parent) {
        const bool as = IsKw("AS");
        const size_t k = as ? 1 : 0;
        const Token& t = Peek(k);
        const bool ok = t.kind == TokenKind::QuotedIdentifier ||
                        (t.kind == TokenKind::Identifier && !kReserved.count(t.upper));
        if (!ok) return;
        p_ += k;
        Node a = parent.append_child("alias_clause");
        a.append_attribute("with_as") = as ? "TRUE" : "FALSE";
        FullName(a, "object_name", Cur().text);
        ++p_;
    }

    void Insert(Node list) {
        if (IsKw("ALL", 1) || IsKw("FIRST", 1) || IsKw("WHEN", 1)) {  // one row into several tables
            RawStatement(list, "sstinsert_multitable");
            return;
        }
        ++p_;
        ExpectKw("INTO");
        Node s = Stmt(list, "sstinsert");
        Node ins = s.append_child("insert_statement");
        NamedTable(ins.append_child("target_table"));
        if (IsOp("(") && !IsKw("SELECT", 1) && !IsKw("WITH", 1)) {
            ++p_;
            ColumnList(ins, "column_list");
        }
        if (AcceptKw("VALUES")) {
            if (IsOp("("))
                RowValues(ins.append_child("insert_values"));
            else  // VALUES r: the fields of a record
                Expression(ins.append_child("insert_values"), "record");
        } else {
            const bool paren = AcceptOp("(");
            Node q = ins.append_child("insert_query");
            if (AcceptKw("WITH")) Ctes(q);
            QueryExpressionInto(q);
            if (paren) ExpectOp(")");
        }
        DmlEnd(ins);
    }

    void Update(Node list) {
        ++p_;
        Node s = Stmt(list, "sstupdate");
        Node u = s.append_child("update_statement");
        Node target = u.append_child("target_table");
        TableOrQuery(target);
        ExpectKw("SET");
        do {
            if (IsOp("(")) {  // SET (a, b) = (query): kept as source text
                const size_t from = p_;
                SkipParens();
                ExpectOp("=");
                SkipExpression(u);
                RawExpression(u, "set_clause", from, p_);
                continue;
            }
            Assignment(u, "set_clause");
        } while (AcceptOp(","));
        if (AcceptKw("WHERE")) Expression(u.append_child("where_clause"), "condition");
        DmlEnd(u);
    }

    void Delete(Node list) {
        ++p_;
        AcceptKw("FROM");
        Node s = Stmt(list, "sstdelete");
        Node d = s.append_child("delete_statement");
        NamedTable(d.append_child("target_table"));
        if (AcceptKw("WHERE")) Expression(d.append_child("where_clause"), "condition");
        DmlEnd(d);
    }

    void Merge(Node list) {
        ++p_;
        ExpectKw("INTO");
        Node s = Stmt(list, "sstmerge");
        Node m = s.append_child("merge_statement");
        NamedTable(m.append_child("target_table"));
        ExpectKw("USING");
        Node src = m.append_child("source_table");
        TableOrQuery(src);
        ExpectKw("ON");
        ExpectOp("(");
        Expression(m, "search_condition");
        ExpectOp(")");
        while (AcceptKw("WHEN")) {
            Node action = m.append_child("merge_action");
            if (AcceptKw("MATCHED")) {
                ExpectKw("THEN");
                ExpectKw("UPDATE");
                ExpectKw("SET");
                Node up = action.append_child("merge_update_action");
                do {
                    Assignment(up, "assignment_set_clause");
                } while (AcceptOp(","));
                if (AcceptKw("WHERE")) Expression(up, "where_condition");
                if (AcceptKw("DELETE")) {
                    ExpectKw("WHERE");
                    Expression(up, "delete_condition");
                }
            } else {
                ExpectKw("NOT");
                ExpectKw("MATCHED");
                ExpectKw("THEN");
                ExpectKw("INSERT");
                Node ins = action.append_child("merge_insert_action");
                if (AcceptOp("(")) ColumnList(ins, "column_list_reference");
                ExpectKw("VALUES");
                RowValues(ins);
                if (AcceptKw("WHERE")) Expression(ins, "where_condition");
            }
        }
        ExpectOp(";");
    }

    // expression, expression, ... each appended to `list` as "expression".
    void Expressions(Node list) {
        do {
            Expression(list, "expression");
        } while (AcceptOp(","));
    }

    // The end of INSERT, UPDATE and DELETE: RETURNING ... INTO and LOG ERRORS ...
    void DmlEnd(Node dml) {
        if (IsKw("RETURNING") || IsKw("RETURN")) Returning(dml, true);
        if (IsKw("LOG") && IsKw("ERRORS", 1)) {
            const size_t from = p_;
            while (!AtEnd() && !IsOp(";")) IsOp("(") ? SkipParens() : void(++p_);
            Text(dml, "log_errors_clause", Raw(from, p_));
        }
        ExpectOp(";");
    }

    // name = expression, as an element `clause` of `parent`.
    void Assignment(Node parent, const char* clause) {
        Node c = parent.append_child(clause);
        c.append_attribute("expr_type") = "assignment_t";
        Node a = c.append_child("assignment_expr");
        a.append_attribute("operator") = "=";
        Name(a, "first_expr");
        ExpectOp("=");
        Expression(a, "second_expr");
    }

    // A named table, or a parenthesised query with its alias.
    void TableOrQuery(Node holder) {
        if (IsOp("(")) {
            Node q = SelectStatement(holder, "query_table_reference");
            Alias(q);
        } else {
            NamedTable(holder);
        }
    }

    // The names after '(' up to the closing ')'.
    void ColumnList(Node parent, const char* name) {
        Node cols = parent.append_child(name);
        do {
            FullName(cols, "objectName", DottedName());
        } while (AcceptOp(","));
        ExpectOp(")");
    }

    // (expression, ...) of VALUES.
    void RowValues(Node parent) {
        Node row = parent.append_child("row_values");
        ExpectOp("(");
        Expressions(row);
        ExpectOp(")");
    }

    // Parses an expression only to step over it.
    void SkipExpression(Node at) {
        Node scratch = at.append_child("scratch");
        Expression(scratch, "x");
        at.remove_child(scratch);
    }

    // ---- queries
    // At '(': ( [WITH ...] query ) into `holder`, its query expression marked as parenthesised.
    void ParenthesisedQuery(Node holder) {
        ++p_;
        if (AcceptKw("WITH")) Ctes(holder);
        Node qe = holder.append_child("query_expression");
        QueryExpressionInto(qe);
        ExpectOp(")");
        if (!qe.attribute("is_parenthesis")) qe.append_attribute("is_parenthesis") = "TRUE";
    }

    // A select-statement element: [cte_list] query_expression.
    Node SelectStatement(Node parent, const char* name) {
        Depth d(*this);
        Node s = parent.append_child(name);
        if (AcceptKw("WITH")) Ctes(s);
        QueryExpressionInto(s.append_child("query_expression"));
        return s;
    }

    void Ctes(Node parent) {
        Node list = parent.append_child("cte_list");
        do {
            Node c = list.append_child("cte");
            FullName(c, "expression_name", DottedName());
            if (IsOp("(")) SkipParens();  // column names
            ExpectKw("AS");
            if (!IsOp("(")) Fail("expected '('");
            Node s = c.append_child("select_statement");
            QueryExpressionInto(s.append_child("query_expression"));
        } while (AcceptOp(","));
    }

    // Fills a query-expression element: query_specification or binary_query_expression.
    void QueryExpressionInto(Node e) {
        Depth d(*this);
        QueryTermInto(e);
        for (;;) {
            std::string op;
            if (IsKw("UNION"))
                op = "UNION";
            else if (IsKw("INTERSECT"))
                op = "INTERSECT";
            else if (IsKw("MINUS"))
                op = "MINUS";
            else if (IsKw("EXCEPT"))
                op = "EXCEPT";
            else
                break;
            ++p_;
            const bool all = AcceptKw("ALL");
            Node bin = e.append_child("binary_query_expression");
            bin.append_attribute("set_operator") = op.c_str();
            bin.append_attribute("is_all") = all ? "TRUE" : "FALSE";
            Node first = bin.append_child("first_query_expression");
            for (Node c = e.first_child(); c != bin;) {
                Node next = c.next_sibling();
                first.append_move(c);
                c = next;
            }
            if (pugi::xml_attribute a = e.attribute("is_parenthesis")) {
                first.append_attribute("is_parenthesis") = a.value();
                e.remove_attribute(a);
            }
            QueryTermInto(bin.append_child("second_query_expression"));
        }
        // after a parenthesised operand: the order and the rows of the whole query
        if (IsKw("ORDER") && IsKw("BY", 1)) {
            p_ += 2;
            OrderBy(e.append_child("order_by_clause"));
        }
        RowLimiting(e);
    }

    // OFFSET n ROWS and FETCH FIRST n ROWS ONLY, kept as written: PostgreSQL reads the same.
    void RowLimiting(Node e) {
        if (!(IsKw("OFFSET") || (IsKw("FETCH") && (IsKw("FIRST", 1) || IsKw("NEXT", 1))))) return;
        const size_t from = p_;
        if (AcceptKw("OFFSET")) {
            SkipExpression(e);
            AcceptKw("ROW") || AcceptKw("ROWS");
        }
        if (AcceptKw("FETCH")) {
            if (!AcceptKw("FIRST")) ExpectKw("NEXT");
            if (!IsKw("ROW") && !IsKw("ROWS")) SkipExpression(e);
            AcceptKw("PERCENT");
            if (!AcceptKw("ROW")) ExpectKw("ROWS");
            if (!AcceptKw("ONLY")) {
                ExpectKw("WITH");
                ExpectKw("TIES");
            }
        }
        Text(e, "row_limiting_clause", Raw(from, p_));
    }

    void QueryTermInto(Node e) {
        Depth d(*this);
        if (AcceptOp("(")) {
            QueryExpressionInto(e);
            ExpectOp(")");
            if (e.attribute("is_parenthesis")) {  // ((query)): one more level
                return;
            }
            e.append_attribute("is_parenthesis") = "TRUE";
            return;
        }
        QuerySpecification(e.append_child("query_specification"));
    }

    void QuerySpecification(Node q) {
        ExpectKw("SELECT");
        if (AcceptKw("DISTINCT") || AcceptKw("UNIQUE")) q.append_child("distinct_clause");
        AcceptKw("ALL");
        Node list = q.append_child("select_list");
        do {
            Node rc = list.append_child("result_column");
            size_t star = 0;
            while (IsName(star) && IsOp(".", star + 1)) star += 2;
            if (IsOp("*", star)) {  // *, t.*, s.t.*
                RawExpression(rc, "expression", p_, p_ + star + 1);
                p_ += star + 1;
            } else {
                Expression(rc, "expression");
                Alias(rc);
            }
        } while (AcceptOp(","));
        if (AcceptKw("BULK")) ExpectKw("COLLECT");
        if (AcceptKw("INTO")) {
            Node into = q.append_child("into_list");
            Expressions(into);
        }
        if (AcceptKw("FROM")) From(q.append_child("from_clause"));
        for (;;) {
            if (AcceptKw("WHERE")) {
                Expression(q.append_child("where_clause"), "condition");
            } else if (IsKw("START") || IsKw("CONNECT")) {
                Node h = q.child("hierarchial_clause");
                if (!h) {
                    h = q.append_child("hierarchial_clause");
                    h.append_attribute("line") = Cur().line;
                }
                if (AcceptKw("START")) {
                    ExpectKw("WITH");
                    Expression(h.append_child("start_with_clause"), "expression");
                } else {
                    ++p_;
                    ExpectKw("BY");
                    AcceptKw("NOCYCLE");
                    Expression(h.append_child("connect_by_clause"), "expression");
                }
            } else if (IsKw("GROUP") && IsKw("BY", 1)) {
                p_ += 2;
                Node g = q.append_child("group_by_clause");
                do {
                    Node ge = g.append_child("grouping_element");
                    if (IsKw("ROLLUP") && IsOp("(", 1)) {
                        p_ += 2;
                        Node r = ge.append_child("rollup_list");
                        Expressions(r);
                        ExpectOp(")");
                    } else {
                        Expression(ge, "grouping_expression");
                    }
                } while (AcceptOp(","));
            } else if (AcceptKw("HAVING")) {
                Expression(q, "having_clause");
            } else if (IsKw("ORDER") && (IsKw("BY", 1) || (IsKw("SIBLINGS", 1) && IsKw("BY", 2)))) {
                p_ += IsKw("SIBLINGS", 1) ? 3 : 2;
                OrderBy(q.append_child("order_by_clause"));
                RowLimiting(q);
            } else if (IsKw("FOR") && IsKw("UPDATE", 1)) {
                p_ += 2;
                q.append_child("for_update_clause");
                if (AcceptKw("OF")) {
                    do {
                        DottedName();
                    } while (AcceptOp(","));
                }
                if (AcceptKw("WAIT")) ++p_;
                AcceptKw("NOWAIT");
                if (AcceptKw("SKIP")) ExpectKw("LOCKED");
            } else {
                break;
            }
        }
    }

    void OrderBy(Node clause) {
        do {
            Node item = clause.append_child("order_by_item");
            Expression(item, "sort_key");
            std::string order;
            if (AcceptKw("ASC"))
                order = "ASC";
            else if (AcceptKw("DESC"))
                order = "DESC";
            if (AcceptKw("NULLS")) {
                order += order.empty() ? "NULLS " : " NULLS ";
                if (!IsKw("FIRST") && !IsKw("LAST")) Fail("expected FIRST or LAST");
                order += Cur().upper;
                ++p_;
            }
            item.append_attribute("sort_order") = order.empty() ? "none" : order.c_str();
        } while (AcceptOp(","));
    }

    void From(Node clause) {
        do {
            Node tr = clause.append_child("table_reference");
            TablePrimary(tr);
            for (;;) {
                std::string type;
                if (IsKw("JOIN"))
                    type = "inner";
                else if (IsKw("INNER") && IsKw("JOIN", 1))
                    type = "inner";
                else if (IsKw("LEFT"))
                    type = "leftouter";
                else if (IsKw("RIGHT"))
                    type = "right";
                else if (IsKw("FULL"))
                    type = "full";
                else if (IsKw("CROSS") && IsKw("JOIN", 1))
                    type = "cross";
                else
                    break;
                if (!IsKw("JOIN")) ++p_;  // INNER / LEFT / RIGHT / FULL / CROSS
                AcceptKw("OUTER");
                ExpectKw("JOIN");
                Node first = tr.append_child("first_table_reference");
                Node jt;
                for (Node c = tr.first_child(); c != first;) {
                    Node next = c.next_sibling();
                    first.append_move(c);
                    c = next;
                }
                first.append_attribute("type") = tr.attribute("type").value();
                tr.attribute("type").set_value("join");
                jt = tr.append_child("joined_table");
                jt.append_attribute("type") = type.c_str();
                jt.append_move(first);
                Node second = jt.append_child("second_table_reference");
                TablePrimary(second);
                if (AcceptKw("ON")) {
                    Expression(jt, "join_condition");
                } else if (IsKw("USING")) {
                    const size_t from = p_;
                    ++p_;
                    SkipParens();
                    Text(jt, "join_using", Raw(from, p_));
                }
            }
        } while (AcceptOp(","));
    }

    // One table of a FROM list into `holder` (which gets the "type" attribute).
    void TablePrimary(Node holder) {
        Depth d(*this);
        pugi::xml_attribute type =
            holder.attribute("type") ? holder.attribute("type") : holder.append_attribute("type");
        const bool lateral = IsKw("LATERAL") && IsOp("(", 1);
        if (lateral) ++p_;
        if (IsOp("(") && (IsKw("SELECT", 1) || IsKw("WITH", 1) || IsOp("(", 1))) {
            type.set_value("subquery");
            Node q = SelectStatement(holder, "query_table_reference");
            if (lateral) q.append_attribute("lateral") = "TRUE";
            Alias(q);
            return;
        }
        if (FunctionAhead()) {  // TABLE(collection), XMLTABLE(...), a table function
            type.set_value("function");
            Node f = holder.append_child("function_table_reference");
            Expression(f, "expression");
            if (AcceptOp("(+)")) f.append_attribute("outer_join") = "TRUE";
            Alias(f);
            return;
        }
        type.set_value("objectname");
        NamedTable(holder);
    }

    // At name[.name...] '(' (from token k on): a call.
    bool FunctionAhead(size_t k = 0) const {
        if (!IsName(k)) return false;
        ++k;
        while (IsOp(".", k) && IsName(k + 1)) k += 2;
        return IsOp("(", k);
    }

    // ---- expressions
    // Each builder appends one expression element named `name` to `parent` and returns it.
    Node Expression(Node parent, const char* name) {
        Depth d(*this);
        Node left = And(parent, name);
        while (IsKw("OR")) {
            ++p_;
            Node bin = Binary(parent, name, left, "logical_or_t", "binary_expr", "OR");
            And(bin.first_child(), "second_expr");
            left = bin;
        }
        return left;
    }

    // Wraps `left` (already under parent as `name`) into a new element of the given kind.
    Node Binary(Node parent, const char* name, Node left, const char* kind, const char* inner,
                const char* op) {
        Node n = parent.insert_child_before(name, left);
        n.append_attribute("expr_type") = kind;
        Node in = n.append_child(inner);
        if (op) in.append_attribute("operator") = op;
        left.set_name("first_expr");
        in.append_move(left);
        return n;
    }

    Node And(Node parent, const char* name) {
        Depth d(*this);
        Node left = Not(parent, name);
        while (IsKw("AND")) {
            ++p_;
            Node bin = Binary(parent, name, left, "logical_and_t", "binary_expr", "AND");
            Not(bin.first_child(), "second_expr");
            left = bin;
        }
        return left;
    }

    Node Not(Node parent, const char* name) {
        Depth d(*this);
        if (IsKw("NOT")) {
            ++p_;
            Node n = parent.append_child(name);
            n.append_attribute("expr_type") = "logical_not_t";
            Not(n.append_child("not_expr"), "first_expr");
            return n;
        }
        return Comparison(parent, name);
    }

    Node Comparison(Node parent, const char* name) {
        Depth d(*this);
        Node left = Additive(parent, name);
        for (;;) {
            static const char* const ops[] = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="};
            const char* found = nullptr;
            for (const char* op : ops)
                if (IsOp(op)) found = op;
            if (found) {
                ++p_;
                std::string op = found;
                if (op == "^=" || op == "~=") op = "<>";
                Node n =
                    Binary(parent, name, left, "simple_comparison_t", "comparison_expr", nullptr);
                n.first_child().append_attribute("type") = op.c_str();
                if (IsKw("ANY") || IsKw("ALL") || IsKw("SOME")) {
                    const size_t from = p_;
                    ++p_;
                    SkipParens();
                    RawExpression(n.first_child(), "second_expr", from, p_);
                } else {
                    Additive(n.first_child(), "second_expr");
                }
                left = n;
                continue;
            }
            if (IsKw("IS")) {
                ++p_;
                const bool neg = AcceptKw("NOT");
                if (AcceptKw("NULL")) {
                    Node n = Binary(parent, name, left, "null_t", "null_expr", nullptr);
                    n.first_child().append_attribute("not") = neg ? "TRUE" : "FALSE";
                    left = n;
                } else {
                    left = CollectionTest(parent, name, left, neg ? "IS NOT " : "IS ");
                }
                continue;
            }
            const bool neg = IsKw("NOT") && (IsKw("LIKE", 1) || IsKw("IN", 1) ||
                                             IsKw("BETWEEN", 1) || IsKw("MEMBER", 1) ||
                                             IsKw("SUBMULTISET", 1));
            const size_t k = neg ? 1 : 0;
            if (IsKw("MEMBER", k) || IsKw("SUBMULTISET", k)) {  // x [NOT] MEMBER [OF] collection
                std::string op = std::string(neg ? "NOT " : "") + Peek(k).upper;
                p_ += k + 1;
                if (AcceptKw("OF")) op += " OF";
                Node n = Binary(parent, name, left, "collection_condition_t",
                                "collection_condition_expr", op.c_str());
                n.first_child().append_attribute("line") = Cur().line;
                Additive(n.first_child(), "second_expr");
                left = n;
                continue;
            }
            if (IsKw("LIKE", k)) {
                p_ += k + 1;
                Node n = Binary(parent, name, left, "pattern_matching_t", "like_expr", nullptr);
                if (neg) n.first_child().append_attribute("not") = "TRUE";
                Additive(n.first_child(), "second_expr");
                if (AcceptKw("ESCAPE")) Additive(n.first_child(), "escape_expr");
                left = n;
                continue;
            }
            if (IsKw("BETWEEN", k)) {
                p_ += k + 1;
                Node n = Binary(parent, name, left, "between_t", "between_expr", nullptr);
                if (neg) n.first_child().append_attribute("not") = "TRUE";
                Additive(n.first_child(), "second_expr");
                ExpectKw("AND");
                Additive(n.first_child(), "third_expr");
                left = n;
                continue;
            }
            if (IsKw("IN", k)) {
                p_ += k + 1;
                Node n = Binary(parent, name, left, "in_t", "in_expr", nullptr);
                if (neg) n.first_child().append_attribute("not") = "TRUE";
                if (!IsOp("(")) {  // IN 'x': a list of one
                    Node one = n.first_child().append_child("second_expr");
                    one.append_attribute("expr_type") = "list_t";
                    Additive(one.append_child("list_expr").append_child("expression_list"),
                             "expression");
                } else if (IsKw("SELECT", 1) || IsKw("WITH", 1)) {
                    Node sq = n.first_child().append_child("second_expr");
                    sq.append_attribute("expr_type") = "subquery_t";
                    ParenthesisedQuery(sq.append_child("subquery_expr"));
                } else {
                    ++p_;
                    List(n.first_child(), "second_expr");
                }
                left = n;
                continue;
            }
            return left;
        }
    }

    // After IS [NOT]: EMPTY, A SET, NAN, INFINITE or OF [TYPE] (types) of an Oracle collection,
    // object or number; the element replaces `left` under `parent`.
    Node CollectionTest(Node parent, const char* name, Node left, std::string op) {
        const int line = Cur().line;
        std::string types;
        if (AcceptKw("EMPTY")) {
            op += "EMPTY";
        } else if (IsKw("A") && IsKw("SET", 1)) {
            p_ += 2;
            op += "A SET";
        } else if (AcceptKw("NAN")) {
            op += "NAN";
        } else if (AcceptKw("INFINITE")) {
            op += "INFINITE";
        } else if (AcceptKw("JSON")) {  // IS JSON [STRICT | LAX] [WITH UNIQUE KEYS]
            op += "JSON";
            if (AcceptKw("STRICT")) op += " STRICT";
            if (AcceptKw("LAX")) op += " LAX";
            if (IsKw("WITH") && IsKw("UNIQUE", 1)) {
                p_ += 2;
                ExpectKw("KEYS");
                op += " WITH UNIQUE KEYS";
            }
        } else if (AcceptKw("OF")) {
            op += AcceptKw("TYPE") ? "OF TYPE" : "OF";
            if (!IsOp("(")) Fail("expected '('");
            const size_t from = p_;
            SkipParens();
            types = Raw(from, p_);
        } else {
            Fail("expected NULL");
        }
        Node n = Binary(parent, name, left, "collection_condition_t", "collection_condition_expr",
                        op.c_str());
        n.first_child().append_attribute("line") = line;
        if (!types.empty()) Text(n.first_child(), "type_list", types);
        return n;
    }

    // The items of a list after its '(' up to the closing ')'.
    Node List(Node parent, const char* name) {
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "list_t";
        Node l = n.append_child("list_expr").append_child("expression_list");
        Expressions(l);
        ExpectOp(")");
        return n;
    }

    Node Additive(Node parent, const char* name) {
        Depth d(*this);
        Node left = Multiplicative(parent, name);
        for (;;) {
            const char* kind = nullptr;
            const char* inner = "binary_expr";
            if (IsOp("+"))
                kind = "arithmetic_plus_t";
            else if (IsOp("-"))
                kind = "arithmetic_minus_t";
            else if (IsOp("||"))
                kind = "concatenate_t";
            else if (IsKw("MULTISET") &&
                     (IsKw("EXCEPT", 1) || IsKw("UNION", 1) || IsKw("INTERSECT", 1)))
                kind = "multiset_t";
            else
                return left;
            std::string op = Cur().text;
            if (std::string(kind) == "multiset_t") {  // MULTISET EXCEPT [ALL | DISTINCT]
                op = "MULTISET " + Peek(1).upper;
                ++p_;
                if (IsKw("ALL", 1) || IsKw("DISTINCT", 1)) {
                    op += " " + Peek(1).upper;
                    ++p_;
                }
            }
            ++p_;
            Node n = Binary(parent, name, left, kind, inner, op.c_str());
            Multiplicative(n.first_child(), "second_expr");
            left = n;
        }
    }

    Node Multiplicative(Node parent, const char* name) {
        Depth d(*this);
        Node left = Unary(parent, name);
        for (;;) {
            const char* kind = nullptr;
            if (IsOp("*"))
                kind = "arithmetic_times_t";
            else if (IsOp("/"))
                kind = "arithmetic_divide_t";
            else if (IsOp("**"))
                kind = "arithmetic_times_t";
            else if (IsKw("MOD") && !IsOp(",", 1) && !IsOp(")", 1) && !IsOp(";", 1) &&
                     !kNotAName.count(Peek(1).upper))
                kind = "arithmetic_modulo_t";  // a MOD b
            else
                return left;
            const std::string op = Cur().text == "**" ? "^" : Cur().upper == "MOD" ? "MOD" : Cur().text;
            ++p_;
            Node n = Binary(parent, name, left, kind, "binary_expr", op.c_str());
            Unary(n.first_child(), "second_expr");
            left = n;
        }
    }

    Node Unary(Node parent, const char* name) {
        Depth d(*this);
        const char* kind = nullptr;
        if (IsOp("-"))
            kind = "unary_minus_t";
        else if (IsOp("+"))
            kind = "unary_plus_t";
        else if (IsKw("PRIOR"))
            kind = "unary_prior_t";
        if (!kind) return AtTimeZone(parent, name, Primary(parent, name));
        ++p_;
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = kind;
        Unary(n.append_child("unary_expr"), "first_expr");
        return n;
    }

    // x AT TIME ZONE zone, x AT LOCAL.
    Node AtTimeZone(Node parent, const char* name, Node left) {
        while (IsKw("AT") && ((IsKw("TIME", 1) && IsKw("ZONE", 2)) || IsKw("LOCAL", 1))) {
            const bool local = IsKw("LOCAL", 1);
            p_ += local ? 2 : 3;
            Node n = Binary(parent, name, left, "at_time_zone_t", "binary_expr",
                            local ? "AT LOCAL" : "AT TIME ZONE");
            if (!local) Primary(n.first_child(), "second_expr");
            left = n;
        }
        return left;
    }

    Node Constant(Node parent, const char* name, const std::string& text) {
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "simple_constant_t";
        Text(n.append_child("constant_expr").append_child("literal"), "value", text);
        return n;
    }

    Node RawExpression(Node parent, const char* name, size_t from, size_t to) {
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "simple_source_token_t";
        Text(n, "unknown_expr", Raw(from, to));
        return n;
    }

    // A name, possibly dotted, with %attribute and the outer-join mark, as a column reference.
    Node Name(Node parent, const char* name) {
        std::string full = DottedName();
        std::string last =
            full.substr(full.rfind('.') == std::string::npos ? 0 : full.rfind('.') + 1);
        if (IsOp("%") && IsName(1)) {
            full += "%" + Peek(1).text;
            p_ += 2;
        }
        if (AcceptOp("(+)")) full += "(+)";
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "simple_object_name_t";
        Node o = n.append_child("column_referenced_expr").append_child("objectName");
        const bool dotted = full.find('.') != std::string::npos;
        o.append_attribute("object_type") = dotted ? "column" : "unknown";
        if (dotted) Text(o, "part_name", last);
        Text(o, "full_name", full);
        return n;
    }

    Node Primary(Node parent, const char* name) {
        Depth d(*this);
        const Token& t = Cur();
        const size_t from = p_;
        switch (t.kind) {
            case TokenKind::End:
                Fail("unexpected end of text");
            case TokenKind::Number:
            case TokenKind::String:
                ++p_;
                return Constant(parent, name, t.text);
            case TokenKind::Operator:
                if (t.text == "(") {
                    if (IsKw("SELECT", 1) || IsKw("WITH", 1)) {
                        Node n = parent.append_child(name);
                        n.append_attribute("expr_type") = "subquery_t";
                        ParenthesisedQuery(n.append_child("subquery_expr"));
                        return n;
                    }
                    ++p_;
                    Node n = parent.append_child(name);
                    Node inner = n.append_child("parenthesis_expr");
                    Node first = Expression(inner, "first_expr");
                    if (IsOp(",")) {  // a list of values
                        n.append_attribute("expr_type") = "list_t";
                        Node l = n.append_child("list_expr").append_child("expression_list");
                        first.set_name("expression");
                        l.append_move(first);
                        n.remove_child(inner);
                        while (AcceptOp(",")) Expression(l, "expression");
                        ExpectOp(")");
                        return n;
                    }
                    n.prepend_attribute("expr_type") = "parenthesis_t";
                    ExpectOp(")");
                    return n;
                }
                if (t.text == ":" && IsName(1)) {  // bind variable, :NEW.X in a trigger
                    p_ += 2;
                    while (IsOp(".") && IsName(1)) p_ += 2;
                    return RawExpression(parent, name, from, p_);
                }
                if (t.text == "*") {
                    ++p_;
                    return RawExpression(parent, name, from, p_);
                }
                Fail("unexpected operator");
            case TokenKind::QuotedIdentifier:
            case TokenKind::Identifier:
                break;
            case TokenKind::Directive:
            case TokenKind::Inquiry:
                Fail("unexpected conditional compilation");
        }
        const std::string& k = t.upper;
        if (t.kind == TokenKind::Identifier) {
            if (k == "NULL" || k == "TRUE" || k == "FALSE") {
                ++p_;
                return Constant(parent, name, t.text);
            }
            if ((k == "DATE" || k == "TIMESTAMP" || k == "INTERVAL") &&
                Peek(1).kind == TokenKind::String) {
                p_ += 2;
                while (IsKw("DAY") || IsKw("HOUR") || IsKw("MINUTE") || IsKw("SECOND") ||
                       IsKw("MONTH") || IsKw("YEAR") || IsKw("TO"))
                    ++p_;
                return Constant(parent, name, Raw(from, p_));
            }
            if (k == "CASE") return Case(parent, name);
            if (k == "EXISTS" && IsOp("(", 1)) {
                ++p_;
                Node n = parent.append_child(name);
                n.append_attribute("expr_type") = "exists_t";
                ParenthesisedQuery(n.append_child("exists_expr"));
                return n;
            }
            if (k == "CAST" && IsOp("(", 1)) {
                p_ += 2;
                Node call = CallHead(parent, name, "cast_t", t.text);
                Node cf = call.append_child("cast_function");
                Expression(cf, "expression");
                ExpectKw("AS");
                const size_t tf = p_;
                DataType();
                Text(cf.append_child("datatype"), "value", Raw(tf, p_));
                ExpectOp(")");
                return call.parent().parent();
            }
            if (k == "EXTRACT" && IsOp("(", 1) && IsName(2) && IsKw("FROM", 3)) {
                p_ += 2;
                Node call = CallHead(parent, name, "extract_t", t.text);
                Node ef = call.append_child("extract_function");
                if (!IsName()) Fail("expected a date field");
                Text(ef, "time", Cur().text);
                ++p_;
                ExpectKw("FROM");
                Expression(ef, "expression");
                ExpectOp(")");
                return call.parent().parent();
            }
            if (k == "TRIM" && IsOp("(", 1)) {
                p_ += 2;
                Node call = CallHead(parent, name, "trim_t", t.text);
                Node tf = call.append_child("trim_function");
                bool plain = !(IsKw("LEADING") || IsKw("TRAILING") || IsKw("BOTH"));
                const size_t sf = p_;
                for (int paren = 0; plain && !AtEnd() && !(paren == 0 && IsOp(")")); ++p_) {
                    if (IsOp("("))
                        ++paren;
                    else if (IsOp(")"))
                        --paren;
                    else if (paren == 0 && IsKw("FROM"))
                        plain = false;
                }
                p_ = sf;
                if (plain) {
                    Expression(tf, "source_expr");
                } else {  // TRIM(LEADING 'x' FROM y): kept as source text
                    for (int paren = 0; !AtEnd() && !(paren == 0 && IsOp(")")); ++p_) {
                        if (IsOp("("))
                            ++paren;
                        else if (IsOp(")"))
                            --paren;
                    }
                    RawExpression(tf, "source_expr", sf, p_);
                }
                ExpectOp(")");
                return call.parent().parent();
            }
        }
        if (t.kind == TokenKind::Identifier) {
            if (k == "CURRENT" && IsKw("OF", 1)) {  // WHERE CURRENT OF cursor
                p_ += 2;
                Node n = parent.append_child(name);
                n.append_attribute("expr_type") = "current_of_t";
                FullName(n.append_child("current_of_expr"), "cursor_name", DottedName());
                return n;
            }
            if (k == "NEW" && IsName(1) && FunctionAhead(1)) {  // NEW type(...)
                ++p_;
                Node n = Primary(parent, name);
                if (Node fc = n.child("functionCall_expr").child("functionCall"))
                    fc.append_attribute("constructor") = "NEW";
                return n;
            }
            if (IsOp("(", 1) && SpecialFunctions().count(k))
                return Postfix(parent, name, SpecialFunction(parent, name));
        }
        // a name or a call
        if (t.kind == TokenKind::Identifier && kNotAName.count(k) && !(k == "SET" && IsOp("(", 1)))
            Fail("unexpected keyword");
        const size_t nameFrom = p_;
        std::string full = DottedName();
        if (!IsOp("(")) {
            p_ = nameFrom;
            return Postfix(parent, name, Name(parent, name));
        }
        // function call
        Node call = CallHead(parent, name, k == "CHR" ? "chr_t" : "unknown_t", full);
        Node generic = call.append_child("generic_function");
        Node args = generic.append_child("functionArgs");
        ++p_;  // (
        if (!IsOp(")")) {
            if (AcceptKw("DISTINCT") || AcceptKw("UNIQUE"))
                call.attribute("aggregateType").set_value("DISTINCT");
            else if (AcceptKw("ALL"))
                call.attribute("aggregateType").set_value("ALL");
            Arguments(args, generic);
        }
        ExpectOp(")");
        Node expr = call.parent().parent();
        if (IsKw("KEEP") && IsOp("(", 1)) {
            p_ += 2;
            ExpectKw("DENSE_RANK");
            Node kdr = call.append_child("keep_dense_rank");
            if (AcceptKw("LAST"))
                kdr.append_attribute("last") = "TRUE";
            else if (AcceptKw("FIRST"))
                kdr.append_attribute("first") = "TRUE";
            else
                Fail("expected FIRST or LAST");
            ExpectKw("ORDER");
            ExpectKw("BY");
            OrderBy(kdr.append_child("order_by_clause"));
            ExpectOp(")");
        }
        if (AcceptKw("WITHIN")) {  // LISTAGG(x, ',') WITHIN GROUP (ORDER BY k)
            ExpectKw("GROUP");
            ExpectOp("(");
            ExpectKw("ORDER");
            ExpectKw("BY");
            OrderBy(call.append_child("within_group").append_child("order_by_clause"));
            ExpectOp(")");
        }
        if (IsKw("OVER") && IsOp("(", 1)) {  // analytic clause: kept as source text
            const size_t overFrom = p_;
            ++p_;
            SkipParens();
            Text(call, "over_clause", Raw(overFrom, p_));
        }
        return Postfix(parent, name, expr);
    }

    // The arguments of a call: expressions, name => value, '*', and a trailing ORDER BY (of an
    // aggregate: XMLAGG(x ORDER BY y)) into `generic` when given.
    void Arguments(Node args, Node generic) {
        do {
            if (IsOp("*")) {
                RawExpression(args, "expression", p_, p_ + 1);
                ++p_;
            } else if (IsName() && IsOp("=>", 1)) {
                Node a = args.append_child("expression");
                a.append_attribute("expr_type") = "ref_arrow_t";
                Node b = a.append_child("binary_expr");
                b.append_attribute("operator") = "=>";
                Name(b, "first_expr");
                ++p_;
                Expression(b, "second_expr");
            } else {
                Expression(args, "expression");
            }
        } while (AcceptOp(","));
        if (generic && IsKw("ORDER") && IsKw("BY", 1)) {
            p_ += 2;
            OrderBy(generic.append_child("order_by_clause"));
        }
        if (IsKw("USING") || IsKw("DEFAULT") || IsKw("RETURNING") || IsKw("ON")) {
            // CHR(n USING NCHAR_CS), TO_NUMBER(x DEFAULT 0 ON CONVERSION ERROR): as written
            const size_t from = p_;
            while (!AtEnd() && !IsOp(")")) IsOp("(") ? SkipParens() : void(++p_);
            Text(generic ? generic : args, "argument_clause", Raw(from, p_));
        }
    }

    // After a call or a name: .member and (index) applied to its result, as in o.get(1).text()
    // or t(1)(2); an element of its own kind holding the parts in order.
    Node Postfix(Node parent, const char* name, Node base) {
        if (!(IsOp("(") || (IsOp(".") && IsName(1)))) return base;
        if (std::string(base.attribute("expr_type").value()) == "simple_object_name_t" &&
            !IsOp("("))
            return base;
        Node n = parent.insert_child_before(name, base);
        n.append_attribute("expr_type") = "object_access_t";
        n.append_attribute("line") = Cur().line;
        Node access = n.append_child("object_access_expr");
        base.set_name("first_expr");
        access.append_move(base);
        while (IsOp("(") || (IsOp(".") && IsName(1))) {
            if (AcceptOp(".")) {
                Text(access, "member", Cur().text);
                ++p_;
            } else {
                ++p_;
                Node index = access.append_child("index_args");
                if (!IsOp(")")) Arguments(index, Node());
                ExpectOp(")");
            }
        }
        return n;
    }

    // Calls whose arguments are not a plain list: SQL/XML, TREAT, MULTISET(query), CURSOR(query).
    static const std::set<std::string>& SpecialFunctions() {
        static const std::set<std::string> names = {
            "XMLELEMENT", "XMLATTRIBUTES", "XMLFOREST", "XMLCOLATTVAL", "XMLSERIALIZE",
            "XMLTABLE",   "XMLQUERY",      "XMLEXISTS", "XMLCAST",      "XMLPARSE",
            "XMLPI",      "XMLROOT",       "XMLNAMESPACES", "TREAT",    "MULTISET",
            "CURSOR",     "JSON_OBJECT",   "JSON_ARRAY", "JSON_OBJECTAGG", "JSON_ARRAYAGG",
            "JSON_VALUE", "JSON_QUERY",    "JSON_TABLE", "JSON_EXISTS", "JSON_SERIALIZE"};
        return names;
    }

    // NAME ( parts ): keywords, names, data types and expressions in order, each a child of
    // "special_function" (attribute "name"): "keyword", "name", "datatype", "expression",
    // "separator" (a comma), "column_name", "subquery".
    Node SpecialFunction(Node parent, const char* name) {
        const std::string fn = Cur().upper;
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "special_function_t";
        n.append_attribute("line") = Cur().line;
        Node sf = n.append_child("special_function");
        sf.append_attribute("name") = Cur().text.c_str();
        p_ += 2;  // NAME (
        if (fn == "MULTISET" || fn == "CURSOR") {
            if (!(IsKw("SELECT") || IsKw("WITH") || IsOp("("))) Fail("expected a query");
            SelectStatement(sf, "subquery");
            ExpectOp(")");
            return n;
        }
        static const std::map<std::string, std::set<std::string>> keywords = {
            {"XMLELEMENT", {"NAME", "EVALNAME"}},
            {"XMLPI", {"NAME", "EVALNAME"}},
            {"XMLATTRIBUTES", {"AS", "EVALNAME"}},
            {"XMLFOREST", {"AS", "EVALNAME"}},
            {"XMLCOLATTVAL", {"AS", "EVALNAME"}},
            {"XMLNAMESPACES", {"AS", "DEFAULT"}},
            {"XMLSERIALIZE",
             {"CONTENT", "DOCUMENT", "AS", "ENCODING", "VERSION", "NO", "INDENT", "SIZE", "HIDE",
              "SHOW", "DEFAULTS"}},
            {"XMLPARSE", {"CONTENT", "DOCUMENT", "WELLFORMED"}},
            {"XMLROOT", {"VERSION", "NO", "VALUE", "STANDALONE", "YES"}},
            {"XMLTABLE", {"PASSING", "BY", "AS", "RETURNING", "SEQUENCE", "COLUMNS", "PATH",
                          "DEFAULT", "FOR", "ORDINALITY"}},
            {"XMLQUERY", {"PASSING", "BY", "AS", "RETURNING", "CONTENT", "SEQUENCE", "NULL",
                          "ON", "EMPTY"}},
            {"XMLEXISTS", {"PASSING", "BY", "AS"}},
            {"XMLCAST", {"AS"}},
            {"TREAT", {"AS", "REF"}},
        };
        // the clauses of the SQL/JSON functions
        static const std::set<std::string> json = {
            "KEY",    "VALUE",    "FORMAT",  "JSON",    "RETURNING", "NULL",     "ON",
            "ABSENT", "STRICT",   "LAX",     "WITH",    "WITHOUT",   "UNIQUE",   "KEYS",
            "ERROR",  "EMPTY",    "DEFAULT", "PATH",    "COLUMNS",   "NESTED",   "FOR",
            "ORDINALITY", "WRAPPER", "CONDITIONAL", "UNCONDITIONAL", "ARRAY", "PRETTY",
            "ASCII",  "TRUNCATE", "ALLOW",   "DISALLOW", "SCALARS",  "EXISTS",   "TRUE",
            "FALSE",  "ORDER",    "BY",      "ASC",     "DESC",      "TYPE",     "STRING",
            "NUMBER", "BOOLEAN"};
        const bool isJson = fn.rfind("JSON_", 0) == 0;
        const std::set<std::string>& words = isJson ? json : keywords.at(fn);
        const bool castLike = fn == "XMLSERIALIZE" || fn == "XMLCAST" || fn == "TREAT";
        bool columns = false, first = true;
        auto keyword = [&](const std::string& w) {
            Text(sf, "keyword", w);
            ++p_;
        };
        while (!IsOp(")")) {
            if (AtEnd()) Fail("missing ')'");
            const size_t before = p_;
            if (AcceptOp(",")) {
                sf.append_child("separator");
                if (columns) Column(sf);
            } else if (first && (fn == "XMLELEMENT" || fn == "XMLPI") && IsName() &&
                       !IsKw("NAME") && !IsKw("EVALNAME") && (IsOp(",", 1) || IsOp(")", 1))) {
                Text(sf, "name", Cur().text);  // XMLELEMENT(emp, ...): the element's name
                ++p_;
            } else if (Cur().kind == TokenKind::Identifier && words.count(Cur().upper) &&
                       (!IsOp("(", 1) || Cur().upper == "COLUMNS")) {
                const std::string w = Cur().upper;
                keyword(w);
                if (w == "NAME") {
                    if (!IsName()) Fail("expected a name");
                    Text(sf, "name", Cur().text);
                    ++p_;
                } else if (w == "BY" || w == "SEQUENCE") {
                    if (IsKw("VALUE") || IsKw("REF")) keyword(Cur().upper);
                } else if (w == "AS" && castLike) {
                    if (IsKw("REF")) keyword("REF");
                    const size_t tf = p_;
                    DataType();
                    Text(sf.append_child("datatype"), "value", Raw(tf, p_));
                } else if (w == "AS" && !IsKw("EVALNAME")) {
                    if (!IsName()) Fail("expected a name");
                    Text(sf, "name", Cur().text);
                    ++p_;
                } else if (w == "SIZE") {
                    ExpectOp("=");
                    Text(sf, "keyword", "=");
                } else if (w == "COLUMNS" && IsOp("(")) {  // JSON_TABLE: its columns as written
                    const size_t from = p_;
                    SkipParens();
                    Text(sf, "keyword", Raw(from, p_));
                } else if (w == "COLUMNS") {
                    columns = true;
                    Column(sf);
                } else if (w == "RETURNING" && isJson && !words.count(Cur().upper)) {
                    const size_t tf = p_;  // RETURNING VARCHAR2(100)
                    DataType();
                    Text(sf.append_child("datatype"), "value", Raw(tf, p_));
                }
            } else {
                Expression(sf, "expression");
            }
            first = false;
            if (p_ == before) Fail("unexpected text");
        }
        ++p_;  // )
        return n;
    }

    // A column of XMLTABLE: name, then FOR ORDINALITY or a data type.
    void Column(Node sf) {
        if (!IsName()) Fail("expected a column name");
        Text(sf, "column_name", Cur().text);
        ++p_;
        if (IsKw("FOR") && IsKw("ORDINALITY", 1)) return;
        const size_t tf = p_;
        DataType();
        Text(sf.append_child("datatype"), "value", Raw(tf, p_));
    }

    // expression element -> functionCall_expr -> functionCall; returns the functionCall.
    Node CallHead(Node parent, const char* name, const char* type, const std::string& fname) {
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "function_t";
        n.append_attribute("line") = Cur().line;
        Node fc = n.append_child("functionCall_expr").append_child("functionCall");
        fc.append_attribute("type") = type;
        fc.append_attribute("builtIn") = "";
        fc.append_attribute("aggregateType") = "";
        Text(fc.append_child("functionName"), "full_name", fname);
        return fc;
    }

    Node Case(Node parent, const char* name) {
        ++p_;  // CASE
        Node n = parent.append_child(name);
        n.append_attribute("expr_type") = "case_t";
        Node c = n.append_child("case_expr");
        if (!IsKw("WHEN")) Expression(c, "input_expression");
        while (AcceptKw("WHEN")) {
            Node w = c.append_child("when_then_clause");
            Expression(w, "search_expression");
            ExpectKw("THEN");
            Expression(w, "result_expression");
        }
        if (AcceptKw("ELSE")) Expression(c, "else_expression");
        ExpectKw("END");
        return n;
    }
};

}  // namespace

void PlsqlParser::Parse(const std::string& source, pugi::xml_document& doc) {
    doc.reset();
    Node root = doc.append_child("sqlscript");
    Impl impl(source);
    impl.Script(root);
}

}  // namespace qox::translator
