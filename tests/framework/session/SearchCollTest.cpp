// Search collections: keyed fixed-size records, first record of a key kept, entries summed.
#include "framework/session/SearchColl.h"

#include <gtest/gtest.h>
#include <cstring>

using namespace qox::session;

namespace {

#pragma pack(push, 1)
struct ContRec {  // the account record of kind 3: code, symbol, type
    int64_t Cod;
    stSimbol Simbol;
    int32_t Tip;
};
struct BoolRec {  // kind 2: code and one Boolean
    int64_t Cod;
    uint8_t Value;
};
#pragma pack(pop)
static_assert(sizeof(ContRec) == 43 && sizeof(BoolRec) == 9);

TEST(SearchColl, FirstRecordOfAKeyStaysAndFieldsReadByPosition) {
    TSearchColl coll(3, 8, 43);
    ContRec a{4111, stSimbol(QStringLiteral("4111")), 2};
    coll.AddRecSearch(&a);
    ContRec again{4111, stSimbol(QStringLiteral("other")), 9};
    coll.AddRecSearch(&again);
    EXPECT_EQ(coll.Count(), 1);
    EXPECT_EQ(coll.SimbolValue(&again), "4111");
    EXPECT_EQ(coll.TipValue(&a), 2);
    ContRec absent{5, {}, 0};
    EXPECT_EQ(coll.SimbolValue(&absent), "-1");
    EXPECT_EQ(coll.TipValue(&absent), -1);
    EXPECT_EQ(coll.CodContValue(&absent), -1);
    EXPECT_EQ(coll.ItemIndex(&absent), -1);
}

TEST(SearchColl, BooleanAnswerTellsAbsentFromFalse) {
    TSearchColl coll(2, 8, 9);
    BoolRec yes{1, 1}, no{2, 0}, absent{3, 1};
    coll.AddRecSearch(&yes);
    coll.AddRecSearch(&no);
    EXPECT_EQ(coll.BoolValue(&yes), '1');
    EXPECT_EQ(coll.BoolValue(&no), '0');
    EXPECT_EQ(coll.BoolValue(&absent), 0);
}

TEST(SearchColl, EmptyStartsAgainFromPositionZeroAndDeleteRenumbers) {
    TSearchColl coll(2, 8, 9);
    for (int64_t i = 1; i <= 3; ++i) {
        BoolRec r{i, 1};
        coll.AddRecSearch(&r);
    }
    BoolRec first{1, 0}, third{3, 0};
    coll.DeleteSincron(0);
    EXPECT_EQ(coll.ItemIndex(&first), -1);
    EXPECT_EQ(coll.ItemIndex(&third), 1);  // moved down with its record
    coll.DeleteSincron(7);                 // beyond the count: nothing
    EXPECT_EQ(coll.Count(), 2);
    coll.Empty();
    coll.AddRecSearch(&third);
    EXPECT_EQ(coll.ItemIndex(&third), 0);
}

TEST(SearchColl, KeysCompareEveryByteOfTheShortText) {
    // The nest key holds a suffix as a short text: equal texts with different bytes past their
    // length are different keys.
    TSearchColl coll(1, 12, 12);
    uint8_t a[12] = {2, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    uint8_t b[12] = {2, 'a', 'b', 'x', 0, 0, 0, 0, 0, 0, 0, 0};
    coll.AddRecSearch(a);
    EXPECT_EQ(coll.ItemIndex(b), -1);
    EXPECT_EQ(coll.ItemIndex(a), 0);
}

TEST(SearchJurnColl, RepeatedKeysSumOnlyTheFiveAmounts) {
    TSearchJurnColl coll(150);
    TJurnalRec e{};
    e.Cod = 1;
    e.ContD = 411;
    e.ContC = 707;
    e.SufixD.Set(QStringLiteral("01"));
    e.Valoare = 10;
    e.ValoareV = 1;
    e.ValoareG = 2;
    e.Valoare_IFRS = 3;
    e.ValoareV_IFRS = 4;
    e.Observatii.Set(QStringLiteral("prima"));
    coll.AddRec(e);
    TJurnalRec same = e;
    same.Cod = 99;
    same.Observatii.Set(QStringLiteral("a doua"));
    same.Document.Set(QStringLiteral("F1"));
    coll.AddRec(same);
    ASSERT_EQ(coll.Count(), 1);
    const TJurnalRec& stored = coll.Item(0);
    EXPECT_EQ(stored.Valoare, 20);
    EXPECT_EQ(stored.ValoareV, 2);
    EXPECT_EQ(stored.ValoareG, 4);
    EXPECT_EQ(stored.Valoare_IFRS, 6);
    EXPECT_EQ(stored.ValoareV_IFRS, 8);
    EXPECT_EQ(stored.Cod, 1);
    EXPECT_EQ(stored.Observatii.Text(), "prima");
    EXPECT_EQ(coll.GetCod(same), 1);

    TJurnalRec other = e;
    other.SufixD.chars[5] = 'z';  // a byte past the suffix's length
    coll.AddRec(other);
    EXPECT_EQ(coll.Count(), 2);
}

}  // namespace
