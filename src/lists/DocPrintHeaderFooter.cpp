// The header and footer zones of a printed page: the paint lines of one zone laid out between
// two heights and painted. Justified lines are cut into words, broken onto continuation lines
// and stretched to the full width; the list footer may hold the grid as a table; pictures and
// QR codes are placed by their own coordinates; the list footer of a list without grid flows
// over as many pages as it needs. The zone's lines are the same before and after a drawing.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/print/PrintHelpers.h"
#include "framework/print/PrintUnits.h"
#include "framework/session/KConst.h"
#include "framework/session/Utilitare.h"
#include "framework/tools/ScannedCodes.h"
#include "lists/DocPrint.h"
#include "lists/PaintLines.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Trace.h"

#include <QRegularExpression>
#include <cmath>

namespace qox::lists {

using print::MmToPixels;
using print::MulDiv;

// The state of one zone's drawing.
struct TDocPrint::ZoneState {
    THFIndex zone = hfListHeader;
    TPaintLines* lines = nullptr;
    int xoff = 0, yoff = 0;  // device units
    int top = 0, bottom = 0;
    int lineX = 0, lineY = 0;
    int available = 0;
    bool noGridFooter = false;
    // For each line, the index of the line of the zone it comes from (continuation and table
    // lines come from the line being laid out).
    std::vector<int> origin;
};

namespace {

std::unique_ptr<TPaintLine> CopyLine(const TPaintLine& line, TPaintLines* owner) {
    auto copy = std::make_unique<TPaintLine>(owner);
    copy->Pos = line.Pos;
    copy->Rect = line.Rect;
    copy->height = line.height;
    copy->descent = line.descent;
    copy->IsJustify = line.IsJustify;
    copy->BreakRequested = line.BreakRequested;
    for (size_t k = 0; k < line.Items.size(); ++k)
        for (const auto& item : line.Items[k]) {
            auto i = std::make_unique<TPaintItem>(copy.get());
            i->OrphanFrom(*item);
            copy->Items[k].push_back(std::move(i));
        }
    return copy;
}

std::unique_ptr<TPaintItem> CopyItem(const TPaintItem& item, TPaintLine* line) {
    auto i = std::make_unique<TPaintItem>(line);
    i->OrphanFrom(item);
    return i;
}

}  // namespace

bool TDocPrint::ListParam(const QString& name, QString& value) const {
    const int i = int(FLista->ParmNames.indexOf(name.trimmed().toUpper()));
    if (i < 0) return false;
    value = FLista->ParmValues.value(i);
    return true;
}

void TDocPrint::MeasureItem(TPaintItem& item) {
    item.CalcText(FLista);
    SelectFont(item.Font);
    item.width = print::TextWidth(DestCanvas->Font, item.Text);
    item.SpaceW = print::TextWidth(DestCanvas->Font, QStringLiteral(" "));
}

int TDocPrint::PaintHeaderFooter(THFIndex zone, int top, int bottom, int start) {
    if (!FLista || !DestCanvas) return start;
    TPaintLines& Z = FLista->HFParsedOf(zone);
    Z.SourceLista = FLista;
    Z.height = 0;
    for (const auto& l : Z.Lines)
        if (l->Pos == QPoint(0, 0)) Z.height += l->height;
    ZoneState z;
    z.zone = zone;
    z.lines = &Z;
    const TPaintLines& listHeader = FLista->HFParsedOf(hfListHeader);
    z.xoff = MulDiv(listHeader.xoff, XRes * 10, 254);
    z.yoff = MulDiv(listHeader.yoff, YRes * 10, 254);
    z.available = RightMargin - LeftMargin;
    z.top = top;
    z.bottom = bottom;
    int firstY = top;
    z.noGridFooter = FLista->NoGrid && zone == hfListFooter;
    CurrentPageNoGrid = 1;
    if (z.noGridFooter) {
        z.top = TopMargin;
        firstY = TopMargin + HFHeights[hfListHeader] - z.yoff;
        z.bottom = BottomMargin - HFHeights[hfPageFooter];
    } else {
        for (auto& picture : Z.Images) DrawZonePicture(z, *picture, false);
    }
    const int original = int(Z.Lines.size());
    int result = original;
    if (start < 0 || start >= original) return result;

    std::vector<std::unique_ptr<TPaintLine>> saved;
    for (const auto& l : Z.Lines) saved.push_back(CopyLine(*l, &Z));
    struct Restore {
        TPaintLines& Z;
        std::vector<std::unique_ptr<TPaintLine>>& saved;
        ~Restore() { Z.Lines = std::move(saved); }
    } restore{Z, saved};
    z.origin.resize(size_t(original));
    for (int i = 0; i < original; ++i) z.origin[size_t(i)] = i;

    auto placeX = [&](const TPaintLine& l) {
        return l.Pos.x() != 0 ? MulDiv(l.Pos.x(), XRes * 10, 254) - z.xoff : LeftMargin - z.xoff;
    };
    const TPaintLine& first = *Z.Lines[size_t(start)];
    z.lineY = first.Pos.y() != 0 ? MulDiv(first.Pos.y(), YRes * 10, 254) - z.yoff : firstY - z.yoff;
    z.lineX = placeX(first);
    print::TraceStep(QStringLiteral("While Lines.Count"));
    bool unpaintedFound = false;
    for (int i = start; i < int(Z.Lines.size()); ++i) {
        TPaintLine& L = *Z.Lines[size_t(i)];
        if (z.noGridFooter) {
            if (z.lineY + L.height <= z.bottom) PaintLine(z, i, CurrentPageNoGrid != Z.pa);
        } else if (z.lineY <= z.bottom) {
            PaintLine(z, i, false);
        } else if (!unpaintedFound) {
            unpaintedFound = true;
            result = z.origin[size_t(i)];
        }
        if (i + 1 < int(Z.Lines.size())) {
            const TPaintLine& N = *Z.Lines[size_t(i + 1)];
            z.lineY = N.Pos.y() != 0 ? MulDiv(N.Pos.y(), YRes * 10, 254) - z.yoff
                                     : z.lineY + Z.Lines[size_t(i)]->height;
            z.lineX = placeX(N);
            if (z.noGridFooter && z.lineY > z.bottom - N.height) {
                ++CurrentPageNoGrid;
                z.yoff = MulDiv(FLista->HFParsedOf(hfPageHeader).yoff, YRes * 10, 254);
                z.lineY = z.top + HFHeights[hfPageHeader] - z.yoff;
            }
        }
    }
    print::TraceStep(QStringLiteral("CurrentPageNoGrid=%1").arg(CurrentPageNoGrid));
    if (z.noGridFooter) {
        while (int(Pages.size()) > CurrentPageNoGrid) Pages.erase(Pages.begin());
        for (auto& picture : Z.Images) DrawZonePicture(z, *picture, CurrentPageNoGrid != Z.pa);
    }
    print::TraceStep(QStringLiteral("Pages.Count=%1").arg(Pages.size()));
    return result;
}

void TDocPrint::PaintLine(ZoneState& z, int index, bool skip) {
    TPaintLines& Z = *z.lines;
    TPaintLine* L = Z.Lines[size_t(index)].get();
    int insertAt = index + 1;  // where the next line of a multi-line item goes
    auto newLine = [&](int at) {
        auto line = std::make_unique<TPaintLine>(&Z);
        line->height = L->height;
        line->descent = L->descent;
        line->BreakRequested = L->BreakRequested;
        line->IsJustify = true;
        TPaintLine* raw = line.get();
        Z.Lines.insert(Z.Lines.begin() + at, std::move(line));
        z.origin.insert(z.origin.begin() + at, z.origin[size_t(index)]);
        Z.height += raw->height;
        HFHeights[z.zone] += raw->height;
        return raw;
    };
    for (int k : {0, 1, 2}) {
        if (L->Items[size_t(k)].empty()) continue;
        int used = 0;
        TPaintLine* continuation = nullptr;
        auto& P = L->Items[size_t(k)];
        for (size_t j = 0; j < P.size(); ++j) {
            TPaintItem& item = *P[j];
            MeasureItem(item);
            if (!L->IsJustify) {
                used += item.width;
                continue;
            }
            if (z.zone == hfListFooter && item.Text.toUpper() == QLatin1String("<&_TABLE>")) {
                ExpandTable(z, index);
                insertAt = index + 1;
                L = Z.Lines[size_t(index)].get();
                continue;
            }
            static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
            const QStringList textLines = item.Text.trimmed().split(breaks);
            for (int t = 1; t < textLines.size(); ++t) {
                if (textLines[t].trimmed().isEmpty()) continue;
                auto extra = CopyItem(item, nullptr);
                extra->Kind = TPaintItemKind::pikText;
                extra->Data = textLines[t];
                TPaintLine* line = newLine(insertAt++);
                extra->Line = line;
                MeasureItem(*extra);
                line->Items[size_t(k)].push_back(std::move(extra));
            }
            const QString firstLine = textLines.value(0);
            if (textLines.size() > 1 || firstLine.contains(' ')) {
                const QStringList words = firstLine.split(' ', Qt::SkipEmptyParts);
                item.Kind = TPaintItemKind::pikText;
                item.Data = words.value(0).trimmed();
                MeasureItem(item);
                for (int w = 1; w < words.size(); ++w) {
                    auto word = CopyItem(item, L);
                    word->Data = words[w].trimmed();
                    MeasureItem(*word);
                    P.insert(P.begin() + long(j) + w, std::move(word));
                }
            }
            used += item.width;
            if (used < z.available + item.SpaceW) {
                used += item.SpaceW;
                item.width += item.SpaceW;
                item.Data += ' ';
                item.Text += ' ';
            }
            if (used > z.available) {
                used -= item.width;
                if (j > 0 && !P[j - 1]->Text.isEmpty()) {
                    TPaintItem& previous = *P[j - 1];
                    previous.Data.chop(1);
                    previous.Text.chop(1);
                    previous.width -= previous.SpaceW;
                }
                int spare = z.available - used;
                for (size_t b = 0; b < j && spare > 0; ++b) {
                    TPaintItem& before = *P[b];
                    before.width += before.SpaceW;
                    before.Data += ' ';
                    before.Text += ' ';
                    used += before.SpaceW;
                    spare -= before.SpaceW;
                }
                if (!continuation) {
                    continuation = newLine(index + 1);
                    ++insertAt;
                }
                auto& target = continuation->Items[size_t(k)];
                while (P.size() > j) {
                    std::unique_ptr<TPaintItem> moved = std::move(P.back());
                    P.pop_back();
                    moved->Line = continuation;
                    continuation->height = qMax(continuation->height, moved->height);
                    target.insert(target.begin(), std::move(moved));
                }
                break;
            }
        }
        int x = z.lineX;
        if (k == 1) {
            const int rightEnd = L->Pos.x() != 0 ? MulDiv(L->Pos.x(), XRes * 10, 254) : RightMargin;
            x = rightEnd - used - z.xoff;
        } else if (k == 2) {
            x = z.lineX + (RightMargin - LeftMargin - z.lineX - used) / 2;
        }
        for (auto& item : P) {
            if (item->Text.isEmpty()) continue;
            gui::TRect rect;
            if (item->tab != 0) {
                rect.Left = MulDiv(item->tab, XRes * 10, 254) - z.xoff;
                rect.Right = rect.Left + item->width + 9;
            } else {
                rect.Left = x;
                rect.Right = qMin(x + item->width + 9, RightMargin);
            }
            rect.Top = z.lineY;
            rect.Bottom = z.lineY + L->height - 1;
            if (x <= RightMargin) PaintItem(z, *item, rect, *L, skip);
            if (item->tab == 0) x += item->width;
        }
    }
}

void TDocPrint::PaintItem(ZoneState& z, TPaintItem& item, const gui::TRect& rect, TPaintLine& line,
                          bool skip) {
    if (item.Kind == TPaintItemKind::pikImage || item.Kind == TPaintItemKind::pikQR) {
        DrawZonePicture(z, item, skip);
        return;
    }
    gui::TCanvas& c = *DestCanvas;
    SelectFont(item.Font);
    c.Brush.Color = item.Color;
    c.Brush.Clear = item.Color == clWhite;
    if (item.BreakWord && item.BreakMM > 0) {
        if (skip) return;
        // The text wrapped to the break width, drawn without clipping.
        int width = int(std::lround(item.BreakMM * XRes / 25.4));
        width = qMax(width, 2 * print::TextWidth(c.Font, QStringLiteral("W")));
        const gui::TFont font = c.Font;
        const QString wrapped = session::WrapTextToWidth(
            [&](const QString& s) { return print::TextWidth(font, s); }, item.Text, width - 3);
        QString text = wrapped;
        while (text.endsWith('\r')) text.chop(1);
        gui::TRect r = rect;
        r.Bottom += 10 * print::TextExtent(font, QStringLiteral("Gg")).height();
        print::DrawTextLines(c, r, text);
        return;
    }
    if (FLista->NoGrid && skip) return;
    const int y = rect.Bottom + item.descent - line.descent - item.height;
    print::TextRectOut(c, rect, rect.Left, y, item.Text, true, !c.Brush.Clear);
}

void TDocPrint::DrawZonePicture(ZoneState& z, TPaintItem& item, bool skip) {
    try {
        const print::TImageParams p = print::SplitImageParams(item.Data);
        QImage picture;
        if (item.Kind == TPaintItemKind::pikQR) {
            const QString text = ExpandQRText(p.Name);
            if (text.isEmpty() || p.Name == "[&_" + text + "]") return;
            QString qr = text;
            qr.replace(QStringLiteral("||"), QStringLiteral("\r\n"));
            ui::TraceMsg(QStringLiteral("QR text: ") + qr);
            picture = tools::GenereazaBitmapCodBare(
                qr, p.Rest.trimmed().isEmpty() ? QStringLiteral("bcQRCode") : p.Rest.trimmed());
        } else if (p.Name.toUpper().contains(QStringLiteral("CODOBIECT"))) {
            QString value;
            if (ListParam(QStringLiteral("CODOBIECT"), value) && !value.isEmpty()) {
                bool ok = false;
                const qint64 code = value.trimmed().toLongLong(&ok);
                if (ok) FLista->CodObiect = code;
            }
            db::TQormDBSQLTable* table = FLista->CodObiect > 0 ? FLista->ImageTbl() : nullptr;
            if (table && table->Active() && table->RecordCount() > 0) {
                data::Field* doc = table->FindField(QStringLiteral("DOC"));
                if (doc && !doc->IsNull())
                    picture = print::LoadPictureBlob(doc->AsBytes());
                else if (data::Field* f = table->FindField(QStringLiteral("FILENAME")))
                    picture = print::LoadPictureFile(ResolvePicturePath(f->AsString()));
            }
        } else {
            picture = print::LoadPictureFile(ResolvePicturePath(p.Name));
        }
        if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return;
        const int x = MmToPixels(p.X, XRes), y = MmToPixels(p.Y, YRes);
        int w = 0, h = 0;
        if (p.Width == -1 && p.Height == -1) {
            w = MulDiv(picture.width(), XRes * 10, 254);
            h = MulDiv(picture.height(), YRes * 10, 254);
        } else {
            w = MmToPixels(p.Width, XRes);
            h = p.Height == -1 ? picture.height() * w / picture.width()
                               : MmToPixels(p.Height, YRes);
        }
        if (!skip) print::StretchBitmapToDC(*DestCanvas, x - z.xoff, y - z.yoff, w, h, picture);
    } catch (const std::exception&) {
        // A picture or code that cannot be read, made or placed is left out.
    }
}

QString TDocPrint::ResolvePicturePath(const QString& path) {
    QString result = path;
    static const QRegularExpression parameter(QStringLiteral("\\[&_([^\\]]*)\\]"));
    for (;;) {
        const QRegularExpressionMatch m = parameter.match(result);
        if (!m.hasMatch()) break;
        QString value;
        if (ListParam(m.captured(1), value)) value.remove('[').remove(']');
        result.replace(m.capturedStart(), m.capturedLength(), value);
    }
    const int close = int(result.indexOf('}'));
    if (result.startsWith('{') && close > 0) {
        const QString name = result.mid(1, close - 1).toUpper();
        session::TKConst* k = FKConst ? FKConst : session::GlobalKConst();
        QString base;
        bool known = true;
        auto alias = [&] {
            QString a = k ? k->K_ctDravinAlias->AsString().trimmed() : QString();
            return a.isEmpty() ? rtl::ProgramFolder() : a;
        };
        if (name == QLatin1String("DRAVINALIAS")) {
            base = alias();
        } else if (name == QLatin1String("FIRMAALIAS")) {
            base = alias() + "/" + db::GetVS_DenFirmaPresc(FLista->Connection());
            db::TQormSQLConnection* c = FLista->FConnection;
            if (k && c && k->K_Holding->AsInteger() == 1) {
                c->GetDateSubunitH(db::GetVS_Subunitate(c), true,
                                   k->K_LogareDateFirma->AsInteger() == 1);
                base += "/" + c->VS.SysSubNumePrescH.trimmed();
            }
        } else {
            known = false;
        }
        if (known) {
            if (base == QLatin1String("?")) base = rtl::ProgramFolder();
            if (base.endsWith('\\') || base.endsWith('/')) base.chop(1);
            const QString rest = result.mid(close + 1);
            if (rest.size() > 1)
                result = base + (rest.startsWith('\\') || rest.startsWith('/') ? "" : "/") + rest;
        }
    }
    // Paths written for the suite's folders use backslashes.
    return result.replace('\\', '/');
}

QString TDocPrint::ExpandQRText(const QString& raw) {
    QString result;
    QString t = raw.trimmed();
    while (!t.isEmpty()) {
        const int open = int(t.indexOf('['));
        if (open >= 0) {
            result += t.left(open);
            t = t.mid(open + 1);
        }
        const int a = int(t.indexOf(QStringLiteral("&_")));
        const int r = int(t.indexOf(QStringLiteral("&R")));
        if (a < 0 && r < 0) {
            result += t;
            break;
        }
        const bool byName = a >= 0 && (r < 0 || a < r);
        const int from = byName ? a : r;
        int close = int(t.indexOf(']', from));
        if (close < 0) close = int(t.size());
        const QString spec = t.mid(from + 2, close - from - 2);
        t = t.mid(close + 1);
        if (spec.isEmpty()) {
            result += t;
            break;
        }
        QString value;
        if (byName) {
            result += ListParam(spec, value) ? value : spec;
        } else {
            const int underscore = int(spec.indexOf('_'));
            bool ok = false;
            const int n = spec.left(underscore).toInt(&ok);
            if (underscore < 0 || !ok || !ListParam(spec.mid(underscore + 1), value)) {
                result += t;
                break;
            }
            static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
            const QString line = n >= 1 ? value.split(breaks).value(n - 1) : QString();
            QString named;
            result += ListParam(line, named) ? named : line;
        }
        t = t.trimmed();
    }
    return result;
}

void TDocPrint::ExpandTable(ZoneState& z, int index) {
    TPaintLines& Z = *z.lines;
    for (auto& part : Z.Lines[size_t(index)]->Items)
        for (auto& item : part)
            if (item->Text.toUpper() == QLatin1String("<&_TABLE>")) item->Text.clear();
    const int before = int(Z.Lines.size());
    const int last = FLista->DoGridToText(z.zone, z.available, index);
    const int written = int(Z.Lines.size()) - before;
    z.origin.insert(z.origin.begin() + index + 1, size_t(written), z.origin[size_t(index)]);
    const int oldHeight = Z.height;
    PaintLinesHeight(Z);
    for (int i = index + 1; i <= last && i < int(Z.Lines.size()); ++i) {
        TPaintLine& line = *Z.Lines[size_t(i)];
        line.height = int(std::lround(line.height * 1.5));
        for (auto& part : line.Items) {
            if (part.empty()) continue;
            int sum = 0;
            for (auto& item : part) {
                SelectFont(item->Font);
                const gui::TFont& font = DestCanvas->Font;
                const int target = MulDiv(item->width, XRes, ScreenXRes);
                QString text = item->Text;
                while (!text.isEmpty() && print::TextWidth(font, text) > target) text.chop(2);
                const int blank = qMax(1, print::TextWidth(font, QStringLiteral(" ")));
                const int room = qMax(0, (target - print::TextWidth(font, text)) / blank);
                if (item->tab == 1)
                    text = QString(room, ' ') + text;
                else if (item->tab == 2)
                    text = QString(room / 2, ' ') + text + QString(room - room / 2, ' ');
                else
                    text += QString(room, ' ');
                item->Text = item->Data = text;
                item->width = print::TextWidth(font, text);
                item->tab = 0;
                sum += item->width;
            }
            if (sum < z.available) {
                auto blank = CopyItem(*part.front(), &line);
                blank->Kind = TPaintItemKind::pikText;
                blank->Color = clWhite;
                SelectFont(blank->Font);
                const int space = qMax(1, print::TextWidth(DestCanvas->Font, QStringLiteral(" ")));
                blank->Data = blank->Text = QString((z.available - sum) / 2 / space, ' ');
                blank->width = print::TextWidth(DestCanvas->Font, blank->Text);
                part.insert(part.begin(), std::move(blank));
            }
        }
    }
    HFHeights[z.zone] += Z.height - oldHeight;
}

}  // namespace qox::lists
