#include "framework/ui/ImageSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QWidget>

#include "framework/ui/Designs.h"
#include "framework/ui/ModernDraw.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

static void InitPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace qox::forms {

using namespace gui;

namespace {

constexpr int glyphSize = 32;

struct IconChoice {
    QString file;   // the SVG of the glyph, empty for none
    QColor colour;  // replaces the glyph's main colour when valid
};

QColor FamilyColour(const QString& suffix) {
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("darkblue"), QColor(31, 64, 128)}, {QStringLiteral("blue"), QColor(47, 109, 181)},
        {QStringLiteral("turquaz"), QColor(24, 160, 170)}, {QStringLiteral("green"), QColor(46, 157, 87)},
        {QStringLiteral("red"), QColor(200, 64, 47)},      {QStringLiteral("orange"), QColor(232, 130, 30)},
        {QStringLiteral("purple"), QColor(128, 80, 180)},  {QStringLiteral("teal"), QColor(20, 140, 140)},
        {QStringLiteral("white"), QColor(245, 245, 245)},
    };
    return colours.value(suffix.toLower());
}

// Which of our glyphs shows a picture name of the button kinds.
IconChoice IconFor(const QString& pictureName) {
    static const QHash<QString, QString> icons = {
        {"nfirst", "arrow-first"}, {"firstpag", "arrow-first"}, {"precedent", "arrow-left"}, {"nprev", "arrow-left"},
        {"prevpag", "arrow-left"}, {"sagleft", "arrow-left"}, {"urmator", "arrow-right"}, {"nnext", "arrow-right"},
        {"nextpag", "arrow-right"}, {"sagright", "arrow-right"}, {"blueplay", "arrow-right"}, {"nlast", "arrow-last"},
        {"lastpag", "arrow-last"}, {"sagup", "arrow-up"}, {"sagdown", "arrow-down"}, {"add", "plus"},
        {"plusadd", "plus"}, {"addmic", "plus"}, {"blueadd", "plus"}, {"plus", "plus"}, {"plusalbastru", "plus"},
        {"plusverde", "plus"}, {"suplim", "plus"}, {"docplus", "doc"}, {"delete", "cross"}, {"deletemic", "minus"},
        {"minusdel", "minus"}, {"minusorange", "minus"}, {"jurnal", "book"}, {"bjurnal", "book"}, {"vizual", "eye"},
        {"view", "eye"}, {"print", "printer"}, {"bprint", "printer"}, {"ok", "check"}, {"checklist", "check"},
        {"doccheck", "doc"}, {"cancel", "cross"}, {"xrosu", "cross"}, {"x", "cross"}, {"nu", "cross"},
        {"blueclose", "cross"}, {"help", "question"}, {"dochelp", "question"}, {"suport", "question"},
        {"exit", "exit"}, {"exitmic", "exit"}, {"mainexitimg", "exit"}, {"mainexit", "exit"}, {"bigexit", "exit"},
        {"edit", "pencil"}, {"docedit", "pencil"}, {"designedit", "pencil"}, {"analitic", "list"},
        {"detalii", "list"}, {"detaliimic", "list"}, {"bluedetalii", "list"}, {"clasif", "list"},
        {"constante", "list"}, {"list", "list"}, {"puncte", "list"}, {"btoate", "list"}, {"dravin", "emblem"},
        {"expert", "emblem"}, {"bexpert", "emblem"}, {"save", "floppy"}, {"saveas", "floppy"}, {"diskin", "floppy"},
        {"diskout", "floppy"}, {"bunelte", "gear"}, {"unelte", "gear"}, {"config", "gear"}, {"tools", "gear"},
        {"angrenaj", "gear"}, {"designreset", "gear"}, {"designexport", "gear"}, {"stoc", "boxes"},
        {"etaj", "boxes"}, {"cutie", "boxes"}, {"cutii", "boxes"}, {"subunit", "boxes"}, {"sold", "coin"},
        {"bbani", "coin"}, {"bani", "coin"}, {"buget", "coin"}, {"casain", "coin"}, {"bintr", "cloud-down"},
        {"intr", "cloud-down"}, {"clouddown", "cloud-down"}, {"bies", "cloud-up"}, {"ies", "cloud-up"},
        {"cloudup", "cloud-up"}, {"bsediu", "truck"}, {"transf", "truck"}, {"transfer", "truck"},
        {"camion", "truck"}, {"mail", "envelope"}, {"bmail", "envelope"}, {"plic", "envelope"},
        {"find", "magnifier"}, {"findnext", "magnifier"}, {"lupa", "magnifier"}, {"bluesearch", "magnifier"},
        {"grafic", "chart"}, {"pie", "chart"}, {"foaie", "doc"}, {"certif", "doc"}, {"contract", "doc"},
        {"docin", "doc"}, {"filein", "doc"}, {"fileout", "doc"}, {"word", "doc"}, {"btoword", "doc"},
        {"factura", "doc"}, {"saft", "doc"}, {"bsaft", "doc"}, {"docmin", "doc"}, {"docout", "doc"},
        {"docx", "doc"}, {"docarrows", "doc"}, {"docblank", "doc"}, {"docstar", "star"}, {"stea", "star"},
        {"ceas", "clock"}, {"clock", "clock"}, {"calendar", "calendar"}, {"calendarback", "calendar"},
        {"calendarblocat", "calendar"}, {"calendarnext", "calendar"}, {"calendar2next", "calendar"},
        {"blueekiv", "refresh"}, {"ekiv", "refresh"}, {"echiv", "refresh"}, {"refresh", "refresh"},
        {"reset", "refresh"}, {"blueinfo", "info"}, {"info", "info"}, {"infoadanc", "info"}, {"infostroke", "info"},
        {"codbare", "barcode"}, {"balanta", "scale"}, {"guys", "people"}, {"basoc", "people"},
        {"filesblue", "folder"}, {"folder", "folder"}, {"dosare", "folder"}, {"barhiva", "folder"},
        {"blocaj", "lock"}, {"lacat", "lock"}, {"custodie", "lock"}, {"keie", "key"}, {"steag", "flag"},
        {"blitz", "bolt"}, {"foc", "bolt"}, {"rubic", "grid"}, {"excel", "grid"}, {"pivot", "grid"},
        {"split", "grid"}, {"blist2d", "grid"}, {"activeboard", "grid"}, {"semafor", "dot"}, {"bluerec", "dot"},
        {"color", "dot"}, {"colorpicker", "dot"}, {"limba", "dot"}, {"zar", "dot"}, {"meniublue", "menu"},
        {"bmeniublue", "menu"}, {"bmeniublueyellow", "menu"}, {"darkmode", "moon"}, {"lightmode", "sun"},
        {"loginuser", "user"}, {"loginpassword", "key"}, {"discount", "percent"}, {"promo", "percent"},
        {"taxe", "percent"}, {"toolbvert", "toolbar-vertical"}, {"toolboriz", "toolbar-horizontal"},
    };
    QString name = pictureName.toLower();
    QColor colour;
    const int underscore = name.indexOf(QLatin1Char('_'));
    if (underscore > 0) {
        colour = FamilyColour(name.mid(underscore + 1));
        name = name.left(underscore);
    }
    if (name.startsWith(QLatin1String("accent"))) {
        return {QStringLiteral("dot"), FamilyColour(name.mid(6))};
    }
    QString stem = name;
    while (!stem.isEmpty() && stem.back().isDigit() && !icons.contains(stem)) stem.chop(1);
    const auto it = icons.find(stem);
    if (it == icons.end()) return {};
    if (!colour.isValid() && (stem == QLatin1String("plusverde"))) colour = FamilyColour(QStringLiteral("green"));
    if (!colour.isValid() && (stem == QLatin1String("minusorange"))) colour = FamilyColour(QStringLiteral("orange"));
    return {it.value(), colour};
}

