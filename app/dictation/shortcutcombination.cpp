/*
 * Converts a dictation shortcut between three forms: the stored text ("Ctrl+Alt+Super+K"), the
 * displayed text with the platform's name for the super key, and the HID usage that the hotkey
 * service registers. parse() reads stored or typed text, and fromKeyPress() reads a key event from
 * the recorder field. Both end in validationError(), so any combination they return has a nameable
 * key and at least one of Ctrl, Alt or Super. The key is always a letter, a digit or a function
 * key.
 */
#include "shortcutcombination.h"

#include "hidusage.h"

#include <QRegularExpression>
#include <QStringList>
#include <Qt>

namespace sorvani::dictation {

namespace shortcutcombination {

namespace {

namespace hid = services::hidusage;

// Letters follow usageA in alphabetical order, and digits 1 to 9 follow usage1, with 0 directly
// after 9. letterOrDigit and shiftedDigit add offsets to these bases.
constexpr quint32 usageA = hid::KeyboardPage | 0x04;
constexpr quint32 usage1 = hid::KeyboardPage | 0x1E;
constexpr quint32 usage0 = hid::KeyboardPage | 0x27;

QString superName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Win");
#else
    return QStringLiteral("Super");
#endif
}

QString keyName(quint32 usage)
{
    // A usage that is neither a letter, a digit nor in the function-key range gets an empty name,
    // which validationError treats as a bad key.
    if (const auto character = hid::keyCharacter(usage))
        return QString(QLatin1Char(*character));
    // For example, KeyF1 + 4 is named "F5".
    if (usage >= hid::KeyF1 && usage < hid::KeyF1 + hid::FunctionKeys)
        return QStringLiteral("F%1").arg(usage - hid::KeyF1 + 1);
    return {};
}

std::optional<quint32> letterOrDigit(QChar character)
{
    // toUpper accepts lower-case letters, and a non-Latin-1 character becomes 0 and so falls
    // through. For example, 'k' becomes 'K', which maps to usageA + 10.
    const char c = character.toUpper().toLatin1();
    if (c >= 'A' && c <= 'Z')
        return usageA + quint32(c - 'A');
    if (c >= '1' && c <= '9')
        return usage1 + quint32(c - '1');
    if (c == '0')
        return usage0;
    return std::nullopt;
}

std::optional<quint32> usageForName(const QString& name)
{
    if (name.size() == 1)
        return letterOrDigit(name.at(0));
    // Only F1 to F12 are accepted from text, with either case of F. "F13" and "F01" fail the
    // match.
    static const QRegularExpression functionKey(QStringLiteral("^[Ff]([1-9]|1[0-2])$"));
    if (const auto found = functionKey.match(name); found.hasMatch())
        return hid::KeyF1 + quint32(found.captured(1).toInt() - 1);
    return std::nullopt;
}

// The digit under a shifted symbol on the US layout: with Shift held, Qt names the symbol.
std::optional<quint32> shiftedDigit(int qtKey)
{
    static const QString symbols = QStringLiteral("!@#$%^&*()"); // Shift+1 .. Shift+0
    // Key codes at or above 0x80 are excluded before the QChar conversion. '(' sits at index 8,
    // giving usage1 + 8 (digit 9), and ')' at index 9 gives usage0.
    const int index = qtKey < 0x80 ? symbols.indexOf(QChar(qtKey)) : -1;
    if (index < 0)
        return std::nullopt;
    return index == 9 ? usage0 : usage1 + quint32(index);
}

// A lone modifier makes fromKeyPress return an empty result, which is read as still waiting for
// the real key.
bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QString badKeyMessage()
{
    return QStringLiteral("Use a letter, a digit or F1 to F12 as the key.");
}

} // namespace

ShortcutCombination defaultCombination()
{
    // K with Ctrl and Alt, and no Shift or Super, in ShortcutCombination's field order.
    return {hid::KeyK, true, true, false, false};
}

std::optional<ShortcutCombination> parse(const QString& text)
{
    // The last part is the key and every earlier part a modifier. Text without '+' has no modifier
    // and is refused, and "Ctrl++" leaves an empty key that fails.
    const QStringList parts = text.split(QLatin1Char('+'));
    if (parts.size() < 2)
        return std::nullopt;
    ShortcutCombination combination;
    for (int i = 0; i < parts.size() - 1; ++i) {
        const QString part = parts.at(i).trimmed().toLower();
        bool* flag = nullptr;
        if (part == QLatin1String("ctrl") || part == QLatin1String("control"))
            flag = &combination.control;
        else if (part == QLatin1String("alt"))
            flag = &combination.alt;
        else if (part == QLatin1String("shift"))
            flag = &combination.shift;
        else if (part == QLatin1String("super") || part == QLatin1String("win") ||
                 part == QLatin1String("meta"))
            flag = &combination.super;
        // Aliases share one flag, so "Ctrl+Control+K" is refused as a duplicate.
        if (!flag || *flag)
            return std::nullopt; // unknown, or named twice
        *flag = true;
    }
    const auto usage = usageForName(parts.last().trimmed());
    if (!usage)
        return std::nullopt;
    combination.hidUsage = *usage;
    // Parsed text must meet the same rules as a recorded press. For example, "Shift+K" reads its
    // parts but is refused here.
    if (!validationError(combination).isEmpty())
        return std::nullopt;
    return combination;
}

namespace {

QStringList names(const ShortcutCombination& combination, const QString& super)
{
    QStringList parts;
    if (combination.control)
        parts << QStringLiteral("Ctrl");
    if (combination.alt)
        parts << QStringLiteral("Alt");
    if (combination.shift)
        parts << QStringLiteral("Shift");
    if (combination.super)
        parts << super;
    parts << keyName(combination.hidUsage);
    return parts;
}

} // namespace

QString storedText(const ShortcutCombination& combination)
{
    // Always spells the super key "Super", so a stored text reads back through parse() on every
    // platform.
    return names(combination, QStringLiteral("Super")).join(QLatin1Char('+'));
}

QString displayText(const ShortcutCombination& combination)
{
    return names(combination, superName()).join(QStringLiteral(" + "));
}

QString validationError(const ShortcutCombination& combination)
{
    if (keyName(combination.hidUsage).isEmpty())
        return badKeyMessage();
    // Shift alone would take a capital letter from every text box in the system.
    if (!combination.control && !combination.alt && !combination.super)
        return QStringLiteral("Hold Ctrl, Alt or %1 while you press the key.").arg(superName());
    return {};
}

RecordedShortcut fromKeyPress(int qtKey, int qtModifiers)
{
    if (isModifierKey(qtKey))
        return {};
    const auto modifiers = Qt::KeyboardModifiers::fromInt(qtModifiers);
    ShortcutCombination combination;
    combination.control = modifiers.testFlag(Qt::ControlModifier);
    combination.alt = modifiers.testFlag(Qt::AltModifier);
    combination.shift = modifiers.testFlag(Qt::ShiftModifier);
    combination.super = modifiers.testFlag(Qt::MetaModifier);

    std::optional<quint32> usage;
    if (modifiers.testFlag(Qt::KeypadModifier))
        usage = std::nullopt; // the number pad's digits are other keys than the row's
    else if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + hid::FunctionKeys)
        usage = hid::KeyF1 + quint32(qtKey - Qt::Key_F1);
    else if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) ||
             (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        usage = letterOrDigit(QChar(qtKey));
    else if (combination.shift)
        usage = shiftedDigit(qtKey);
    // With Shift held, Qt reports the symbol instead of the digit, hence the shiftedDigit branch.
    // Any other key, including a keypad digit, ends here with the bad-key message.
    if (!usage)
        return {std::nullopt, badKeyMessage()};
    combination.hidUsage = *usage;
    // A usable key pressed without Ctrl, Alt or Super is refused here with the message asking for
    // a modifier.
    if (const QString error = validationError(combination); !error.isEmpty())
        return {std::nullopt, error};
    return {combination, {}};
}

services::HotkeySpec hotkeySpec(const ShortcutCombination& combination, const QString& identifier)
{
    // The identifier comes from the caller. The controller makes a fresh one for each
    // registration, so a new shortcut can be registered while the old one is still held.
    services::HotkeySpec spec{identifier, combination.hidUsage, combination.control,
                              combination.alt};
    spec.shift = combination.shift;
    spec.super = combination.super;
    return spec;
}

} // namespace shortcutcombination

} // namespace sorvani::dictation
