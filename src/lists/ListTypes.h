// The small value types shared by the list engine and its grid model: column kinds (a 16-bit
// set stored as bits in configurations and saved results), line styles, alignments, fonts and
// colours as the configuration tables store them, the eight header and footer texts, and the
// row classes of a result by NRCRT. Colours are the suite's: red in the low byte, blue in the
// third; a negative colour is a system colour.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <initializer_list>

namespace qox::lists {

enum class TQormListColumnType : uint8_t {
    ctStandard,
    ctCod,
    ctTotal,
    ctSystem,
    ctSold,
    ctSkipSQL,
    ctSkipTemp,
    ctHidden,
    ctEtaj,
    ctInvisible,
    ctCalc,
    ctPivot,
    ctBlind
};

// A set of column kinds; bit n for kind n, as stored (TIPCOL of saved results).
class TQormListColumnTypes {
public:
    TQormListColumnTypes() = default;
    TQormListColumnTypes(std::initializer_list<TQormListColumnType> kinds) {
        for (auto k : kinds) Include(k);
    }
    static TQormListColumnTypes FromBits(int bits) {
        TQormListColumnTypes t;
        t.bits_ = uint16_t(bits & 0x1FFF);
        return t;
    }
    int Bits() const { return bits_; }
    bool Has(TQormListColumnType k) const { return bits_ & Bit(k); }
    bool Empty() const { return bits_ == 0; }
    void Include(TQormListColumnType k) { bits_ |= Bit(k); }
    void Exclude(TQormListColumnType k) { bits_ &= uint16_t(~Bit(k)); }
    friend bool operator==(TQormListColumnTypes, TQormListColumnTypes) = default;

private:
    static uint16_t Bit(TQormListColumnType k) { return uint16_t(1u << unsigned(k)); }
    uint16_t bits_ = 0;
};

// Line styles of cells and groups; ordinals as stored. Widths in pixels: 0, 1, 3.
enum class TLineStyle { lsNone = 0, lsSimple = 1, lsDouble = 2 };
int LineWidth(TLineStyle style);
TLineStyle LineStyleFromInt(int value);

// Horizontal alignment; ordinals as stored (0 left, 1 right, 2 centre).
enum class TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
TAlignment AlignmentFromInt(int value);

using TColor = qint32;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;

inline int RedOf(TColor c) { return c & 0xFF; }
inline int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
inline int BlueOf(TColor c) { return (c >> 16) & 0xFF; }
inline TColor MakeColor(int red, int green, int blue) {
    return TColor(red | (green << 8) | (blue << 16));
}
// Each channel c becomes the integer part of c - c / divisor; the three bytes are kept,
// nothing else. The zebra shading of grid rows divides by 20, a column's zebra colour by 10.
TColor DarkenColor(TColor color, int divisor);
inline TColor DarkenBy20(TColor color) { return DarkenColor(color, 20); }
// "$" and hexadecimal digits, or one of the named colours (without regard to case); white for
// an unknown name.
TColor ColorFromName(const QString& text);

// Font style bits as stored: 1 bold, 2 italic, 4 underline, 8 strike-out.
enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TListFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8;  // points
    TColor Color = clBlack;
    int Style = 0;  // FontStyle bits
    bool Bold() const { return Style & fsBold; }
    bool Italic() const { return Style & fsItalic; }
    friend bool operator==(const TListFont&, const TListFont&) = default;
};

// The eight texts of a list in the header and footer mark-up.
enum THFIndex {
    hfListHeader,
    hfPageHeader,
    hfPageFooter,
    hfListFooter,
    hfListFName,
    hfListSubject,
    hfListSMS,
    hfListMessage
};
constexpr int HFCount = 8;

// Row classes of a result by NRCRT: detail rows lie strictly between the two bounds.
constexpr qint64 HeaderBound = -200;
constexpr qint64 FooterBound = 999999999;
inline bool IsDataRow(qint64 nrcrt) { return nrcrt > HeaderBound && nrcrt < FooterBound; }
inline bool IsHeaderRow(qint64 nrcrt) { return nrcrt <= HeaderBound; }
inline bool IsFooterRow(qint64 nrcrt) { return nrcrt >= FooterBound; }
// The grouping level (0 outermost) of a header or footer row of a result with groupCount
// levels; -1 for the grand total. The offset a is HB - NRCRT or NRCRT - FB; the level is
// groupCount - n - 1 with n the nearest integer to log2(a + 1) in single precision.
int GroupRowLevel(qint64 nrcrt, int groupCount);

}  // namespace qox::lists