QImage RenderSvg(const QString& file, const QColor& colour, int size) {
    QFile svg(QStringLiteral(":/qox/pictures/") + file + QStringLiteral(".svg"));
    if (!svg.open(QIODevice::ReadOnly)) return {};
    QByteArray text = svg.readAll();
    if (colour.isValid()) text.replace("#2F6DB5", colour.name().toUpper().toLatin1());
    QSvgRenderer renderer(text);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

// Normal, disabled (grey, faded) and hot (lighter) frames side by side.
QImage ThreeFrames(const QImage& glyph) {
    const int w = glyph.width(), h = glyph.height();
    QImage strip(3 * w, h, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            out[x] = p;
            const int g = qGray(p);
            const int grey = 140 + g * 70 / 255;
            out[w + x] = qRgba(grey, grey, grey, qAlpha(p) * 7 / 10);
            auto lift = [](int c) { return c + (255 - c) * 18 / 100; };
            out[2 * w + x] = qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
        }
    }
    return strip;
}

QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

QImage Plate(int w, int h, QColor face, int radius, QColor edge = QColor()) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(edge.isValid() ? QPen(edge, 1) : Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    return image;
}

// Frames side by side, each the same plate: used for faces whose first frame gives a colour.
QImage FramedPlates(int frameWidth, int h, const QList<QColor>& faces, int radius) {
    QImage strip = Canvas(frameWidth * int(faces.size()), h);
    QPainter p(&strip);
    for (int i = 0; i < faces.size(); ++i) p.drawImage(i * frameWidth, 0, Plate(frameWidth, h, faces[i], radius, faces[i].darker(118)));
    return strip;
}

