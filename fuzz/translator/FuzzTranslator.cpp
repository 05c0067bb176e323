// libFuzzer target: any text through the parser agent and, when it answers with a tree, through
// the whole translation. Neither may crash, hang or overflow on any input. Built and run by
// scripts/fuzz-translator.sh (clang only).
#include "framework/translator/OracleToPostGre.h"
#include "framework/translator/PlsqlParser.h"
#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    try {
        qox::translator::PlsqlParser::Parse(text, doc);
    } catch (const qox::translator::ParseError&) {
        return 0;
    }
    // the same text through the exchange and the translation: alone, as a package body, as a file
    qox::translator::TOracleToPostGre translator;
    translator.SetRecordFunctions(true);
    const QStringList lines = QString::fromUtf8(text.data(), qsizetype(text.size())).split('\n');
    try {
        if (translator.OracleToXmlByClipBoard(lines, false)) translator.XmlToPostgres();
        qox::translator::TOracleToPostGre package;
        package.OraPackageToPGFunctions("PKG_FUZZ", "RARAZI", lines, lines);
        qox::translator::TOracleToPostGre script;  // packages split out of the file
        script.SetRecordFunctions(true);
        script.TranslateScript(lines);
    } catch (const qox::Error&) {
    }
    return 0;
}
