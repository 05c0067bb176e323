// Text filters of data sets, in the syntax the business code writes: comparisons (= <> < > <= >=),
// AND / OR / NOT, parentheses, IS [NOT] NULL, [NOT] LIKE with % and _, [NOT] IN (...), + - * /,
// quoted strings, numbers, field names (bare, [bracketed] or "quoted") and the functions UPPER,
// LOWER, TRIM, LTRIM, RTRIM, SUBSTRING, LENGTH, COALESCE / NVL. A text compared for equality
// with a pattern ending in '*' matches by prefix unless partial compare is switched off;
// "X = NULL" and "X <> NULL" test for null.
#pragma once

#include "platform/data/FieldDef.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace qox::data {

class RecordStore;

class FilterExpression {
public:
    // Throws DataError with the position of a syntax error or the name of an unknown field.
    FilterExpression(const QString& text, const FieldDefs& fields, int filterOptions);
    ~FilterExpression();

    bool Matches(const RecordStore& store, const uint8_t* row) const;
    // The value of the expression for a row (null when it is null).
    QVariant Evaluate(const RecordStore& store, const uint8_t* row) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
    int options_ = 0;
};

}  // namespace qox::data