// The suite's word mark drawn at a height, in a colour with an opacity.
QImage Logo(int w, int h, QColor text, int opacity, bool withEmblem) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity / 100.0);
    int x = 8;
    if (withEmblem) {
        const int e = h * 6 / 10;
        QSvgRenderer emblem(QStringLiteral(":/qox/pictures/logo.svg"));
        emblem.render(&p, QRectF(x, (h - e) / 2.0, e, e));
        x += e + 8;
    }
    QFont font(QStringLiteral("Segoe UI"));
    font.setBold(true);
    font.setPixelSize(h * 45 / 100);
    p.setFont(font);
    p.setPen(text);
    p.drawText(QRect(x, 0, w - x, h), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Qox"));
    return image;
}

QImage Badge(int w, int h, QColor colour, bool twoFrames, bool round) {
    const int frames = twoFrames ? 2 : 1;
    const int fw = w / frames;
    QImage strip(w, h, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));  // the transparent key colour at (0, 0)
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < frames; ++i) {
        const QColor c = i == 0 ? colour : QColor(180, 180, 180);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c.darker(115));
        p.setBrush(g);
        p.setPen(QPen(c.darker(140), 1));
        const QRectF r(i * fw + 2, 2, fw - 4, h - 4);
        if (round) p.drawEllipse(r);
        else p.drawRoundedRect(r, 10, 10);
    }
    return strip;
}

}  // namespace

TQormImageSource::TQormImageSource() {
    InitPictureResources();
}

TQormImageSource& ImageSource() {
    static TQormImageSource source;
    return source;
}

bool TQormImageSource::HasPicture(const QString& name) {
    return !Picture(name).isNull();
}

QImage TQormImageSource::Picture(const QString& name) {
    const QString key = name.toLower();
    auto it = pictures_.find(key);
    if (it == pictures_.end()) it = pictures_.insert(key, Make(key));
    return it.value();
}

