// Sets the process dialect for the life of a scope and restores the previous one; prints
// QString values readably in test failures.
#pragma once

#include "framework/db/SqlDialect.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace qox::db::test {

class DialectScope {
public:
    explicit DialectScope(bool postgres) : saved_(IsPostgreSQL) { IsPostgreSQL = postgres; }
    ~DialectScope() { IsPostgreSQL = saved_; }

private:
    bool saved_;
};

}  // namespace qox::db::test
