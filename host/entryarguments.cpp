/*
 * Turns the process's arguments into Qt strings before Qt can consume any of them. On Windows it
 * reads the process's own UTF-16 command line, and elsewhere it reads argv as strict UTF-8.
 */
#include "entryarguments.h"

#include "autostart.h"

#include <QStringDecoder>

#ifdef Q_OS_WIN
#include "win/arguments.h"
#endif

namespace sorvani::host {

QString argumentFromUtf8(const char* bytes)
{
    if (!bytes)
        return {};
    // Stateless, so each argument decodes on its own; any malformed byte sets hasError and the
    // argument becomes empty, keeping its position.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes));
    if (decoder.hasError())
        return {};
    return text;
}

bool startsMinimised(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(services::StartMinimisedArgument));
}

QStringList entryArguments([[maybe_unused]] int argc, [[maybe_unused]] char* argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    for (const std::string& argument : collectArguments())
        arguments.append(QString::fromUtf8(argument.data(), qsizetype(argument.size())));
#else
    // Starts at 1 to skip the program path.
    for (int i = 1; i < argc; ++i)
        arguments.append(argumentFromUtf8(argv[i]));
#endif
    return arguments;
}

} // namespace sorvani::host