QImage TQormImageSource::Make(const QString& key) {
    if (key == QLatin1String("emptybitmap") || key == QLatin1String("forsigla") || key == QLatin1String("?")) return {};
    if (key == QLatin1String("ceas")) return ThreeFrames(RenderSvg(QStringLiteral("clock"), {}, glyphSize));
    if (key == QLatin1String("buttonface"))
        return FramedPlates(12, 26, {QColor(226, 231, 238), QColor(226, 231, 238), QColor(226, 231, 238),
                                     QColor(214, 222, 232), QColor(214, 222, 232), QColor(214, 222, 232),
                                     QColor(200, 210, 222), QColor(200, 210, 222), QColor(200, 210, 222)}, 2);
    if (key.startsWith(QLatin1String("btnface"))) {
        static const QList<QColor> plates = {
            QColor(225, 230, 236), QColor(208, 224, 242), QColor(214, 236, 222), QColor(246, 228, 206),
            QColor(240, 214, 214), QColor(226, 216, 240), QColor(206, 234, 236), QColor(238, 238, 210),
            QColor(196, 206, 218), QColor(70, 110, 160),  QColor(52, 140, 96),   QColor(210, 120, 40),
            QColor(176, 64, 56),   QColor(112, 84, 160),  QColor(40, 130, 140),  QColor(90, 90, 96),
            QColor(60, 64, 72),    QColor(236, 236, 236), QColor(250, 250, 250), QColor(120, 160, 200),
            QColor(160, 200, 120), QColor(230, 180, 90),  QColor(200, 140, 160)};
        const int n = key.mid(7).toInt();
        if (n < 1 || n > plates.size()) return {};
        const QColor c = plates[n - 1];
        return FramedPlates(40, 30, {c, c.darker(108), c.lighter(108)}, 6);
    }
    if (key == QLatin1String("touchgreen")) return Badge(106, 54, QColor(70, 170, 90), true, false);
    if (key == QLatin1String("touchorange")) return Badge(106, 54, QColor(236, 140, 40), true, false);
    if (key == QLatin1String("touchblue")) return Badge(106, 54, QColor(60, 120, 200), true, false);
    if (key == QLatin1String("touchpink")) return Badge(106, 54, QColor(220, 110, 160), true, false);
    if (key == QLatin1String("touchred")) return Badge(106, 54, QColor(200, 60, 50), true, false);
    if (key == QLatin1String("touchperl")) return Badge(60, 60, QColor(230, 232, 236), false, true);
    if (key == QLatin1String("touchperlmic")) return Badge(48, 48, QColor(230, 232, 236), false, true);
    if (key == QLatin1String("touchperlw")) return Badge(123, 60, QColor(230, 232, 236), false, false);
    if (key == QLatin1String("touchperlh")) return Badge(60, 123, QColor(230, 232, 236), false, false);
    if (key == QLatin1String("nav")) return ThreeFrames(RenderSvg(QStringLiteral("arrow-right"), QColor(90, 100, 112), 16));
    if (key == QLatin1String("menutabctrlface120") || key == QLatin1String("menutabctrlface120l") ||
        key == QLatin1String("tabctrlface120")) {
        const bool lists = key.endsWith(QLatin1Char('l'));
        QImage face = Canvas(200, 40, lists ? QColor(84, 96, 110) : QColor(64, 64, 64));
        QPainter p(&face);
        p.fillRect(0, 12, 200, 28, lists ? QColor(222, 226, 232) : QColor(214, 214, 214));
        return face.convertToFormat(QImage::Format_RGB32);
    }
    if (key == QLatin1String("tab")) {
        QImage tab = Canvas(10, 10);
        QPainter p(&tab);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(242, 194, 50));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(0, 10), QPointF(0, 2), QPointF(8, 10)}));
        return tab;
    }
    if (key.startsWith(QLatin1String("siglablack")) || key.startsWith(QLatin1String("siglawhite"))) {
        const bool white = key.startsWith(QLatin1String("siglawhite"));
        const QChar slice = key.back();
        const int opacity = key.mid(10, key.size() - 11).toInt();
        if (opacity <= 0) return {};
        const QColor ink = white ? QColor(255, 255, 255) : QColor(28, 32, 38);
        if (slice == QLatin1Char('l')) return Logo(150, 44, ink, opacity, true);
        if (slice == QLatin1Char('m')) return Canvas(1, 44);
        if (slice == QLatin1Char('r')) {
            QImage right = Canvas(70, 44);
            QPainter p(&right);
            p.setRenderHint(QPainter::Antialiasing);
            QColor stripe = ink;
            stripe.setAlpha(40 * opacity / 100);
            p.setPen(QPen(stripe, 6));
            p.drawLine(10, 44, 40, 0);
            p.drawLine(26, 44, 56, 0);
            return right;
        }
        return {};
    }
    if (key == QLatin1String("siglaqorvalisimgx")) return Logo(251, 29, QColor(28, 32, 38), 100, true);
    if (key == QLatin1String("siglaqorvalisimglx")) return Logo(251, 29, QColor(255, 255, 255), 100, true);
    if (key == QLatin1String("maintitlebarsliceex")) return Canvas(352, 39, QColor(64, 64, 64));
    if (key == QLatin1String("mijloc") || key == QLatin1String("hartie")) {
        const int w = key == QLatin1String("mijloc") ? 41 : 26;
        QImage paper = Canvas(w, 96, QColor(252, 252, 250));
        QPainter p(&paper);
        p.setPen(QColor(226, 230, 236));
        for (int y = 12; y < 96; y += 12) p.drawLine(0, y, w, y);
        return paper;
    }
    if (key == QLatin1String("lookupface")) return Plate(120, 60, QColor(236, 240, 245), 6, QColor(196, 204, 214));
    if (key == QLatin1String("warning") || key == QLatin1String("atentie")) {
        const int w = key == QLatin1String("warning") ? 86 : 24, h = key == QLatin1String("warning") ? 53 : 24;
        QImage warn = Canvas(w, h, QColor(255, 255, 255));
        QPainter p(&warn);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = qMin(w, h) - 2;
        const QPointF c(w / 2.0, h / 2.0);
        p.setBrush(QColor(242, 182, 50));
        p.setPen(QPen(QColor(178, 120, 20), 1));
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - s / 2), QPointF(c.x() + s / 2, c.y() + s / 2),
                                 QPointF(c.x() - s / 2, c.y() + s / 2)}));
        p.setPen(QPen(QColor(40, 30, 10), qMax(2.0, s / 10)));
        p.drawLine(QPointF(c.x(), c.y() - s / 6), QPointF(c.x(), c.y() + s / 6));
        p.drawPoint(QPointF(c.x(), c.y() + s / 3));
        return warn.convertToFormat(QImage::Format_RGB32);
    }
    if (key == QLatin1String("check") || key == QLatin1String("radio")) {
        const bool check = key == QLatin1String("check");
        const int fw = check ? 18 : 16, h = check ? 16 : 13, frames = check ? 3 : 2;
        QImage strip = Canvas(fw * frames, h, QColor(255, 255, 255));
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < frames; ++i) {
            const QRectF r(i * fw + 2, 1.5, h - 3, h - 3);
            p.setPen(QPen(QColor(110, 120, 132), 1.2));
            p.setBrush(Qt::white);
            if (check) p.drawRoundedRect(r, 2, 2);
            else p.drawEllipse(r);
            if (i == 1) {
                p.setPen(QPen(QColor(47, 109, 181), 2));
                if (check) p.drawPolyline(QPolygonF({r.topLeft() + QPointF(2.5, 6), r.topLeft() + QPointF(5, 9), r.topLeft() + QPointF(10, 3)}));
                else p.setBrush(QColor(47, 109, 181)), p.drawEllipse(r.adjusted(3, 3, -3, -3));
            }
            if (i == 2) p.fillRect(r.adjusted(3, 5, -3, -5), QColor(47, 109, 181));
        }
        return strip.convertToFormat(QImage::Format_RGB32);
    }
    if (key == QLatin1String("imagedate") || key == QLatin1String("imageliste") || key == QLatin1String("imageservice") ||
        key == QLatin1String("ximagedate") || key == QLatin1String("ximageliste") || key == QLatin1String("ximageservice")) {
        const QColor base = key.contains(QLatin1String("liste")) ? QColor(206, 214, 224)
                            : key.contains(QLatin1String("service")) ? QColor(214, 220, 214) : QColor(220, 220, 226);
        QImage tile = Canvas(20, 20, base);
        QPainter p(&tile);
        p.setPen(base.darker(104));
        p.drawLine(0, 19, 19, 0);
        return tile.convertToFormat(QImage::Format_RGB32);
    }
    static const QHash<QString, std::pair<QString, QSize>> smallGlyphs = {
        {"permis", {"check", QSize(7, 7)}},        {"interzis", {"cross", QSize(7, 7)}},
        {"surub", {"gear", QSize(7, 7)}},          {"linii", {"list", QSize(8, 8)}},
        {"anulat", {"cross", QSize(92, 52)}},      {"grupx", {"minus", QSize(42, 15)}},
        {"grup0", {"plus", QSize(42, 15)}},        {"crescator", {"arrow-up", QSize(20, 15)}},
        {"descrescator", {"arrow-down", QSize(20, 15)}}, {"dravin", {"emblem", QSize(132, 15)}},
        {"operat", {"check", QSize(34, 32)}},      {"hand", {"user", QSize(41, 60)}},
        {"blocat", {"lock", QSize(19, 19)}},       {"selector", {"arrow-right", QSize(60, 21)}},
        {"blueclose", {"cross", QSize(87, 24)}},   {"newtask", {"plus", QSize(70, 21)}},
        {"nofilter", {"cross", QSize(70, 21)}},    {"newmess", {"envelope", QSize(70, 21)}},
        {"compuse", {"boxes", QSize(14, 15)}},     {"serii", {"list", QSize(22, 12)}},
        {"info", {"info", QSize(6, 15)}},          {"adaugare", {"plus", QSize(17, 17)}},
        {"gridsortup", {"arrow-up", QSize(12, 12)}}, {"gridsortdown", {"arrow-down", QSize(12, 12)}},
    };
    if (const auto small = smallGlyphs.find(key); small != smallGlyphs.end()) {
        const QSize size = small->second;
        QImage picture = Canvas(size.width(), size.height(), QColor(255, 255, 255));
        QPainter p(&picture);
        const int side = qMin(size.width(), size.height());
        p.drawImage(QPoint((size.width() - side) / 2, (size.height() - side) / 2), RenderSvg(small->first, {}, side));
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    // A button kind's graphic: the glyph in three frames (one for the login glyphs).
    if (!key.startsWith(QLatin1String("graphic/"))) return {};
    const IconChoice icon = IconFor(key.mid(8));
    if (icon.file.isEmpty()) return {};
    const QImage glyph = RenderSvg(icon.file, icon.colour, glyphSize);
    if (key.endsWith(QLatin1String("/loginuser")) || key.endsWith(QLatin1String("/loginpassword"))) return glyph;
    return ThreeFrames(glyph);
}

