// Our parser agent: reads Oracle PL/SQL text (packages, functions, procedures, views, SQL
// statements, anonymous blocks) and answers with the XML parse tree the translator walks.
// Constructs outside the tree's vocabulary are kept as statements of their own kind or as raw
// source tokens. It must never crash or hang on any input: nesting is bounded by kMaxDepth and
// every loop consumes a token; bad syntax throws ParseError with the line of the fault.
#pragma once

#include <pugixml.hpp>
#include <stdexcept>
#include <string>

namespace qox::translator {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlsqlParser {
public:
    static constexpr int kMaxDepth = 600;

    // Fills `doc` with a document element holding one "statement" per top-level statement.
    static void Parse(const std::string& source, pugi::xml_document& doc);
};

}  // namespace qox::translator
