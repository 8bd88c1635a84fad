// sorvani-text: the text rules of Sorvani on standard input, for trying them by hand and for
// the benchmarks. Other tools drive it, so its interface does not change:
//   sorvani-text banglish
//       toBanglish of every UTF-8 line of standard input, one output line each.
//   sorvani-text shape --output LANG --spoken LANG [--corrections FILE]
//       standard input is one raw transcript (the content of whisper-cli's text file); FILE
//       holds the stored corrections value. Writes the shaped text, then the note (an empty
//       line when there is none).
// Bad usage: a usage text on standard error and exit code 2. Unreadable FILE: exit code 1.
#include "banglish.h"
#include "corrections.h"
#include "memorypreferences.h"
#include "preferencesstore.h"
#include "shapetranscript.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace sorvani::settings;
using namespace sorvani::text;

namespace {

constexpr int usageError = 2;

int usage()
{
    std::fputs("usage: sorvani-text banglish < text\n"
               "       sorvani-text shape --output LANG --spoken LANG [--corrections FILE]"
               " < transcript\n",
               stderr);
    return usageError;
}

void write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
}

QByteArray readAll(std::FILE* file)
{
    QByteArray bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(got));
    return bytes;
}

void writeBanglishLine(const char* begin, const char* end)
{
    write(toBanglish(QString::fromUtf8(begin, end - begin)) + u'\n');
}

int banglish()
{
    // Lines end at "\n" only; a "\r" before it is copied like any other character, so CRLF
    // input gives CRLF output. A last line without "\n" still gets one.
    QByteArray pending;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        pending.append(buffer, static_cast<qsizetype>(got));
        const char* begin = pending.constData();
        const char* end = begin + pending.size();
        const char* lineStart = begin;
        while (const void* found = std::memchr(lineStart, '\n', end - lineStart)) {
            const char* lineEnd = static_cast<const char*>(found);
            writeBanglishLine(lineStart, lineEnd);
            lineStart = lineEnd + 1;
        }
        pending.remove(0, lineStart - begin);
    }
    if (!pending.isEmpty())
        writeBanglishLine(pending.constData(), pending.constData() + pending.size());
    return std::ferror(stdin) ? 1 : 0;
}

int shape(const QStringList& arguments)
{
    const QStringList names{"--output", "--spoken", "--corrections"};
    QMap<QString, QString> options;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (!names.contains(arguments[i]) || options.contains(arguments[i]) ||
            i + 1 >= arguments.size())
            return usage();
        options.insert(arguments[i], arguments[i + 1]);
    }
    if (!options.contains("--output") || !options.contains("--spoken"))
        return usage();

    QVariantMap entries;
    if (options.contains("--corrections")) {
        QFile file(options.value("--corrections"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sorvani-text: cannot read %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
        entries.insert(correctionsKey, QString::fromUtf8(file.readAll()));
    }
    const PreferencesStore store(std::make_unique<MemoryPreferences>(entries));

    const QString raw = QString::fromUtf8(readAll(stdin));
    const ShapedTranscript shaped =
        shapeTranscript(raw, options.value("--output"), options.value("--spoken"), store);
    write(shaped.text + u'\n' + shaped.note.value_or(QString()) + u'\n');
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // Text mode would turn "\r\n" into "\n" on the way in and back on the way out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.value(0) == "banglish" && arguments.size() == 1)
        return banglish();
    if (arguments.value(0) == "shape")
        return shape(arguments.mid(1));
    return usage();
}