QImage TQormImageSource::GraphicPicture(const QString& name) {
    // The names the collection has no picture for.
    static const QStringList missing = {
        QStringLiteral("pivot"), QStringLiteral("suplim"), QStringLiteral("etaj"), QStringLiteral("pie"),
        QStringLiteral("x1"), QStringLiteral("diskin1"), QStringLiteral("diskout1"), QStringLiteral("mail2"),
        QStringLiteral("calendar2next"), QStringLiteral("pivot3")};
    const QString key = name.toLower();
    if (missing.contains(key)) return {};
    return Picture(QStringLiteral("graphic/") + key);
}

QImage TQormImageSource::BtnGetGraphic(TQormButtonKind kind) {
    if (kind == TQormButtonKind::mkClock) return Picture(QStringLiteral("Ceas"));
    QImage graphic = GraphicPicture(ButtonGraphicName(kind));
    if (graphic.isNull()) graphic = GraphicPicture(ButtonGraphicName(TQormButtonKind::mkDravin));
    return graphic;
}

QImage TQormImageSource::BtnGetImage(TQormButtonKind kind) {
    auto bitmap = [this](TQormButtonKind k) -> QImage {
        const int n = int(k);
        if (n == 23 || n == 54) return Picture(ButtonBitmapName(k));
        return {};
    };
    QImage image = bitmap(kind);
    return image.isNull() ? bitmap(TQormButtonKind::mkDravin) : image;
}

