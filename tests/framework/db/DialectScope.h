// Sets the process dialect for the life of a scope and restores the previous one; prints
// QString values readably in test failures; checks a table of texts written in both dialects.
#pragma once

#include "framework/db/SqlDialect.h"

#include <QString>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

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

// A text built under each dialect and what it must read on PostgreSQL and on Oracle.
struct DialectCase {
    const char* name;
    std::function<QString()> build;
    QString pg;
    QString ora;
};

inline void ExpectBothDialects(const std::vector<DialectCase>& cases) {
    for (const auto& c : cases) {
        {
            DialectScope pg(true);
            EXPECT_EQ(c.build(), c.pg) << c.name << " (PostgreSQL)";
        }
        DialectScope ora(false);
        EXPECT_EQ(c.build(), c.ora) << c.name << " (Oracle)";
    }
}

}  // namespace qox::db::test
