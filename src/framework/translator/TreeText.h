// Small text helpers of the translation steps: the text of a tree element, the next element
// sibling, names, case-blind replacement and the reads of package globals.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <pugixml.hpp>
#include <string_view>

namespace qox::translator::tree {

using Node = pugi::xml_node;
using namespace Qt::StringLiterals;  // "WORD"_L1: compared and searched without a copy
inline const QString kCrLf = "\r\n";

inline QString Text(Node n) {
    return n ? QString::fromUtf8(n.child_value()) : QString();
}

// An attribute's text as the tree holds it: compared with literals, no conversion is made.
inline std::string_view Attr(Node n, const char* name) {
    return n.attribute(name).value();
}

inline Node Next(Node n) {
    Node s = n.next_sibling();
    while (s && s.type() != pugi::node_element) s = s.next_sibling();
    return s;
}

// The text of the "full_name" child of a naming element.
inline QString NameOf(Node holder) {
    return Text(holder.child("full_name"));
}

inline QString ReplaceFirstCI(const QString& s, const QString& what, const QString& with) {
    const qsizetype at = s.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0) return s;
    QString r = s;
    r.replace(at, what.size(), with);
    return r;
}

inline bool IsInt32(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// A name or a plain literal, which a cast needs no parentheses around.
inline bool IsPlainOperand(const QString& text) {
    static const QRegularExpression plain(R"(^\s*[\w.$#"]+\s*$|^\s*'[^']*'\s*$)");
    return plain.match(text).hasMatch();
}

}  // namespace qox::translator::tree