QImage TQormImageSource::GlifeGetImage(TQormGlifeKind kind) {
    static const char* const names[GlifeKindCount] = {
        "Permis", "Interzis", "Surub", "Linii", "Check", "Radio", "Anulat", "GrupX", "Grup0", "Crescator",
        "Descrescator", "?", "?", "?", "?", "?", "Dravin", "?", "?", "?", "?", "?", "?", "?", "Operat", "Hand",
        "Blocat", "Selector"};
    return Picture(QString::fromLatin1(names[int(kind)]));
}

QImage TQormImageSource::DlgGetImage(TMsgDlgType kind) {
    if (kind == TMsgDlgType::mtWarning) return Picture(QStringLiteral("Warning"));
    if (kind == TMsgDlgType::mtCustom) return Picture(QStringLiteral("Atentie"));
    return {};
}

QImage TQormImageSource::FacesGetImage(TQormFacesKindType kind) {
    const QImage& replaced = faceOverride_[size_t(kind)];
    if (!replaced.isNull()) return replaced;
    using F = TQormFacesKindType;
    switch (kind) {
        case F::faceButton: return Picture(QStringLiteral("ButtonFace"));
        case F::faceLookup: return Picture(QStringLiteral("LookupFace"));
        case F::faceMijloc: return Picture(QStringLiteral("Mijloc"));
        case F::faceHartie: return Picture(QStringLiteral("Hartie"));
        case F::faceListe: return Picture(QStringLiteral("ImageListe"));
        case F::faceMain: return Picture(QStringLiteral("ImageDate"));
        case F::faceTabCtrl:
        case F::faceMenuTabCtrl: return Picture(QStringLiteral("MenuTabCtrlFace120"));
        case F::faceMenuTabCtrlL: return Picture(QStringLiteral("MenuTabCtrlFace120L"));
        case F::faceSiglaQorvalis:
        case F::faceSiglaQorvalis2: return Picture(QStringLiteral("SiglaQorvalisImgX"));
        case F::faceSiglaQorvalisL:
        case F::faceSiglaQorvalis2L: return Picture(QStringLiteral("SiglaQorvalisImgLX"));
        case F::faceMainTitleBarSliceE:
        case F::faceMainTitleBarSliceEL:
        case F::faceMainTitleBarSliceD: return Picture(QStringLiteral("MainTitleBarSliceEX"));
        case F::faceService: return Picture(QStringLiteral("ImageService"));
        case F::faceNewTask: return Picture(QStringLiteral("NewTask"));
        case F::faceNoFilter: return Picture(QStringLiteral("NoFilter"));
        case F::faceCompuse: return Picture(QStringLiteral("Compuse"));
        case F::faceSerii: return Picture(QStringLiteral("Serii"));
        case F::faceInfo: return Picture(QStringLiteral("Info"));
        case F::faceNewMess: return Picture(QStringLiteral("NewMess"));
        case F::faceAdaugare: return Picture(QStringLiteral("Adaugare"));
        default: return {};
    }
}

