// oratopg over the fixtures: each translates, and reports on standard error exactly what it
// leaves in its Oracle form (the db tests load and run the ones that load).
#include "Corpus.h"

#include <gtest/gtest.h>

namespace {

TEST(Fixtures, EachTranslatesAndReportsWhatItLeavesInOracleForm) {
    const auto fixtures = qox::test::Fixtures();
    ASSERT_GE(fixtures.size(), 15u);
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.name.toStdString());
        const auto result = qox::test::Oratopg({f.file});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.err.split('\n', Qt::SkipEmptyParts).join('\n').toStdString(),
                  f.reports.join('\n').toStdString());
        EXPECT_FALSE(result.out.trimmed().isEmpty());
    }
}

}  // namespace