QList<QImage> TQormImageSource::AnimatedGetImage(TQormAnimatedKindType kind) {
    if (kind != TQormAnimatedKindType::animBuline) return {};
    QList<QImage> frames;
    for (int i = 0; i < 3; ++i) {
        QImage frame = Canvas(16, 16);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int d = 0; d < 3; ++d) {
            p.setBrush(d == i ? QColor(47, 109, 181) : QColor(190, 198, 208));
            p.drawEllipse(QPointF(3 + d * 5, 8), 2, 2);
        }
        frames << frame;
    }
    return frames;
}

void TQormImageSource::ChangeFaceBmp(TQormFacesKindType kind, const QString& fileIni) {
    using F = TQormFacesKindType;
    if (fileIni == QLatin1String("?")) {
        if (kind == F::faceListe || kind == F::faceMain || kind == F::faceService) faceOverride_[size_t(kind)] = {};
        return;
    }
    if (!QFile::exists(fileIni)) return;
    QImage picture(fileIni);
    if (picture.isNull()) throw Error(QStringLiteral("Nu pot incarca # %1 #Format necunoscut").arg(fileIni));
    faceOverride_[size_t(kind)] = picture;
}

void TQormImageSource::InitNewDesign(TQormModuleKind mainKind, bool hasMainWindow) {
    const QString file = QStringLiteral("DesignNew.ini");
    if (hasMainWindow) DesignObjs(mainKind).ReadDesignValues(TQormModuleKind::mDate, file);
    DesignObjs(TQormModuleKind::mDate).ReadDesignValues(TQormModuleKind::mDate, file);
    DesignObjs(TQormModuleKind::mListe).ReadDesignValues(TQormModuleKind::mListe, file);
    ReadFormsPalette();
    const QString folder = rtl::ProgramFilePath(QStringLiteral("FUNDAL"));
    try {
        const QString data = DesignObjs(TQormModuleKind::mDate).sBMP;
        if (data != QLatin1String("?")) ChangeFaceBmp(TQormFacesKindType::faceMain, folder + QLatin1Char('/') + data);
        const QString lists = DesignObjs(TQormModuleKind::mListe).sBMP;
        if (lists != QLatin1String("?")) ChangeFaceBmp(TQormFacesKindType::faceListe, folder + QLatin1Char('/') + lists);
    } catch (const Error&) {
    }
}

void TQormImageSource::DesignExecute(QWidget* sender, TQormFacesKindType kind, const QString& chosenFile,
                                     QString& sBMP) {
    const QString folder = rtl::ProgramFilePath(QStringLiteral("FUNDAL"));
    auto show = [](const QString& text) {
        ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Error, ui::TextAlignment::Center,
                            ui::DialogButton::Cancel, ui::DialogButton::Cancel);
    };
    if (!QDir(folder).exists()) {
        sBMP = QStringLiteral("?");
        if (!QDir().mkpath(folder)) {
            show(QStringLiteral("Nu pot crea directorul # %1").arg(folder));
            return;
        }
        rtl::IniFile marker(folder + QStringLiteral("/Default.bmp"));
        marker.WriteString(QStringLiteral("QOX"), QStringLiteral("BMP"), QStringLiteral("Forteaza BMP implicit"));
        marker.UpdateFile();
    }
    if (chosenFile.isEmpty()) return;
    QString n = chosenFile;
    if (n.contains(QLatin1String("DEFAULT.BMP"), Qt::CaseInsensitive)) n = QStringLiteral("?");
    try {
        ChangeFaceBmp(kind, n);
        if (sender) sender->update();
        if (n == QLatin1String("?")) {
            sBMP = QStringLiteral("?");
            return;
        }
        const QFileInfo info(n);
        sBMP = info.fileName();
        if (QFileInfo(info.absolutePath()) != QFileInfo(folder)) {
            const QImage picture(n);
            if (picture.isNull() || !picture.save(folder + QLatin1Char('/') + sBMP, "BMP"))
                throw Error(QStringLiteral("Nu pot incarca # %1 #Format necunoscut").arg(n));
        }
    } catch (const Error&) {
        sBMP = QStringLiteral("?");
        show(QStringLiteral("Nu pot incarca # %1 #Format necunoscut").arg(n));
    }
}

void ReplaceBitmapBackground(QImage& bitmap, TColor newColor) {
    if (bitmap.isNull()) return;
    ReplaceBitmapColor(bitmap, FromQColor(QColor::fromRgb(bitmap.pixel(0, 0))), newColor);
}

void ReplaceBitmapColor(QImage& bitmap, TColor oldColor, TColor newColor) {
    const QRgb from = ToQColor(oldColor).rgb() & 0xFFFFFF;
    const QRgb to = ToQColor(newColor).rgb();
    for (int x = 0; x < bitmap.width(); ++x)
        for (int y = 0; y < bitmap.height(); ++y)
            if ((bitmap.pixel(x, y) & 0xFFFFFF) == from) bitmap.setPixel(x, y, (bitmap.pixel(x, y) & 0xFF000000) | (to & 0xFFFFFF));
}

QString PictureKindName(const QString& pictureName) {
    for (int i = 0; i < ButtonKindCount; ++i) {
        if (ButtonGraphicName(TQormButtonKind(i)).compare(pictureName, Qt::CaseInsensitive) == 0)
            return ButtonKindName(TQormButtonKind(i));
    }
    return QStringLiteral("mkCustom");
}

}  // namespace qox::forms
